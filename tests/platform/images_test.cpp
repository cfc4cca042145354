// Image slots: PNG and BMP decoding with their transparency rules, hostile
// files, drawing with clipping, and capturing the screen.
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Holds a test pixel in red, green, blue, alpha order. Packed colours order the bytes the other
// way round, so kRed is 0x0000FF when packed.
struct Rgba {
    uint8_t r, g, b, a;
};

// Flattens the pixels into three bytes each, or four with alpha, and passes them to the global
// encode_png from the support header.
Bytes encode_png(int w, int h, const std::vector<Rgba>& px, bool alpha) {
    Bytes raw;
    for (const Rgba& p : px) {
        raw.insert(raw.end(), {p.r, p.g, p.b});
        if (alpha) raw.push_back(p.a);
    }
    return ::encode_png(w, h, raw, alpha);
}

// Writes little-endian into bytes that must already exist. Neither helper grows the buffer.
void put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A BMP with a 40-byte header; rows bottom-up unless height is negative.
Bytes encode_bmp(int w, int h, int bpp, const std::vector<Rgba>& px, const std::vector<Rgba>& palette = {},
                 const std::vector<int>& indices = {}) {
    const int rows = std::abs(h);
    // Each row is padded to a multiple of 4 bytes. For example, 3 pixels at 24 bits is 72 bits,
    // and (72 + 31) / 32 * 4 gives 12 bytes, 3 of them padding.
    const size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    const size_t palette_bytes = palette.size() * 4;
    const size_t offset = 14 + 40 + palette_bytes;
    // The buffer starts zeroed, so the fields left unwritten are 0, including compression at
    // offset 30 and the palette's reserved bytes.
    Bytes b(offset + stride * rows, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<uint32_t>(b.size()));
    put32(b, 10, static_cast<uint32_t>(offset));
    put32(b, 14, 40);
    put32(b, 18, static_cast<uint32_t>(w));
    put32(b, 22, static_cast<uint32_t>(h));
    put16(b, 26, 1);
    put16(b, 28, static_cast<uint32_t>(bpp));
    // Offset 46 holds the palette entry count. Each entry that follows is stored as blue, green,
    // red and a zero byte.
    put32(b, 46, static_cast<uint32_t>(palette.size()));
    for (size_t i = 0; i < palette.size(); ++i) {
        b[54 + i * 4] = palette[i].b;
        b[54 + i * 4 + 1] = palette[i].g;
        b[54 + i * 4 + 2] = palette[i].r;
    }
    for (int y = 0; y < rows; ++y) {
        // A negative height means rows top-down, so file row y is image row y. Otherwise the last
        // image row comes first in the file.
        const int file_row = h < 0 ? y : rows - 1 - y;
        unsigned char* row = &b[offset + file_row * stride];
        for (int x = 0; x < w; ++x) {
            // 8-bit images take their values from indices and ignore px.
            if (bpp == 8) {
                row[x] = static_cast<unsigned char>(indices[y * w + x]);
                continue;
            }
            const Rgba& p = px[y * w + x];
            unsigned char* d = row + x * (bpp / 8);
            d[0] = p.b;
            d[1] = p.g;
            d[2] = p.r;
            // The fourth byte of a 32-bit pixel is always 0xFF.
            if (bpp == 32) d[3] = 0xFF;
        }
    }
    return b;
}

class ImagesTest : public ::testing::Test {
protected:
    // Each process gets its own temporary folder as the file base directory, so the tests load
    // files by bare name.
    void SetUp() override {
        reset_platform_for_test();
        dir_ = fs::temp_directory_path() / ("quorvel_images_test_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        set_file_base_directory(dir_.string());
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void write(const std::string& name, const Bytes& bytes) {
        std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
    }
    // The slot's pixels as drawn over a background: transparent ones show it.
    std::vector<uint16_t> drawn(int slot, int w, int h) {
        // The whole screen is filled first, so any pixel draw_image leaves alone shows as green
        // when read back.
        fill_rectangle(0, 0, 320, 240, kBackground);
        draw_image(static_cast<float>(slot), 0, 0);
        std::vector<uint16_t> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.push_back(back_pixel(x, y));
        return out;
    }
    static constexpr uint32_t kBackground = 0x00FF00;  // green
    fs::path dir_;
};

// It packs to 0x8000FF, the colour the loader treats as transparent.
const Rgba kKey{0xFF, 0x00, 0x80, 0xFF};  // PackedColour 0x8000FF
const Rgba kRed{0xFF, 0x00, 0x00, 0xFF};
const Rgba kBlue{0x10, 0x20, 0xF0, 0xFF};
const Rgba kNearKey{0xFF, 0x01, 0x80, 0xFF};  // one bit off the key: drawn

TEST_F(ImagesTest, PngWithoutAlphaUsesTheColourKey) {
    write("pic.png", encode_png(2, 2, {kKey, kRed, kBlue, kNearKey}, false));
    load_image_file("pic.png", 1000);
    int w = 0, h = 0;
    ASSERT_TRUE(image_slot_info(1000, w, h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    const uint16_t bg = rgb565(kBackground);
    // kRed packs to 0x0000FF, and kBlue, with red 0x10, green 0x20 and blue 0xF0, packs to
    // 0xF02010. kNearKey differs from the key only in green and is drawn.
    EXPECT_EQ(drawn(1000, 2, 2), (std::vector<uint16_t>{bg, rgb565(0x0000FF), rgb565(0xF02010), rgb565(0x8001FF)}));
}

// Alpha 0 and 4 give the background. Alpha 5 is drawn at full strength, with no blending, since
// the expected value is the plain packed colour 0x3264C8.
TEST_F(ImagesTest, PngAlphaOfFourOrLessIsTransparent) {
    std::vector<Rgba> px = {{1, 2, 3, 0}, {200, 100, 50, 4}, {200, 100, 50, 5}, kKey};
    write("alpha.png", encode_png(4, 1, px, true));
    load_image_file("alpha.png", 7);
    const uint16_t bg = rgb565(kBackground);
    // With alpha the colour key means nothing: the last pixel is drawn.
    EXPECT_EQ(drawn(7, 4, 1), (std::vector<uint16_t>{bg, bg, rgb565(0x3264C8), rgb565(0x8000FF)}));
}

TEST_F(ImagesTest, BmpDepthsAndRowOrder) {
    // 3 pixels wide, so 24-bit rows carry padding.
    const std::vector<Rgba> px = {kRed, kKey, kBlue, kBlue, kRed, kKey};
    const uint16_t bg = rgb565(kBackground);
    // The same result is expected from every depth and row order, so in each BMP the key pixel is
    // transparent, the 32-bit one included.
    const std::vector<uint16_t> expected = {rgb565(0x0000FF), bg, rgb565(0xF02010),
                                            rgb565(0xF02010), rgb565(0x0000FF), bg};
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"bottom_up24.bmp", encode_bmp(3, 2, 24, px)},
        {"top_down24.bmp", encode_bmp(3, -2, 24, px)},
        {"plain32.bmp", encode_bmp(3, 2, 32, px)},
        {"indexed8.bmp", encode_bmp(3, 2, 8, {}, {kRed, kKey, kBlue}, {0, 1, 2, 2, 0, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.bytes);
        load_image_file(c.name, 3);
        EXPECT_EQ(drawn(3, 3, 2), expected);
    }
}

TEST_F(ImagesTest, FilesAreFoundByTheFileNameRules) {
    write("Mixed.PNG", encode_png(1, 1, {kRed}, false));
    // The file on disk is "Mixed.PNG", and loading it by a name that differs only in case still
    // finds it.
    load_image_file("mixed.png", 5);  // a case-blind match in the folder
    int w = 0, h = 0;
    EXPECT_TRUE(image_slot_info(5, w, h));
}

TEST_F(ImagesTest, LoadingEmptiesTheSlotFirst) {
    write("pic.png", encode_png(1, 1, {kRed}, false));
    load_image_file("pic.png", 9);
    int w = 0, h = 0;
    ASSERT_TRUE(image_slot_info(9, w, h));
    // A failed load of a missing file leaves the slot empty, not holding the earlier image.
    load_image_file("missing.png", 9);
    EXPECT_FALSE(image_slot_info(9, w, h));
}

// Patches a PNG's header dimensions and recomputes the chunk's CRC.
Bytes png_with_dimensions(Bytes png, uint32_t w, uint32_t h) {
    // PNG header fields are big-endian, unlike BMP's.
    auto be32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    };
    be32(16, w);
    be32(20, h);
    // The CRC covers the chunk type at 12 and its 13 data bytes, and is stored at 12 + 4 + 13 =
    // 29. Because the checksum still matches, the loader must refuse these sizes on their own.
    uint32_t crc = static_cast<uint32_t>(crc32(0, &png[12], 17));  // "IHDR" and its 13 bytes
    be32(29, crc);
    return png;
}

TEST_F(ImagesTest, HostileFilesLeaveTheSlotEmpty) {
    const Bytes good_png = encode_png(4, 4, std::vector<Rgba>(16, kRed), false);
    const Bytes good_bmp = encode_bmp(4, 4, 24, std::vector<Rgba>(16, kRed));
    Bytes bmp_wide = good_bmp;
    put32(bmp_wide, 18, 1000000);
    Bytes bmp_tall = good_bmp;
    // Sets the height field to 0x80000000, the lowest signed 32-bit value.
    put32(bmp_tall, 22, 0x80000000u);  // INT_MIN rows
    Bytes bmp_negative_width = good_bmp;
    put32(bmp_negative_width, 18, static_cast<uint32_t>(-4));
    Bytes bmp_huge_header = good_bmp;
    put32(bmp_huge_header, 14, 0xFFFFFFF0u);
    Bytes bmp_offset_past_end = good_bmp;
    put32(bmp_offset_past_end, 10, 0xFFFFFFF0u);
    Bytes bmp_rle = good_bmp;
    // Offset 30 is the compression field, and 1 asks for run-length data.
    put32(bmp_rle, 30, 1);
    Bytes bmp_depth = good_bmp;
    put16(bmp_depth, 28, 7);
    Bytes bmp_palette_past_end = encode_bmp(2, 1, 8, {}, {kRed, kBlue}, {0, 1});
    // The palette count becomes 256 and the pixel offset points past a 1024-byte palette. The file
    // holds only 8 bytes of palette and 4 of pixels, so both run off the end.
    put32(bmp_palette_past_end, 46, 256);
    put32(bmp_palette_past_end, 10, 14 + 40 + 1024);

    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"garbage", Bytes(100, 0x5A)},
        {"png signature only", Bytes(good_png.begin(), good_png.begin() + 8)},
        {"png truncated", Bytes(good_png.begin(), good_png.begin() + static_cast<long>(good_png.size() / 2))},
        {"png 100000 x 100000", png_with_dimensions(good_png, 100000, 100000)},
        {"png 5000 x 1", png_with_dimensions(good_png, 5000, 1)},
        {"png zero width", png_with_dimensions(good_png, 0, 4)},
        {"bmp truncated pixels", Bytes(good_bmp.begin(), good_bmp.end() - 10)},
        {"bmp truncated header", Bytes(good_bmp.begin(), good_bmp.begin() + 30)},
        {"bmp 1000000 wide", bmp_wide},
        {"bmp INT_MIN tall", bmp_tall},
        {"bmp negative width", bmp_negative_width},
        {"bmp huge header", bmp_huge_header},
        {"bmp offset past end", bmp_offset_past_end},
        {"bmp run-length", bmp_rle},
        {"bmp 7 bits", bmp_depth},
        {"bmp palette past end", bmp_palette_past_end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first fills slot 11 with a good PNG. The empty slot at the end then shows that
        // the hostile load cleared it, not that it was never filled.
        write("hostile.img", good_png);
        load_image_file("hostile.img", 11);
        int w = 0, h = 0;
        ASSERT_TRUE(image_slot_info(11, w, h));
        write("hostile.img", c.bytes);
        load_image_file("hostile.img", 11);
        EXPECT_FALSE(image_slot_info(11, w, h));
    }
}

TEST_F(ImagesTest, DrawingIsClippedAndEmptySlotsDrawNothing) {
    write("pic.png", encode_png(3, 3, std::vector<Rgba>(9, kRed), false));
    load_image_file("pic.png", 2);
    // Coordinates far off either side and the empty or out-of-range slots add nothing, so exactly
    // five painted pixels are expected.
    draw_image(2, -2, -2);  // only its bottom-right pixel shows
    draw_image(2, 318, 238);  // only its top-left 2 x 2
    draw_image(2, 1e9f, 1e9f);
    draw_image(2, -1e9f, 5);
    draw_image(3, 50, 50);  // empty
    draw_image(-1, 50, 50);
    draw_image(70000, 50, 50);
    EXPECT_EQ(painted_pixels(), (std::vector<std::pair<int, int>>{{0, 0}, {318, 238}, {319, 238}, {318, 239}, {319, 239}}));
}

TEST_F(ImagesTest, SlotsOutsideTheRangeAreIgnored) {
    write("pic.png", encode_png(1, 1, {kRed}, false));
    // Out-of-range slots are ignored by both loading and capturing. 65535 still works, so it is
    // the highest slot accepted.
    for (float slot : {-1.0f, 65536.0f, 1e20f}) {
        load_image_file("pic.png", slot);
        capture_screen_area(slot, 0, 0, 4, 4);
    }
    load_image_file("pic.png", 65535);
    int w = 0, h = 0;
    EXPECT_TRUE(image_slot_info(65535, w, h));
    EXPECT_FALSE(image_slot_info(-1, w, h));
}

TEST_F(ImagesTest, CaptureCopiesTheScreenAndMarksOffScreenPartsTransparent) {
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) back_buffer()[y * kScreenWidth + x] = static_cast<uint16_t>(x * 7 + y * 131);
    const std::vector<uint16_t> screen = back_buffer_copy();

    // A 20 by 20 area at (310, 230) has only its top-left 10 by 10 on screen. The rest reads as
    // transparent through image_slot_pixel.
    capture_screen_area(100, 310, 230, 20, 20);
    int w = 0, h = 0;
    ASSERT_TRUE(image_slot_info(100, w, h));
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            uint16_t c = 0;
            bool shown = image_slot_pixel(100, x, y, c);
            ASSERT_EQ(shown, x < 10 && y < 10) << x << "," << y;
            if (shown) {
                ASSERT_EQ(c, screen[(230 + y) * kScreenWidth + 310 + x]);
            }
        }

    // From above and left of the screen.
    capture_screen_area(101, -5, -5, 8, 8);
    uint16_t c = 0;
    // Slot pixel (x, y) maps to screen (x - 5, y - 5), so (4, 5) lies at screen x = -1 and is
    // transparent, while (5, 5) is screen pixel 0.
    EXPECT_FALSE(image_slot_pixel(101, 4, 5, c));
    EXPECT_TRUE(image_slot_pixel(101, 5, 5, c));
    EXPECT_EQ(c, screen[0]);

    // The whole screen round-trips exactly.
    capture_screen_area(102, 0, 0, 320, 240);
    // The screen is zeroed before drawing, so equality shows draw_image put back every captured
    // pixel.
    std::fill(back_buffer(), back_buffer() + kScreenWidth * kScreenHeight, 0);
    draw_image(102, 0, 0);
    EXPECT_EQ(back_buffer_copy(), screen);

    // Nothing to copy: the slot ends empty.
    capture_screen_area(102, 0, 0, 0, 10);
    EXPECT_FALSE(image_slot_info(102, w, h));
    capture_screen_area(102, 0, 0, 1e9f, 10);
    EXPECT_FALSE(image_slot_info(102, w, h));
}

// Slot 60000 is included along with slot 1, so the test covers a slot far from the low range as
// well.
TEST_F(ImagesTest, ClearingForgetsEverySlot) {
    capture_screen_area(1, 0, 0, 2, 2);
    capture_screen_area(60000, 0, 0, 2, 2);
    headless_reset();
    int w = 0, h = 0;
    EXPECT_FALSE(image_slot_info(1, w, h));
    EXPECT_FALSE(image_slot_info(60000, w, h));
}

}  // namespace
