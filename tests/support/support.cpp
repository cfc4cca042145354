/*
 * Test helpers over the headless platform: they put platform and toolkit state back between tests,
 * script stylus taps, read the RGB565 back buffer and compare it with golden PNGs, and build PNG
 * and ZIP fixtures. Frames are row-major vectors of kScreenWidth by kScreenHeight pixels, so index
 * y * kScreenWidth + x names pixel (x, y) in every helper here. Golden comparison goes through one
 * fixed pair of RGB565 and 8-bit RGB conversions, so a frame saved in update mode reads back to
 * the same 565 values. The drawing helpers share the platform's back buffer and blend mode with
 * the code under test.
 */
#include "support.h"

#include <png.h>
#include <sys/fsuid.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "toolkit.h"

// Only ProgramEnd is caught, and it yields its code; any other exception passes through to the
// caller unchanged.
int run_until_end(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ProgramEnd& end) {
        return end.code;
    }
    return -1;
}

// headless_reset comes first, then every other piece a test may have changed is set back,
// including the stylus: its raw coordinates and both buttons go to 0 so no press from one test
// reaches the next.
void reset_platform_for_test() {
    headless_reset();
    error_registers() = ErrorRegisters{};
    set_file_base_directory(executable_directory());
    set_media_packs("", "");
    stylus = StylusState{};
    stylus_raw_x = stylus_raw_y = stylus_button1 = stylus_button2 = 0;
}

// The platform is reset first and the toolkit's arrays are given their sizes before
// init_toolkit(1) runs. font_glyphs gets 128 glyphs of 6 by 8 and selector_controls is left empty.
void prepare_toolkit_for_test() {
    reset_platform_for_test();
    compact_keys.size_to(33);
    key_previous.size_to(256);
    key_states.size_to(256);
    font_glyphs.size_to(128, 6, 8);
    full_keys.size_to(128);
    selector_controls.size_to(0);
    init_toolkit(1);
}

// Frame slots are absolute: script_tap(10, x, y) presses in slot 10 and releases in slot 12 at the
// same point.
void script_tap(int frame, float x, float y, int hold) {
    headless_stylus(frame, x, y, true);
    headless_stylus(frame + hold, x, y, false);
}

uint16_t rgb565(uint32_t packed) { return packed_to_rgb565(packed); }

// No range check here, so x must lie in [0, kScreenWidth) and y in [0, kScreenHeight); (10, 2)
// reads element 2 * kScreenWidth + 10.
uint16_t back_pixel(int x, int y) { return back_buffer()[y * kScreenWidth + x]; }

std::vector<uint16_t> back_buffer_copy() {
    return std::vector<uint16_t>(back_buffer(), back_buffer() + kScreenWidth * kScreenHeight);
}

// Same indexing as back_pixel, but at() throws std::out_of_range for an index past the end of the
// frame.
uint16_t frame_pixel(const std::vector<uint16_t>& frame, int x, int y) { return frame.at(y * kScreenWidth + x); }

std::vector<std::pair<int, int>> painted_pixels(uint16_t background) {
    std::vector<std::pair<int, int>> out;
    // y is the outer loop, which is what gives the row-major order of the result.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (back_pixel(x, y) != background) out.emplace_back(x, y);
    return out;
}

void fill_screen(float colour) {
    // Blend mode 0 is set first so the rectangle replaces every pixel, and it stays 0 for whatever
    // draws next.
    set_blend_mode(0);
    fill_rectangle(0, 0, kScreenWidth, kScreenHeight, colour);
}

std::vector<uint16_t> render_frame(const std::function<void()>& draw, float background) {
    fill_screen(background);
    draw();
    // The copy is not touched by later drawing, so frames rendered one after another can be
    // compared.
    return back_buffer_copy();
}

PixelSet painted_pixel_set(uint16_t background) {
    const auto list = painted_pixels(background);
    return PixelSet(list.begin(), list.end());
}

PixelSet pixels_of(float colour) {
    // The float is truncated to an integer packed colour and reduced to RGB565 before the scan, so
    // packed colours with the same 565 value pick the same pixels.
    const uint16_t c = packed_to_rgb565(static_cast<uint32_t>(truncate_to_int(colour)));
    PixelSet out;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (back_pixel(x, y) == c) out.emplace(x, y);
    return out;
}

namespace {

// One fixed expansion from 5/6 bits to 8, so a golden reads back exactly.
void to_rgb888(uint16_t p, unsigned char* out) {
    // The top bits are repeated into the low bits: red 31 becomes 248 | 7 = 255, red 16 becomes
    // 128 | 4 = 132, and 0 stays 0, so full scale maps to full scale.
    unsigned r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    out[0] = static_cast<unsigned char>((r << 3) | (r >> 2));
    out[1] = static_cast<unsigned char>((g << 2) | (g >> 4));
    out[2] = static_cast<unsigned char>((b << 3) | (b >> 2));
}

uint16_t from_rgb888(const unsigned char* in) {
    // Keeps the top 5, 6 and 5 bits; because to_rgb888 puts the original bits on top,
    // from_rgb888(to_rgb888(p)) gives p back, as 132 >> 3 = 16 shows.
    return static_cast<uint16_t>(((in[0] >> 3) << 11) | ((in[1] >> 2) << 5) | (in[2] >> 3));
}

bool write_png(const std::string& path, const std::vector<unsigned char>& rgb, int w, int h) {
    // The golden and artifact folders are created as needed.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    // Row stride 0 lets libpng work out tightly packed rows from width and format, the layout
    // frame_to_rgb produces; libpng returns nonzero on success.
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

std::vector<unsigned char> frame_to_rgb(const std::vector<uint16_t>& frame) {
    std::vector<unsigned char> rgb(frame.size() * 3);
    for (size_t i = 0; i < frame.size(); ++i) to_rgb888(frame[i], &rgb[i * 3]);
    return rgb;
}

}  // namespace

::testing::AssertionResult matches_golden(const std::vector<uint16_t>& frame, const std::string& name) {
    const int w = kScreenWidth, h = kScreenHeight;
    if (frame.size() != static_cast<size_t>(w * h))
        return ::testing::AssertionFailure() << "frame has " << frame.size() << " pixels, not 320x240";
    const std::string golden = std::string(QUORVEL_GOLDEN_DIR) + "/" + name + ".png";
    const char* update = std::getenv("QUORVEL_UPDATE_GOLDEN");
    // Only the exact value "1" turns on update mode, which writes the golden whether or not one
    // exists and reports success without comparing.
    if (update && std::string(update) == "1") {
        if (!write_png(golden, frame_to_rgb(frame), w, h))
            return ::testing::AssertionFailure() << "could not write " << golden;
        return ::testing::AssertionSuccess() << "rewrote " << golden;
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, golden.c_str()))
        return ::testing::AssertionFailure()
               << "missing golden " << golden << " (run with QUORVEL_UPDATE_GOLDEN=1 to create it)";
    // Set after begin_read, this makes libpng convert whatever the file stores into 3 bytes per
    // pixel, so PNG_IMAGE_SIZE below comes to width * height * 3.
    image.format = PNG_FORMAT_RGB;
    if (image.width != static_cast<png_uint_32>(w) || image.height != static_cast<png_uint_32>(h)) {
        // Reading has begun, so the image is freed before this early return.
        png_image_free(&image);
        return ::testing::AssertionFailure() << golden << " is not 320x240";
    }
    std::vector<unsigned char> expected(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, expected.data(), 0, nullptr))
        return ::testing::AssertionFailure() << "could not decode " << golden;

    long wrong = 0;
    int first = -1;
    std::vector<unsigned char> diff(frame.size() * 3, 0);
    for (size_t i = 0; i < frame.size(); ++i) {
        // The comparison runs in RGB565: golden bytes are reduced first, so a golden only has to
        // agree in the top bits of each channel.
        if (from_rgb888(&expected[i * 3]) != frame[i]) {
            if (first < 0) first = static_cast<int>(i);
            ++wrong;
            // A wrong pixel turns magenta, with red and blue at 255 and green left at 0.
            diff[i * 3] = 255;
            diff[i * 3 + 2] = 255;
        } else {
            // Faint copy of the picture so the magenta stands out in context.
            diff[i * 3] = diff[i * 3 + 1] = diff[i * 3 + 2] = static_cast<unsigned char>(expected[i * 3 + 1] / 4);
        }
    }
    if (wrong == 0) return ::testing::AssertionSuccess();

    // Artifacts are written only on a mismatch, and a failed write does not change the result.
    const std::string base = std::string(QUORVEL_ARTIFACT_DIR) + "/" + name;
    write_png(base + "_actual.png", frame_to_rgb(frame), w, h);
    write_png(base + "_diff.png", diff, w, h);
    char detail[160];
    // first is a row-major index: with w = 320, index 650 is pixel (10, 2).
    std::snprintf(detail, sizeof detail, "first wrong pixel (%d, %d): expected 0x%04X, found 0x%04X", first % w,
                  first / w, from_rgb888(&expected[first * 3]), frame[first]);
    return ::testing::AssertionFailure() << name << ": " << wrong << " pixels differ; " << detail << "; see "
                                         << base << "_actual.png and _diff.png";
}

std::vector<unsigned char> encode_png(int w, int h, const std::vector<unsigned char>& pixels, bool alpha) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(w);
    png.height = static_cast<png_uint_32>(h);
    png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer this call only reports the size needed; the second call writes into a
    // buffer of that size and sets size to the bytes used, which the resize trims to. EXPECT_TRUE
    // records a failure and lets the function go on.
    EXPECT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::vector<unsigned char> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
}

void write_pack(const std::string& path, const std::vector<PackEntry>& entries) {
    int err = 0;
    // ZIP_TRUNCATE replaces any archive already at path.
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // ASSERT_* in a void function returns from write_pack at the first failure.
    ASSERT_NE(za, nullptr) << path;
    for (const auto& e : entries) {
        // With freep 0 libzip does not take over the bytes, so every entry's data must stay alive
        // until zip_close, when the archive is written.
        zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
        ASSERT_NE(src, nullptr);
        // ZIP_FL_ENC_RAW stores the name bytes as given.
        zip_int64_t index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << e.name;
        // Compression is chosen per entry after it is added, through the index zip_file_add
        // returned.
        if (e.store) zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

void with_ordinary_file_access(const std::function<void()>& fn) {
    // Changing the filesystem identity away from 0 also drops the rights
    // that let root read any file; changing it back restores them.
    constexpr uid_t kNobody = 65534;
    // Only an effective uid of 0 causes the switch; for any other user fn runs as is.
    const bool root = geteuid() == 0;
    if (root) setfsuid(kNobody);
    try {
        fn();
    } catch (...) {
        // The identity is restored before rethrowing, so a failure thrown inside fn does not leave
        // the thread's file access as the other user.
        if (root) setfsuid(0);
        throw;
    }
    if (root) setfsuid(0);
}
