// The bitmap font: loading through file channel 1, the shipped Vexlo.vxq,
// glyph selection, scaling, italic, underline, shadow, turned and portrait
// text. Most cases install small probe glyphs straight into font_glyphs so
// every expected pixel can be written down.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "support.h"
#include "toolkit.h"

namespace {

constexpr float kGrey = 0x808080;    // 128, 128, 128: background, so black shadows show
constexpr float kYellow = 0x00FFFF;  // 255, 255, 0

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_platform_for_test();
        font_glyphs.size_to(128, 6, 8);
    }
    void TearDown() override {
        if (!temp_dir_.empty()) std::filesystem::remove_all(temp_dir_);
    }

    // A folder of this test's own, made the file base directory.
    std::string use_temp_dir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        temp_dir_ = (std::filesystem::temp_directory_path() /
                     ("quorvel_font_" + std::to_string(::getpid()) + "_" + info->name()))
                        .string();
        std::filesystem::create_directories(temp_dir_);
        set_file_base_directory(temp_dir_);
        return temp_dir_;
    }

    void write_font_file(const std::vector<unsigned char>& bytes) {
        std::ofstream out(use_temp_dir() + "/Vexlo.vxq", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::string temp_dir_;
};

// Pixels of exactly this colour on the back buffer.
PixelSet pixels_of(float colour) {
    PixelSet out;
    const uint16_t want = rgb565(static_cast<uint32_t>(colour));
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (back_pixel(x, y) == want) out.emplace(x, y);
    return out;
}

PixelSet block(int x, int y, int w, int h) {
    PixelSet out;
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) out.emplace(x + dx, y + dy);
    return out;
}

PixelSet united(PixelSet a, const PixelSet& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Probe glyphs: blank font, then ink only where asked.
void ink(int glyph, int column, int row, float value = 1) {
    font_glyphs(static_cast<float>(glyph), static_cast<float>(column), static_cast<float>(row)) = value;
}

void fill_glyph(int glyph) {
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 8; ++r) ink(glyph, c, r);
}

PlatformString one_char(int code) { return make_char_string(static_cast<float>(code)); }

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

TEST_F(FontTest, LoaderStoresEveryByteAtGlyphColumnRow) {
    std::vector<unsigned char> bytes(6144);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>((i * 7 + 3) % 256);
    write_font_file(bytes);

    load_bitmap_font();

    for (int g = 0; g < 128; ++g)
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 8; ++r)
                ASSERT_EQ(font_glyphs(g, c, r), bytes[g * 48 + c * 8 + r]) << g << "," << c << "," << r;
    // The loader closes its channel: reading it again is a read from a closed channel.
    EXPECT_EQ(run_until_end([] { read_channel_byte(1); }), 3);
}

TEST_F(FontTest, MissingOrShortFontEndsTheProgramWithError3) {
    use_temp_dir();
    EXPECT_EQ(run_until_end(load_bitmap_font), 3) << "no font file";

    write_font_file(std::vector<unsigned char>(6143, 0));
    EXPECT_EQ(run_until_end(load_bitmap_font), 3) << "one byte short";
}

TEST_F(FontTest, UnsizedGlyphArrayEndsWithError9) {
    font_glyphs.release();
    EXPECT_EQ(run_until_end(load_bitmap_font), 9);
}

TEST_F(FontTest, OnlyAByteOfExactlyOneIsInk) {
    std::vector<unsigned char> bytes(6144, 0);
    const int a = 65 * 48;
    bytes[a + 0 * 8 + 0] = 1;
    bytes[a + 1 * 8 + 0] = 2;
    bytes[a + 2 * 8 + 0] = 255;
    bytes[a + 3 * 8 + 0] = 0;
    bytes[a + 4 * 8 + 0] = 1;
    write_font_file(bytes);
    load_bitmap_font();

    draw_glyph("A", 10, 20, 6, 8, 0, 0, kYellow);
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{10, 20}, {14, 20}}));
}

// The painters read the glyph's cells through the checked array: a glyph
// that does not fit the array ends the program with error 9, also when the
// cell is too small to paint anything.
TEST_F(FontTest, GlyphOutsideTheGlyphArrayEndsWithError9) {
    struct Shape {
        const char* name;
        float s1, s2, s3;
    };
    const Shape shapes[] = {
        {"unsized", 0, 0, 0},       {"100 glyphs", 100, 6, 8}, {"5 columns", 128, 5, 8},
        {"7 rows", 128, 6, 7},      {"flat 6144", 6144, 0, 0}, {"128 x 48", 128, 48, 0},
    };
    struct Paint {
        const char* name;
        void (*paint)();
    };
    const Paint paints[] = {
        {"upright", [] { draw_glyph("z", 10, 20, 6, 8, 0, 0, kYellow); }},
        {"upright, cell too small", [] { draw_glyph("z", 10, 20, 5, 8, 0, 1, kYellow); }},
        {"turned", [] { draw_glyph_vertical("z", 10, 20, 6, 8, 0, 0, kYellow); }},
        {"turned, cell too small", [] { draw_glyph_vertical("z", 10, 20, 5, 8, 0, 1, kYellow); }},
        {"turned text, cell too small", [] { draw_text("az", 10, 20, 6, 7, 1, 0, 0, 90, kYellow); }},
        {"text", [] { draw_text("az", 10, 20, 6, 8, 1, 0, 0, 0, kYellow); }},
        {"turned text", [] { draw_text("az", 10, 20, 6, 8, 1, 0, 0, 90, kYellow); }},
    };
    for (const Shape& shape : shapes) {
        for (const Paint& paint : paints) {
            font_glyphs.release();
            if (shape.s1 > 0) font_glyphs.size_to(shape.s1, shape.s2, shape.s3);
            EXPECT_EQ(run_until_end(paint.paint), 9) << shape.name << ", " << paint.name;
        }
    }
}

// A glyph array larger than 128 x 6 x 8, even with a fourth dimension, is
// read cell by cell at (glyph, column, row) like any three-index access.
TEST_F(FontTest, LargerGlyphArrayIsReadAtGlyphColumnRow) {
    struct Shape {
        float s1, s2, s3, s4;
    };
    const Shape shapes[] = {{128, 6, 8, 0}, {130, 7, 9, 0}, {128, 6, 8, 2}, {200, 10, 12, 3}};
    for (const Shape& s : shapes) {
        font_glyphs.size_to(s.s1, s.s2, s.s3, s.s4);
        ink(65, 0, 0);
        ink(65, 2, 7);
        ink(65, 5, 3);
        // Ink outside the glyph's own 6 x 8 cells, or off index 0 of a fourth
        // dimension, is never seen.
        if (s.s2 > 6) font_glyphs(65, 6, 0) = 1;
        if (s.s3 > 8) font_glyphs(65, 0, 8) = 1;
        if (s.s4 > 1) font_glyphs(65, 1, 1, 1) = 1;
        SCOPED_TRACE(testing::Message() << s.s1 << " x " << s.s2 << " x " << s.s3 << " x " << s.s4);

        fill_screen(0);
        draw_glyph("A", 10, 20, 6, 8, 0, 0, kYellow);
        EXPECT_EQ(painted_pixel_set(), (PixelSet{{10, 20}, {12, 27}, {15, 23}}));
        fill_screen(0);
        draw_glyph_vertical("A", 100, 50, 6, 8, 0, 0, kYellow);
        EXPECT_EQ(painted_pixel_set(), (PixelSet{{106, 50}, {99, 52}, {103, 55}}));
    }
}

// The font that ships with the program, as the build made it.
TEST_F(FontTest, ShippedFontIsComplete) {
    std::ifstream in("Vexlo.vxq", std::ios::binary);
    ASSERT_TRUE(in) << "Vexlo.vxq beside the test binary";
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 6144u);
    auto cell = [&](int g, int c, int r) { return bytes[g * 48 + c * 8 + r]; };
    auto inked = [&](int g) {
        int n = 0;
        for (int i = 0; i < 48; ++i) n += bytes[g * 48 + i] == 1;
        return n;
    };
    for (unsigned char b : bytes) ASSERT_TRUE(b == 0 || b == 1);
    for (int g = 0; g <= 32; ++g) EXPECT_EQ(inked(g), 0) << "glyph " << g << " is blank";
    for (int g = 33; g <= 127; ++g) EXPECT_GT(inked(g), 0) << "glyph " << g << " has ink";
    // Column 5 is the gap between characters.
    for (int g = 0; g < 128; ++g)
        for (int r = 0; r < 8; ++r) EXPECT_EQ(cell(g, 5, r), 0) << "glyph " << g << " row " << r;
    // Descenders reach the last row; capitals and digits stay above it.
    for (char d : std::string("gjpqy")) {
        int bottom = 0;
        for (int c = 0; c < 6; ++c) bottom += cell(d, c, 7);
        EXPECT_GT(bottom, 0) << d;
    }
    for (char u : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        int bottom = 0;
        for (int c = 0; c < 6; ++c) bottom += cell(u, c, 7);
        EXPECT_EQ(bottom, 0) << u;
    }
}

// The build's font tool: a good drawing gives the file, a malformed one
// stops the build.
TEST_F(FontTest, FontToolBuildsGoodDrawingsAndRejectsMalformedOnes) {
    const std::string tool = executable_directory() + "/../tools/make_font";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "make_font not built beside the tests";
    const std::string dir = use_temp_dir();
    auto run = [&](const std::string& drawing) {
        std::ofstream(dir + "/f.txt") << drawing;
        std::filesystem::remove(dir + "/f.vxq");
        const std::string command = "'" + tool + "' '" + dir + "/f.txt' '" + dir + "/f.vxq' 2>/dev/null";
        return std::system(command.c_str());
    };
    const std::string rows7 = "#.....\n......\n......\n......\n......\n......\n.....#\n";

    ASSERT_EQ(run("; a comment\n\nglyph 65 A\n" + rows7 + "......\n"), 0);
    std::ifstream in(dir + "/f.vxq", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 6144u);
    EXPECT_EQ(bytes[65 * 48 + 0 * 8 + 0], 1);
    EXPECT_EQ(bytes[65 * 48 + 5 * 8 + 6], 1);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 1), 2) << "glyphs left out are blank";

    const std::string malformed[] = {
        "glyph 65 A\n" + rows7,                                   // seven rows
        "glyph 65 A\n" + rows7 + ".......\n",                     // seven cells
        "glyph 65 A\n" + rows7 + "....x.\n",                      // unknown cell
        "glyph 128 X\n" + rows7 + "......\n",                     // code out of range
        "glyph 65 A\n" + rows7 + "......\nglyph 65 B\n" + rows7 + "......\n",  // drawn twice
        "#.....\n",                                                // rows without a header
        "glyph A\n" + rows7 + "......\n",                          // header without a code
    };
    for (const auto& drawing : malformed) {
        EXPECT_NE(run(drawing), 0) << drawing;
        EXPECT_FALSE(std::filesystem::exists(dir + "/f.vxq")) << drawing;
    }
}

// ---------------------------------------------------------------------------
// Glyph selection and scaling
// ---------------------------------------------------------------------------

TEST_F(FontTest, CodesAbove127AndTheEmptyTextSelectGlyph0) {
    ink(0, 0, 0);
    ink(65, 1, 1);
    ink(127, 2, 2);
    struct Case {
        PlatformString character;
        Pixel expected;
    };
    const Case cases[] = {
        {one_char(200), {10, 20}}, {one_char(128), {10, 20}}, {one_char(255), {10, 20}},
        {"", {10, 20}},           {"A", {11, 21}},           {one_char(127), {12, 22}},
        {"AB", {11, 21}},  // only the first byte counts
    };
    for (const auto& c : cases) {
        fill_screen(0);
        draw_glyph(c.character, 10, 20, 6, 8, 0, 0, kYellow);
        EXPECT_EQ(painted_pixel_set(), PixelSet{c.expected}) << "code " << get_first_char_code(c.character);
    }
}

TEST_F(FontTest, CellSizeScalesInkCellsAndCharacterSpacing) {
    ink(65, 2, 3);
    struct Case {
        float cw, ch;
        int xs, ys;  // 0: nothing painted
    };
    const Case cases[] = {{6, 8, 1, 1},  {12, 16, 2, 2}, {12, 8, 2, 1}, {18, 24, 3, 3}, {11.9f, 15.9f, 1, 1},
                          {5, 8, 0, 0},  {6, 7, 0, 0},   {0, 0, 0, 0}, {-6, -8, 0, 0}};
    for (const auto& c : cases) {
        fill_screen(0);
        draw_text("AA", 10, 20, c.cw, c.ch, 0, 0, 0, 0, kYellow);
        PixelSet expected;
        if (c.xs > 0) {
            expected = block(10 + 2 * c.xs, 20 + 3 * c.ys, c.xs, c.ys);
            expected = united(expected, block(10 + 6 * c.xs + 2 * c.xs, 20 + 3 * c.ys, c.xs, c.ys));
        }
        EXPECT_EQ(painted_pixel_set(), expected) << "cell " << c.cw << " x " << c.ch;
    }
}

TEST_F(FontTest, FractionalPositionIsSummedThenTruncated) {
    ink(65, 0, 0);
    ink(65, 0, 1);
    draw_glyph("A", 59.5f, 20.7f, 6, 8, 0, 0, kYellow);
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{59, 20}, {59, 21}}));

    // With the slant, row 1 moves 3.5: 59.5 + 3.5 lands exactly on 63.
    fill_screen(0);
    draw_glyph("A", 59.5f, 20, 6, 8, 1, 0, kYellow);
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{63, 20}, {63, 21}}));
}

TEST_F(FontTest, AbsurdCellSizeStillEnds) {
    fill_glyph(65);
    draw_glyph("A", 300, 200, 6e7f, 8e7f, 0, 0, kYellow);
    EXPECT_EQ(painted_pixel_set(), block(300, 200, 20, 40));
}

// Glyphs cut by the left and top edges: each pixel is summed, truncated
// toward zero and then clipped, so -0.5 still lands on column 0.
TEST_F(FontTest, GlyphsCutByTheLeftAndTopEdgesKeepTheirOnScreenPixels) {
    ink(65, 0, 0);
    ink(65, 1, 1);
    ink(65, 3, 4);
    ink(65, 5, 7);
    struct Case {
        const char* name;
        void (*paint)();
        PixelSet yellow;
        PixelSet black;
    };
    const Case cases[] = {
        {"upright", [] { draw_glyph("A", -1, -1, 6, 8, 0, 0, kYellow); }, {{0, 0}, {2, 3}, {4, 6}}, {}},
        {"upright, fractional", [] { draw_glyph("A", -1.5f, -0.5f, 6, 8, 0, 0, kYellow); },
         {{0, 0}, {1, 3}, {3, 6}}, {}},
        {"upright 12 x 16", [] { draw_glyph("A", -3, -2, 12, 16, 0, 0, kYellow); },
         united(united(block(0, 0, 1, 2), block(3, 6, 2, 2)), block(7, 12, 2, 2)), {}},
        {"upright 12 x 16, fractional", [] { draw_glyph("A", -2.5f, -1.5f, 12, 16, 0, 0, kYellow); },
         united(united(block(0, 0, 1, 2), block(3, 6, 2, 2)), block(7, 12, 2, 2)), {}},
        // Rows 1, 4 and 7 slant by 3.5, 2 and 0.5.
        {"italic", [] { draw_glyph("A", -5, 0, 6, 8, 1, 0, kYellow); }, {{0, 1}, {0, 4}, {0, 7}}, {}},
        {"underline", [] { draw_glyph(" ", -3, 20, 6, 8, 0, 1, kYellow); }, block(0, 29, 3, 1), {}},
        {"underline just above the top", [] { draw_glyph(" ", 10, -10, 6, 8, 0, 1, kYellow); }, {}, {}},
        {"underline on the top row", [] { draw_glyph(" ", -4, -9, 12, 8, 0, 1, kYellow); }, block(0, 0, 8, 1), {}},
        {"shadowed text", [] { draw_text("A", -1, -1, 6, 8, 1, 0, 0, 0, kYellow); }, {{0, 0}, {2, 3}, {4, 6}},
         {{1, 1}, {3, 4}, {5, 7}}},
        // Turned: cell (c, r) lands on (x + 6 - r, y + c).
        {"turned", [] { draw_glyph_vertical("A", -1, -1, 6, 8, 0, 0, kYellow); }, {{4, 0}, {1, 2}}, {}},
        {"turned underline", [] { draw_glyph_vertical(" ", -2, 20, 6, 8, 0, 1, kYellow); }, block(0, 29, 4, 1),
         {}},
        {"turned text, shadowed", [] { draw_text("A", -1, -1, 6, 8, 1, 0, 0, 90, kYellow); }, {{4, 0}, {1, 2}},
         {{3, 1}, {0, 3}}},
        // Portrait (x, y) is landscape (319 - y, x).
        {"portrait, shadowed", [] { draw_text_portrait("A", -1, 320, 6, 8, 1, 0, 0, kYellow); },
         {{4, 0}, {1, 2}}, {{3, 1}, {0, 3}}},
    };
    for (const Case& c : cases) {
        fill_screen(kGrey);
        c.paint();
        EXPECT_EQ(pixels_of(kYellow), c.yellow) << c.name;
        EXPECT_EQ(pixels_of(0), c.black) << c.name;
    }
}

// A cell of millions of pixels far off the left or the top: the painters
// finish and paint exactly what reaches the screen.
TEST_F(FontTest, HugeCellsOffTheLeftOrTopPaintOnlyWhatReachesTheScreen) {
    fill_glyph(65);
    ink(66, 1, 1);
    // 2^20: every sum below stays an exact whole number in a float.
    constexpr float kBig = 1048576;
    struct Case {
        const char* name;
        void (*paint)();
        PixelSet expected;
    };
    const Case cases[] = {
        {"far left", [] { draw_glyph("A", -1e10f, 20, 6e8f, 8, 0, 1, kYellow); }, {}},
        {"far above", [] { draw_glyph("A", 20, -1e10f, 6, 8e8f, 0, 1, kYellow); }, {}},
        {"far up and left, italic", [] { draw_glyph("A", -1e10f, -1e10f, 6e8f, 8e8f, 1, 1, kYellow); }, {}},
        {"turned, far left", [] { draw_glyph_vertical("A", -1e10f, 20, 6e8f, 8, 0, 1, kYellow); }, {}},
        {"text, far left", [] { draw_text("AA", -1e10f, 20, 6e8f, 8, 1, 0, 1, 0, kYellow); }, {}},
        // Column 1 and row 1 of the glyph start 100 and 50 pixels before the
        // screen and run far past it: the whole screen.
        {"one cell covers the screen",
         [] { draw_glyph("B", -kBig - 100, -kBig - 50, 6 * kBig, 8 * kBig, 0, 0, kYellow); },
         block(0, 0, kScreenWidth, kScreenHeight)},
        {"underline across the screen", [] { draw_glyph(" ", -kBig - 100, 20, 6 * kBig, 8, 0, 1, kYellow); },
         block(0, 29, kScreenWidth, 1)},
    };
    for (const Case& c : cases) {
        fill_screen(0);
        c.paint();
        EXPECT_EQ(painted_pixel_set(), c.expected) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Italic and underline
// ---------------------------------------------------------------------------

TEST_F(FontTest, ItalicSlantsRowsByFourDownToHalfACell) {
    ink(65, 0, 0);
    ink(65, 0, 1);
    ink(65, 0, 7);
    struct Case {
        float italic, cw, ch;
        PixelSet expected;
    };
    const Case cases[] = {
        // Row r moves xs * (4 - r / 2): 4, 3.5 and 0.5 at scale 1.
        {1, 6, 8, {{14, 20}, {13, 21}, {10, 27}}},
        {1, 12, 16, united(united(block(18, 20, 2, 2), block(17, 22, 2, 2)), block(11, 34, 2, 2))},
        // Only exactly 1 slants.
        {2, 6, 8, {{10, 20}, {10, 21}, {10, 27}}},
        {0.5f, 6, 8, {{10, 20}, {10, 21}, {10, 27}}},
    };
    for (const auto& c : cases) {
        fill_screen(0);
        draw_glyph("A", 10, 20, c.cw, c.ch, c.italic, 0, kYellow);
        EXPECT_EQ(painted_pixel_set(), c.expected) << "italic " << c.italic << " cell " << c.cw;
    }
}

TEST_F(FontTest, UnderlineIsOneRowUnderTheCellAndNeverSlanted) {
    struct Case {
        float cw, ch, italic, underline;
        PixelSet expected;
    };
    const Case cases[] = {
        {6, 8, 0, 1, block(10, 29, 6, 1)},     // a blank glyph still gets its underline
        {6, 8, 1, 1, block(10, 29, 6, 1)},     // italic leaves it straight
        {12, 16, 0, 1, block(10, 36, 12, 1)},  // one pixel thick whatever the scale
        {12, 8, 0, 1, block(10, 29, 12, 1)},
        {6, 8, 0, 2, {}},
        {5, 8, 0, 1, {}},  // a cell too small paints nothing, not even the line
        {6, 7, 0, 1, {}},
    };
    for (const auto& c : cases) {
        fill_screen(0);
        draw_glyph(" ", 10, 20, c.cw, c.ch, c.italic, c.underline, kYellow);
        EXPECT_EQ(painted_pixel_set(), c.expected) << "cell " << c.cw << "x" << c.ch << " underline " << c.underline;
    }
}

// ---------------------------------------------------------------------------
// Text, shadow, turned and portrait
// ---------------------------------------------------------------------------

TEST_F(FontTest, ShadowGoesUnderEachCharacterOneDownOneRight) {
    // Two ink cells on a diagonal: the glyph covers the shadow of its first cell.
    ink(65, 0, 0);
    ink(65, 1, 1);
    ink(66, 0, 0);
    ink(66, 1, 1);
    fill_screen(kGrey);
    draw_text("AB", 10, 20, 6, 8, 1, 0, 0, 0, kYellow);
    EXPECT_EQ(pixels_of(kYellow), (PixelSet{{10, 20}, {11, 21}, {16, 20}, {17, 21}}));
    EXPECT_EQ(pixels_of(0), (PixelSet{{12, 22}, {18, 22}}));

    fill_screen(kGrey);
    draw_text("AB", 10, 20, 6, 8, 0, 0, 0, 0, kYellow);
    EXPECT_TRUE(pixels_of(0).empty()) << "no shadow without the flag";
}

TEST_F(FontTest, EachShadowGoesDownJustBeforeItsCharacter) {
    // In 24 x 32 cells (4 x 4 blocks), italic and underlined, the shadow's
    // underline of B starts under the last ink block of A, so B's shadow
    // must come after A. A has one ink cell, bottom right, slanted 2 to the
    // right: the block (32..35, 48..51), its shadow (33..36, 49..52). The
    // underlines: A's on row 50 from 10, its shadow's on row 51 from 11, B's
    // on row 50 from 34, its shadow's on row 51 from 35, 24 pixels each.
    ink(65, 5, 7);
    fill_screen(kGrey);
    draw_text("AB", 10, 20, 24, 32, 1, 1, 1, 0, kYellow);

    PixelSet yellow = united(block(32, 48, 4, 2), block(10, 50, 48, 1));
    yellow = united(yellow, block(32, 51, 3, 1));
    PixelSet black = united(block(11, 51, 21, 1), block(35, 51, 24, 1));  // (35, 51): B's shadow over A
    black = united(black, united(block(36, 49, 1, 1), block(33, 52, 4, 1)));
    EXPECT_EQ(back_pixel(35, 51), rgb565(0)) << "B's shadow is painted after A, not before";
    EXPECT_EQ(pixels_of(kYellow), yellow);
    EXPECT_EQ(pixels_of(0), black);
}

TEST_F(FontTest, EmptyTextPaintsNothing) {
    fill_glyph(0);
    draw_text("", 10, 20, 6, 8, 1, 0, 1, 0, kYellow);
    draw_text("", 10, 20, 6, 8, 1, 0, 1, 90, kYellow);
    EXPECT_TRUE(painted_pixel_set().empty());
}

TEST_F(FontTest, TurnedGlyphMapsCellToXPlus6MinusRowYPlusColumn) {
    ink(65, 0, 0);  // top row lands on column x + 6
    ink(65, 2, 7);  // bottom row on column x - 1
    ink(65, 5, 3);
    draw_glyph_vertical("A", 100, 50, 6, 8, 1, 0, kYellow);  // italic is ignored
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{106, 50}, {99, 52}, {103, 55}}));

    // Larger cells still paint one pixel per ink cell; too small ones nothing.
    fill_screen(0);
    draw_glyph_vertical("A", 100, 50, 12, 16, 0, 0, kYellow);
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{106, 50}, {99, 52}, {103, 55}}));
    fill_screen(0);
    draw_glyph_vertical("A", 100, 50, 6, 7, 0, 0, kYellow);
    EXPECT_TRUE(painted_pixel_set().empty());

    // Its underline is the upright glyph's line.
    fill_screen(0);
    draw_glyph_vertical(" ", 100, 50, 6, 8, 0, 1, kYellow);
    EXPECT_EQ(painted_pixel_set(), block(100, 59, 6, 1));
}

TEST_F(FontTest, VerticalTextRunsDownSixRowsPerCharacter) {
    fill_glyph(65);
    ink(66, 0, 0);
    draw_text("AB", 100, 50, 6, 8, 0, 0, 0, 90, kYellow);
    EXPECT_EQ(painted_pixel_set(), united(block(99, 50, 8, 6), PixelSet{{106, 56}}));

    // Any non-zero vertical turns; larger cells advance 6 * ys.
    fill_screen(0);
    draw_text("BB", 100, 50, 12, 16, 0, 0, 0, -1, kYellow);
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{106, 50}, {106, 62}}));

    // The turned shadow sits one left and one down.
    fill_screen(kGrey);
    ink(66, 1, 1);
    draw_text("B", 100, 50, 6, 8, 1, 0, 0, 90, kYellow);
    EXPECT_EQ(pixels_of(kYellow), (PixelSet{{106, 50}, {105, 51}}));
    EXPECT_EQ(pixels_of(0), (PixelSet{{104, 52}}));
}

TEST_F(FontTest, PortraitTextIsTurnedTextAt319MinusYAndX) {
    fill_glyph(65);
    draw_text_portrait("A", 30, 40, 6, 8, 0, 0, 0, kYellow);
    // The cell lands at screen (279, 30).
    EXPECT_EQ(painted_pixel_set(), block(278, 30, 8, 6));

    ink(66, 1, 2);
    fill_screen(kGrey);
    draw_text_portrait("AB", 30.5f, 40.5f, 6, 8, 1, 0, 1, kYellow);
    const auto portrait = back_buffer_copy();
    fill_screen(kGrey);
    draw_text("AB", 319 - 40.5f, 30.5f, 6, 8, 1, 0, 1, 90, kYellow);
    EXPECT_EQ(back_buffer_copy(), portrait);
}

// ---------------------------------------------------------------------------
// The shipped font, seen whole
// ---------------------------------------------------------------------------

TEST_F(FontTest, GoldenSheetOfAllGlyphsAndStyles) {
    load_bitmap_font();
    constexpr float kWhite = 0xFFFFFF;  // 255, 255, 255
    constexpr float kCyan = 0xFFFF00;   // 0, 255, 255
    fill_screen(0x402010);             // 16, 32, 64
    for (int g = 0; g < 128; ++g)
        draw_glyph(one_char(g), 4 + static_cast<float>(g % 32) * 8, 4 + static_cast<float>(g / 32) * 10, 6, 8, 0, 0,
                   kWhite);
    draw_text("Vexlo 12x16", 4, 48, 12, 16, 0, 0, 0, 0, kYellow);
    draw_text("wide 12x8", 150, 48, 12, 8, 0, 0, 0, 0, kYellow);
    draw_text("Italic text", 4, 70, 6, 8, 0, 1, 0, 0, kWhite);
    draw_text("Underlined", 80, 70, 6, 8, 0, 0, 1, 0, kWhite);
    draw_text("Shadowed", 150, 70, 6, 8, 1, 0, 0, 0, kCyan);
    draw_text("Italic, big", 4, 86, 12, 16, 1, 1, 1, 0, kCyan);
    draw_text("Turned", 300, 60, 6, 8, 1, 0, 0, 90, kWhite);
    draw_text_portrait("Portrait", 110, 40, 6, 8, 0, 0, 0, kYellow);
    draw_text("The quick brown fox jumps over", 4, 116, 6, 8, 0, 0, 0, 0, kWhite);
    draw_text("the lazy dog: 0123456789 (4.7k)", 4, 126, 6, 8, 0, 0, 0, 0, kWhite);
    draw_text("Color to Ohm  Tollerance 5%", 4, 136, 6, 8, 1, 0, 0, 0, kYellow);
    EXPECT_TRUE(matches_golden(back_buffer_copy(), "font_sheet"));
}

}  // namespace
