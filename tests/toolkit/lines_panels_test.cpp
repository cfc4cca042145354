// Patterned lines (exact pixel sets per style and direction, the error end
// for an unknown style) and rounded boxes and panels (reference polygons for
// the vertices, blend behaviour of the shadow).
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "support.h"
#include "toolkit.h"

namespace {

// Test colours (PackedColour 0x00BBGGRR).
constexpr float kWhite = 0xFFFFFF;  // 255, 255, 255
constexpr float kRed = 0x0000FF;    // 255, 0, 0
constexpr float kBlue = 0xFF0000;   // 0, 0, 255
constexpr float kGrey = 0x808080;   // 128, 128, 128

class LinesPanelsTest : public ::testing::Test {
protected:
    void SetUp() override { reset_platform_for_test(); }
};

PixelSet row_pixels(int y, std::initializer_list<int> xs) {
    PixelSet out;
    for (int x : xs) out.insert({x, y});
    return out;
}

void reference_polygon(const std::vector<Pixel>& vertices, float colour) {
    begin_polygon(0);
    for (const auto& [x, y] : vertices) add_polygon_vertex(x, y, 0, 0, colour);
    finish_polygon();
}

// ---------------------------------------------------------------------------
// Patterned line
// ---------------------------------------------------------------------------

TEST_F(LinesPanelsTest, StylePatternsOnATwelvePixelLine) {
    struct Case {
        float style;
        std::initializer_list<int> xs;
    } cases[] = {
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {2, {0, 2, 4, 6, 8, 10}},
        {3, {0, 1, 4, 5, 8, 9}},
        {4, {0, 1, 2, 4, 5, 6, 8, 9, 10}},
        {5, {0, 1, 2, 6, 7, 8}},  // six-entry cycle: three set, three skipped
    };
    for (const auto& c : cases) {
        fill_screen();
        draw_patterned_line(0, 7, 11, 7, c.style, kWhite);
        EXPECT_EQ(painted_pixel_set(), row_pixels(7, c.xs)) << "style " << c.style;
    }
}

TEST_F(LinesPanelsTest, WalkGeometry) {
    struct Case {
        const char* name;
        float x1, y1, x2, y2, style;
        PixelSet expected;
    } cases[] = {
        // y steps where the decision value is 0, unlike stroke_line.
        {"shallow (0,0)-(4,2)", 0, 0, 4, 2, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {"shallow given right to left", 4, 2, 0, 0, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {"steep down", 0, 0, 2, 4, 1, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
        {"steep up", 0, 4, 2, 0, 1, {{0, 4}, {1, 3}, {1, 2}, {2, 1}, {2, 0}}},
        {"diagonal runs along y", 0, 0, 3, 3, 1, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"shallow upward", 0, 2, 4, 0, 1, {{0, 2}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}},
        // The pattern starts at the left end whichever end is given first.
        {"right to left, style 2", 9, 5, 0, 5, 2, row_pixels(5, {0, 2, 4, 6, 8})},
        // A vertical line is walked from (x1, y1) toward y2.
        {"vertical down, style 2", 5, 0, 5, 5, 2, {{5, 0}, {5, 2}, {5, 4}}},
        {"vertical up, style 2", 5, 5, 5, 0, 2, {{5, 5}, {5, 3}, {5, 1}}},
        {"dotted steep line", 0, 0, 2, 4, 2, {{0, 0}, {1, 2}, {2, 4}}},
        {"truncated ends", 0.5f, 3.5f, 3.5f, 3.5f, 1, row_pixels(3, {0, 1, 2, 3})},
    };
    for (const auto& c : cases) {
        fill_screen();
        draw_patterned_line(c.x1, c.y1, c.x2, c.y2, c.style, kWhite);
        EXPECT_EQ(painted_pixel_set(), c.expected) << c.name;
    }
    // The platform's own line takes the other pixel at the ties.
    fill_screen();
    stroke_line(0, 0, 4, 2, kWhite);
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));
}

TEST_F(LinesPanelsTest, SinglePointInEveryStyle) {
    for (float style : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) {
        fill_screen();
        draw_patterned_line(30, 40, 30, 40, style, kRed);
        EXPECT_EQ(painted_pixel_set(), (PixelSet{{30, 40}})) << "style " << style;
        EXPECT_EQ(back_pixel(30, 40), rgb565(0x0000FF));
    }
}

TEST_F(LinesPanelsTest, UnknownStyleEndsWithErrorNine) {
    for (float style : {0.0f, 6.0f, 1.5f, -1.0f}) {
        fill_screen();
        const int code = run_until_end([&] { draw_patterned_line(0, 0, 10, 0, style, kWhite); });
        EXPECT_EQ(code, 9) << "style " << style;
        EXPECT_TRUE(painted_pixels().empty()) << "style " << style;
    }
}

TEST_F(LinesPanelsTest, AwkwardExtentsStillEnd) {
    // A vertical extent that is not a whole number: the walk stops at the
    // last row before it would pass the end.
    draw_patterned_line(3, 0, 3, 2.5f, 1, kWhite);
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{3, 0}, {3, 1}, {3, 2}}));
    render_frame([] { draw_patterned_line(3, 2.5f, 3, 0, 1, kWhite); });
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{3, 2}, {3, 1}, {3, 0}}));

    // Far past the screen: every on-screen pixel is set and the walk ends.
    render_frame([] { draw_patterned_line(0, 5, 1e9f, 5, 1, kWhite); });
    EXPECT_EQ(painted_pixels().size(), static_cast<size_t>(kScreenWidth));
    render_frame([] { draw_patterned_line(7, 0, 7, 1e9f, 1, kWhite); });
    EXPECT_EQ(painted_pixels().size(), static_cast<size_t>(kScreenHeight));
    render_frame([] { draw_patterned_line(7, 239, 7, -1e9f, 1, kWhite); });
    EXPECT_EQ(painted_pixels().size(), static_cast<size_t>(kScreenHeight));
    // From far left of the screen a step of 1 no longer moves x, so the walk
    // ends before it reaches the screen and nothing is set.
    render_frame([] { draw_patterned_line(-1e9f, 5, 0, 5, 1, kWhite); });
    EXPECT_TRUE(painted_pixels().empty());
}

// ---------------------------------------------------------------------------
// Rounded boxes and panels
// ---------------------------------------------------------------------------

TEST_F(LinesPanelsTest, RoundedBoxVerticesForRadius24) {
    // Corner centres (24, 24), (24, 36), (76, 36), (76, 24); the diagonal
    // vertices lie 16.970562 from them, so the top-left one is (7, 7).
    const std::vector<Pixel> vertices = {
        {24, 0},  {7, 7},   {0, 24},    // top-left: 90, 135, 180
        {0, 36},  {7, 52},  {24, 60},   // bottom-left: 180, 225, 270
        {76, 60}, {92, 52}, {100, 36},  // bottom-right: 270, 315, 360
        {100, 24}, {92, 7}, {76, 0},    // top-right: 360, 405, 450
    };
    const auto expected = render_frame([&] { reference_polygon(vertices, kBlue); });
    EXPECT_EQ(render_frame([] { fill_rounded_box(0, 0, 100, 60, 24, kBlue); }), expected);
    EXPECT_EQ(back_pixel(50, 30), rgb565(0xFF0000));
    EXPECT_EQ(back_pixel(1, 1), 0);
    EXPECT_EQ(back_pixel(98, 58), 0);
}

TEST_F(LinesPanelsTest, RoundedBoxRadiusZeroIsARectangle) {
    const auto expected = render_frame([] { reference_polygon({{10, 20}, {10, 50}, {70, 50}, {70, 20}}, kWhite); });
    EXPECT_EQ(render_frame([] { fill_rounded_box(10, 20, 60, 30, 0, kWhite); }), expected);
    EXPECT_EQ(back_pixel(11, 21), rgb565(0xFFFFFF));
    EXPECT_EQ(back_pixel(69, 49), rgb565(0xFFFFFF));
}

TEST_F(LinesPanelsTest, PanelOuterAndInnerBoxes) {
    const auto expected = render_frame([] {
        fill_rounded_box(20, 30, 120, 80, 12, kGrey);
        fill_rounded_box(24, 34, 112, 72, 8, kWhite);
    });
    EXPECT_EQ(render_frame([] { draw_rounded_panel(20, 30, 120, 80, 12, 4, kWhite, kGrey, 0); }), expected);
    EXPECT_EQ(back_pixel(21, 70), rgb565(0x808080));  // border band
    EXPECT_EQ(back_pixel(80, 70), rgb565(0xFFFFFF));  // inside

    const auto defaults = render_frame([] { draw_rounded_panel(40, 40, 200, 120, 24, 4, kWhite, kRed, 0); });
    EXPECT_EQ(render_frame([] { draw_rounded_panel_default(40, 40, 200, 120, kWhite, kRed); }), defaults);
}

TEST_F(LinesPanelsTest, PanelShadowDarkensAtHalfStrength) {
    fill_screen(kWhite);
    draw_rounded_panel(20, 20, 100, 60, 10, 4, kBlue, kGrey, 8);
    // Black at weight 127 over white: each channel old * 129 / 256.
    const uint16_t shaded =
        static_cast<uint16_t>(((31 * 129 / 256) << 11) | ((63 * 129 / 256) << 5) | (31 * 129 / 256));
    EXPECT_EQ(back_pixel(124, 50), shaded);  // right of the panel, inside the offset shadow
    EXPECT_EQ(back_pixel(70, 84), shaded);   // below it
    EXPECT_EQ(back_pixel(10, 50), rgb565(0xFFFFFF));
    EXPECT_EQ(back_pixel(22, 50), rgb565(0x808080));  // the panel itself is opaque
    EXPECT_EQ(back_pixel(70, 50), rgb565(0xFF0000));

    // The panel leaves the blend mode opaque.
    put_pixel(5, 5, kRed);
    EXPECT_EQ(back_pixel(5, 5), rgb565(0x0000FF));
}

TEST_F(LinesPanelsTest, PanelWithoutShadowStillSetsOpaque) {
    fill_screen(kWhite);
    set_blend_mode(-0.5f);
    draw_rounded_panel(20, 20, 100, 60, 10, 4, kBlue, kGrey, 0);
    EXPECT_EQ(back_pixel(124, 50), rgb565(0xFFFFFF));  // no shadow
    EXPECT_EQ(back_pixel(22, 50), rgb565(0x808080));   // outer box drawn opaque
    EXPECT_EQ(back_pixel(70, 50), rgb565(0xFF0000));
}

TEST_F(LinesPanelsTest, SamplerGolden) {
    fill_screen(0xE0E0E0);
    for (int style = 1; style <= 5; ++style) {
        const float y = 8 + 8 * style;
        draw_patterned_line(8, y, 150, y, style, 0x000000);
        draw_patterned_line(160 + 12 * style, 8, 160 + 12 * style + 40, 60, style, 0x0000C0);
    }
    draw_patterned_line(8, 70, 150, 110, 3, 0x006000);
    draw_patterned_line(150, 70, 8, 110, 5, 0x600000);
    fill_rounded_box(8, 120, 90, 50, 0, 0x808080);
    fill_rounded_box(108, 120, 90, 50, 24, 0x4080C0);
    draw_rounded_panel(210, 100, 100, 80, 16, 4, 0xFFFFFF, 0x404040, 6);
    draw_rounded_panel_default(20, 180, 280, 56, 0xC0FFC0, 0x206020);
    EXPECT_TRUE(matches_golden(back_buffer_copy(), "lines_panels_sampler"));
}

}  // namespace
