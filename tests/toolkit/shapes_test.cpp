// Drawing primitives on the headless back buffer: exact pixels for the
// primitives' own rules, reference polygons where the platform rasterizer
// decides the edges, and one golden sampler of every family.
#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "support.h"
#include "toolkit.h"

namespace {

// Test colours (PackedColour 0x00BBGGRR).
constexpr float kWhite = 0xFFFFFF;   // 255, 255, 255
constexpr float kRed = 0x0000FF;     // 255, 0, 0
constexpr float kGreen = 0x00FF00;   // 0, 255, 0
constexpr float kBlue = 0xFF0000;    // 0, 0, 255
constexpr float kGrey = 0x808080;    // 128, 128, 128
constexpr float kYellow = 0x00FFFF;  // 255, 255, 0

class ShapesTest : public ::testing::Test {
protected:
    void SetUp() override { reset_platform_for_test(); }
};

// A colour-only polygon with exactly these vertices, in this order.
void reference_polygon(const std::vector<Pixel>& vertices, float colour) {
    begin_polygon(0);
    for (const auto& [x, y] : vertices) add_polygon_vertex(x, y, 0, 0, colour);
    finish_polygon();
}

uint16_t red565(int r) { return rgb565(static_cast<uint32_t>(r)); }

// ---------------------------------------------------------------------------
// Outlines and boxes
// ---------------------------------------------------------------------------

TEST_F(ShapesTest, RectOutlineCornersAndDegenerateCases) {
    draw_rect_outline(10, 20, 14, 23, kWhite);
    PixelSet expected;
    for (int x = 10; x <= 14; ++x) expected.insert({x, 20}), expected.insert({x, 23});
    for (int y = 20; y <= 23; ++y) expected.insert({10, y}), expected.insert({14, y});
    EXPECT_EQ(painted_pixel_set(), expected);

    // Reversed corners draw the same outline; truncation toward zero applies.
    const auto forward = back_buffer_copy();
    EXPECT_EQ(render_frame([] { draw_rect_outline(14.9f, 23.5f, 10.2f, 20.7f, kWhite); }), forward);

    render_frame([] { draw_rect_outline(5, 5, 5, 5, kWhite); });
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{5, 5}}));
}

TEST_F(ShapesTest, TriangleOutlineJoinsTheThreeCorners) {
    draw_triangle_outline(10, 10, 20, 10, 10, 20, kWhite);
    const PixelSet got = painted_pixel_set();
    for (Pixel p : {Pixel{10, 10}, Pixel{20, 10}, Pixel{10, 20}, Pixel{15, 10}, Pixel{10, 15}, Pixel{15, 15}})
        EXPECT_TRUE(got.count(p)) << p.first << "," << p.second;
    EXPECT_FALSE(got.count({12, 12}));  // the inside stays empty
}

TEST_F(ShapesTest, ThreeDBoxCornersEdgesAndFill) {
    draw_3d_box(10, 10, 20, 15, kWhite, kGrey, kBlue);
    struct Case {
        int x, y;
        float colour;
    } cases[] = {
        {10, 10, kWhite}, {20, 10, kGrey}, {20, 15, kGrey}, {10, 15, kWhite},  // corners
        {15, 10, kWhite}, {10, 12, kWhite},                                    // top, left edges
        {20, 12, kGrey},  {15, 15, kGrey},                                     // right, bottom edges
        {15, 12, kBlue},  {19, 14, kBlue},                                     // fill
    };
    for (const auto& c : cases)
        EXPECT_EQ(back_pixel(c.x, c.y), rgb565(static_cast<uint32_t>(c.colour))) << c.x << "," << c.y;
    EXPECT_EQ(back_pixel(21, 12), 0);
}

TEST_F(ShapesTest, ThreeDBoxReversedAndEmptyWidths) {
    // x2 < x1: the fill runs leftward from x1 (x1 + w + 1 .. x1).
    draw_3d_box(30, 10, 20, 15, kWhite, kGrey, kBlue);
    EXPECT_EQ(back_pixel(25, 12), rgb565(0xFF0000));
    EXPECT_EQ(back_pixel(21, 12), rgb565(0xFF0000));
    EXPECT_EQ(back_pixel(30, 10), rgb565(0xFFFFFF));  // the corners follow the arguments, not the sides
    EXPECT_EQ(back_pixel(20, 10), rgb565(0x808080));
    EXPECT_EQ(back_pixel(20, 15), rgb565(0x808080));
    EXPECT_EQ(back_pixel(30, 15), rgb565(0xFFFFFF));
    EXPECT_EQ(back_pixel(31, 12), 0);

    // x2 = x1: no fill, but the edges are still drawn.
    render_frame([] { draw_3d_box(40, 10, 40, 20, kWhite, kGrey, kBlue); });
    const PixelSet got = painted_pixel_set();
    PixelSet column;
    for (int y = 10; y <= 20; ++y) column.insert({40, y});
    EXPECT_EQ(got, column);
}

TEST_F(ShapesTest, RoundedBoxLeavesOuterCornersAndHonoursNoFill) {
    const float background = 0x404040;  // 64, 64, 64
    struct Case {
        float fill;
        uint16_t inside;
    } cases[] = {
        {99, rgb565(0x404040)},  // the "no fill" marker keeps what was under it
        {98, red565(98)},
        {100, red565(100)},
        {static_cast<float>(0xFF0000), rgb565(0xFF0000)},
    };
    for (const auto& c : cases) {
        fill_screen(background);
        draw_rounded_box(10, 10, 20, 16, kWhite, kGrey, c.fill);
        const uint16_t bg = rgb565(0x404040), light = rgb565(0xFFFFFF), dark = rgb565(0x808080);
        // Outer corners untouched.
        EXPECT_EQ(back_pixel(10, 10), bg);
        EXPECT_EQ(back_pixel(20, 10), bg);
        EXPECT_EQ(back_pixel(10, 16), bg);
        EXPECT_EQ(back_pixel(20, 16), bg);
        // Inner corner pixels.
        EXPECT_EQ(back_pixel(11, 11), light);
        EXPECT_EQ(back_pixel(11, 15), light);
        EXPECT_EQ(back_pixel(19, 11), dark);
        EXPECT_EQ(back_pixel(19, 15), dark);
        // Edges from 2 in from each corner.
        EXPECT_EQ(back_pixel(12, 10), light);
        EXPECT_EQ(back_pixel(18, 10), light);
        EXPECT_EQ(back_pixel(10, 12), light);
        EXPECT_EQ(back_pixel(20, 14), dark);
        EXPECT_EQ(back_pixel(15, 16), dark);
        // Inside.
        EXPECT_EQ(back_pixel(15, 13), c.inside) << "fill " << c.fill;
        EXPECT_EQ(back_pixel(12, 12), c.inside) << "fill " << c.fill;
    }
}

TEST_F(ShapesTest, PlotIfFlagOnlyForExactlyOne) {
    struct Case {
        float flag;
        bool drawn;
    } cases[] = {{1, true}, {2, false}, {0.5f, false}, {0, false}, {-1, false}, {1.0001f, false}};
    for (const auto& c : cases) {
        fill_screen();
        plot_if_flag(7.9f, 3.2f, c.flag, kWhite);
        const PixelSet expected = c.drawn ? PixelSet{{7, 3}} : PixelSet{};
        EXPECT_EQ(painted_pixel_set(), expected) << "flag " << c.flag;
    }
}

// ---------------------------------------------------------------------------
// Filled polygons and arcs
// ---------------------------------------------------------------------------

TEST_F(ShapesTest, FillTriangleIsThePolygonOfItsCorners) {
    const auto expected = render_frame([] { reference_polygon({{10, 10}, {40, 12}, {20, 35}}, kGreen); });
    EXPECT_EQ(render_frame([] { fill_triangle(10.7f, 10.2f, 40.9f, 12.5f, 20.1f, 35.99f, kGreen); }), expected);
    EXPECT_EQ(back_pixel(22, 18), rgb565(0x00FF00));
}

TEST_F(ShapesTest, OctagonVerticesInOrder) {
    struct Case {
        float cx, cy, r;
        std::vector<Pixel> vertices;
    } cases[] = {
        {100, 100, 20, {{90, 80}, {80, 90}, {80, 110}, {90, 120}, {110, 120}, {120, 110}, {120, 90}, {110, 80}}},
        // Odd radius: the half offsets truncate (47.5 -> 47, 52.5 -> 52).
        {50, 60, 5, {{47, 55}, {45, 57}, {45, 62}, {47, 65}, {52, 65}, {55, 62}, {55, 57}, {52, 55}}},
    };
    for (const auto& c : cases) {
        const auto expected = render_frame([&] { reference_polygon(c.vertices, kYellow); });
        EXPECT_EQ(render_frame([&] { fill_octagon(c.cx, c.cy, c.r, kYellow); }), expected) << "r " << c.r;
    }
    // The cut corners stay empty.
    render_frame([] { fill_octagon(100, 100, 20, kYellow); });
    EXPECT_EQ(back_pixel(81, 81), 0);
    EXPECT_EQ(back_pixel(119, 119), 0);
    EXPECT_EQ(back_pixel(100, 100), rgb565(0x00FFFF));
}

// An arc followed by two fixed vertices is not convex from every vertex, so
// the fan from the first vertex shows which end of the arc came first.
TEST_F(ShapesTest, ArcVerticesComeInTheDirectionOfTheAngles) {
    const std::vector<Pixel> tail = {{100, 100}, {60, 140}};
    auto arc_then_tail = [&](float start, float end) {
        return render_frame([&] {
            begin_polygon(0);
            add_arc_vertices(100, 100, start, end, 40, kWhite);
            for (const auto& [x, y] : tail) add_polygon_vertex(x, y, 0, 0, kWhite);
            finish_polygon();
        });
    };
    // Arc vertices at 180, 135 and 90 degrees around (100, 100), radius 40.
    const Pixel at180{60, 100}, at135{71, 71}, at90{100, 60};
    const auto down = render_frame([&] { reference_polygon({at180, at135, at90, tail[0], tail[1]}, kWhite); });
    const auto up = render_frame([&] { reference_polygon({at90, at135, at180, tail[0], tail[1]}, kWhite); });
    ASSERT_NE(down, up) << "the probe polygon must tell the two orders apart";

    EXPECT_EQ(arc_then_tail(180, 90), down);
    EXPECT_EQ(arc_then_tail(90, 180), up);
}

TEST_F(ShapesTest, ArcWithEqualAnglesAddsOneVertexAndEnds) {
    const auto expected = render_frame([] { reference_polygon({{134, 80}, {100, 100}, {60, 140}}, kWhite); });
    const auto got = render_frame([] {
        begin_polygon(0);
        add_arc_vertices(100, 100, 30, 30, 40, kWhite);
        add_polygon_vertex(100, 100, 0, 0, kWhite);
        add_polygon_vertex(60, 140, 0, 0, kWhite);
        finish_polygon();
    });
    EXPECT_EQ(got, expected);

    // A step too small to move the angle ends as well, after the vertex at
    // the start: 1e8 degrees is 280 degrees, (106.9, 139.4) from (100, 100).
    const auto expected_large = render_frame([] { reference_polygon({{106, 139}, {100, 100}, {60, 140}}, kWhite); });
    const auto got_large = render_frame([] {
        begin_polygon(0);
        add_arc_vertices(100, 100, 1e8f, 1e8f + 8, 40, kWhite);
        add_polygon_vertex(100, 100, 0, 0, kWhite);
        add_polygon_vertex(60, 140, 0, 0, kWhite);
        finish_polygon();
    });
    EXPECT_TRUE(got_large == expected_large) << "one vertex at the start angle, then the two fixed ones";
}

// ---------------------------------------------------------------------------
// Gradients
// ---------------------------------------------------------------------------

TEST_F(ShapesTest, VerticalGradientRows) {
    struct Case {
        const char* name;
        float y1, y2, r1, r2;
        std::vector<int> reds;  // one per row from y1; every later row empty
    } cases[] = {
        {"black to 255 over rows 0..3", 0, 3, 0, 255, {0, 85, 170, 255}},
        {"one row in the first colour", 5, 5, 200, 40, {200}},
        {"upside down draws nothing", 4, 2, 200, 255, {}},
        // The running sum ends a hair below 24 on the last row, so it draws 23.
        {"running sum one below", 0, 9, 0, 24, {0, 2, 5, 8, 10, 13, 16, 18, 21, 23}},
    };
    for (const auto& c : cases) {
        fill_screen();
        fill_vertical_gradient_rgb(2, c.y1, 6, c.y2, c.r1, 0, 0, c.r2, 0, 0);
        const int top = static_cast<int>(std::min(c.y1, c.y2));
        for (size_t i = 0; i < c.reds.size(); ++i) {
            const int y = top + static_cast<int>(i);
            for (int x = 2; x <= 6; ++x) EXPECT_EQ(back_pixel(x, y), red565(c.reds[i])) << c.name << " row " << y;
            EXPECT_EQ(back_pixel(1, y), 0);
            EXPECT_EQ(back_pixel(7, y), 0);
        }
        const size_t painted = painted_pixels().size();
        // Colour 0 rows are invisible on black, so count the non-black ones.
        size_t visible_rows = static_cast<size_t>(std::count_if(c.reds.begin(), c.reds.end(), [](int r) {
            return red565(r) != 0;
        }));
        EXPECT_EQ(painted, visible_rows * 5) << c.name;
    }
}

TEST_F(ShapesTest, PackedGradientSplitsItsColours) {
    const auto expected = render_frame([] { fill_vertical_gradient_rgb(10, 10, 40, 30, 255, 250, 250, 0, 64, 128); });
    EXPECT_EQ(render_frame([] { fill_vertical_gradient(10, 10, 40, 30, 0xFAFAFF, 0x804000); }), expected);
    EXPECT_EQ(back_pixel(10, 10), rgb565(0xFAFAFF));
}

TEST_F(ShapesTest, CircleGradientSpansAndRowColours) {
    fill_circle_vertical_gradient(50, 50, 2, 0, 0, 0, 255, 0, 0);
    // Rows 48..52: spans cx -/+ sqrt(r^2 - d^2), truncated; red 0, 63.75, 127.5, 191.25, 255.
    struct Row {
        int y, left, right, red;
    } rows[] = {{48, 50, 50, 0}, {49, 48, 51, 63}, {50, 48, 52, 127}, {51, 48, 51, 191}, {52, 50, 50, 255}};
    PixelSet expected_visible;
    for (const auto& row : rows) {
        for (int x = row.left; x <= row.right; ++x) {
            EXPECT_EQ(back_pixel(x, row.y), red565(row.red)) << x << "," << row.y;
            if (red565(row.red) != 0) expected_visible.insert({x, row.y});
        }
    }
    EXPECT_EQ(painted_pixel_set(), expected_visible);
}

TEST_F(ShapesTest, CircleGradientDegenerateRadii) {
    fill_circle_vertical_gradient(30, 40, -3, 255, 255, 255, 0, 0, 255);
    EXPECT_TRUE(painted_pixels().empty());

    // Radius 0: the centre pixel in the first colour.
    fill_circle_vertical_gradient(30, 40, 0, 255, 0, 0, 0, 0, 255);
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{30, 40}}));
    EXPECT_EQ(back_pixel(30, 40), rgb565(0x0000FF));

    // A radius too small to move the centre divides by zero the same way;
    // it stays at the centre rather than landing at the left edge.
    render_frame([] { fill_circle_vertical_gradient(100, 50, 1e-6f, 255, 0, 0, 0, 0, 255); });
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{100, 50}}));
}

// ---------------------------------------------------------------------------
// Ellipses
// ---------------------------------------------------------------------------

TEST_F(ShapesTest, FilledEllipseRows) {
    fill_ellipse(50, 50, 3, 2, kWhite);
    PixelSet expected;
    // Half widths int(sqrt(ry^2 - i^2) * rx/ry): 0, 2, 3, 2, 0.
    const int half[] = {0, 2, 3, 2, 0};
    for (int i = -2; i <= 2; ++i)
        for (int x = 50 - half[i + 2]; x <= 50 + half[i + 2]; ++x) expected.insert({x, 50 + i});
    EXPECT_EQ(painted_pixel_set(), expected);

    // A negative horizontal radius gives the same pixels.
    const auto positive = back_buffer_copy();
    EXPECT_EQ(render_frame([] { fill_ellipse(50, 50, -3, 2, kWhite); }), positive);

    render_frame([] { fill_ellipse(20, 30, 5, 0, kWhite); });
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{20, 30}}));
    render_frame([] { fill_ellipse(20, 30, 0, 0, kWhite); });
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{20, 30}}));
    render_frame([] { fill_ellipse(20, 30, 5, -1, kWhite); });
    EXPECT_TRUE(painted_pixels().empty());
}

TEST_F(ShapesTest, EllipseOutlineSmallAndSpecialRadii) {
    draw_ellipse_outline(50, 50, 2, 2, kWhite);
    PixelSet expected;
    for (Pixel p : {Pixel{0, 2}, Pixel{1, 2}, Pixel{2, 1}, Pixel{2, 0}})
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) expected.insert({50 + sx * p.first, 50 + sy * p.second});
    EXPECT_EQ(painted_pixel_set(), expected);

    render_frame([] { draw_ellipse_outline(30, 30, 7, 0, kWhite); });
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{30, 30}}));

    render_frame([] { draw_ellipse_outline(30, 30, 0, 4, kWhite); });
    PixelSet column;
    for (int y = 26; y <= 34; ++y) column.insert({30, y});
    EXPECT_EQ(painted_pixel_set(), column);
}

// Uneven radii, worked through the midpoint walk by hand: the quarter in the
// starting decision value decides where several of these steps go.
TEST_F(ShapesTest, EllipseOutlineUnevenRadii) {
    struct Case {
        float rx, ry;
        std::vector<Pixel> quadrant;  // offsets from the centre; the walk mirrors each into four
    } cases[] = {
        {3, 1, {{3, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {7, 3, {{7, 0}, {7, 1}, {4, 2}, {5, 2}, {6, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}}},
        {8, 2, {{8, 0}, {6, 1}, {7, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {9, 4, {{9, 0}, {9, 1}, {8, 2}, {5, 3}, {6, 3}, {7, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}},
    };
    for (const auto& c : cases) {
        PixelSet expected;
        for (const auto& [x, y] : c.quadrant)
            for (int sx : {-1, 1})
                for (int sy : {-1, 1}) expected.insert({100 + sx * x, 60 + sy * y});
        render_frame([&] { draw_ellipse_outline(100, 60, c.rx, c.ry, kWhite); });
        EXPECT_EQ(painted_pixel_set(), expected) << c.rx << " x " << c.ry;
    }
}

TEST_F(ShapesTest, EllipseOutlineWithRadiiTooLargeToStepEnds) {
    // Steps of 1 no longer move coordinates this large; the walk must still end.
    // Nothing of a 1e9-high ellipse reaches the screen before its walk stops
    // moving, and a circle of radius 3e7 lies off the screen all round.
    draw_ellipse_outline(160, 120, 10, 1e9f, kWhite);
    EXPECT_TRUE(painted_pixels().empty());
    render_frame([] { draw_ellipse_outline(160, 120, 3e7f, 3e7f, kWhite); });
    EXPECT_TRUE(painted_pixels().empty());

    // A 1e9-wide one is flat across the whole screen: its top and bottom rows.
    render_frame([] { draw_ellipse_outline(160, 120, 1e9f, 10, kWhite); });
    PixelSet rows;
    for (int x = 0; x < kScreenWidth; ++x) rows.insert({x, 110}), rows.insert({x, 130});
    EXPECT_EQ(painted_pixel_set(), rows);
}

TEST_F(ShapesTest, EllipseOutlineIsSymmetricAndClosed) {
    draw_ellipse_outline(160, 120, 40, 25, kWhite);
    const PixelSet got = painted_pixel_set();
    for (const auto& [x, y] : got) {
        EXPECT_TRUE(got.count({320 - x, y})) << x << "," << y;
        EXPECT_TRUE(got.count({x, 240 - y})) << x << "," << y;
    }
    for (Pixel p : {Pixel{120, 120}, Pixel{200, 120}, Pixel{160, 95}, Pixel{160, 145}})
        EXPECT_TRUE(got.count(p)) << p.first << "," << p.second;
    // Each row between the ends holds pixels only near the two sides.
    EXPECT_FALSE(got.count({160, 120}));
}

// ---------------------------------------------------------------------------
// Textured beam
// ---------------------------------------------------------------------------

TEST_F(ShapesTest, BeamGlowAndCoreThenOpaque) {
    // Slot 0 holds no image, so the quads are plain colour. Additive alpha 1:
    // the glow at weight 127 over black, the core at 255 on top (capped).
    draw_textured_beam(0, 100, 100, 200, 100, 10, kWhite, 1);
    const uint16_t glow = static_cast<uint16_t>(((31 * 127 / 256) << 11) | ((63 * 127 / 256) << 5) | (31 * 127 / 256));
    EXPECT_EQ(back_pixel(150, 92), glow);   // twice the width: 90..110
    EXPECT_EQ(back_pixel(150, 108), glow);
    EXPECT_EQ(back_pixel(150, 100), rgb565(0xFFFFFF));  // core: 95..105
    EXPECT_EQ(back_pixel(150, 85), 0);

    // Later drawing in the frame is opaque again.
    put_pixel(150, 100, kRed);
    EXPECT_EQ(back_pixel(150, 100), rgb565(0x0000FF));
    put_pixel(10, 10, 0x101010);
    EXPECT_EQ(back_pixel(10, 10), rgb565(0x101010));
}

TEST_F(ShapesTest, BeamStretchesItsTextureAlongAndAcross) {
    // A 32 x 32 texture, blue with a red band down its left 10 columns, a red
    // strip along its top 6 rows as far as column 23 and a red block at the
    // bottom of columns 14..21: no turn, mirror or fold of it looks the same,
    // so a wrong texture position at any one corner shows.
    fill_rectangle(0, 0, 32, 32, kBlue);
    fill_rectangle(0, 0, 10, 32, kRed);
    fill_rectangle(0, 0, 24, 6, kRed);
    fill_rectangle(14, 22, 8, 10, kRed);
    capture_screen_area(7, 0, 0, 32, 32);

    // Along x from (60, 120) to (260, 120), 40 wide: the glow spans rows
    // 80..160 and the core rows 100..140, texture x along the beam and
    // texture y across it.
    const auto expected = render_frame([] {
        set_blend_mode(0.5f);
        begin_polygon(7);
        add_polygon_vertex(60, 80, 0, 0, kWhite);
        add_polygon_vertex(60, 160, 0, 31, kWhite);
        add_polygon_vertex(260, 160, 31, 31, kWhite);
        add_polygon_vertex(260, 80, 31, 0, kWhite);
        finish_polygon();
        set_blend_mode(1);
        begin_polygon(7);
        add_polygon_vertex(60, 100, 0, 0, kWhite);
        add_polygon_vertex(60, 140, 0, 31, kWhite);
        add_polygon_vertex(260, 140, 31, 31, kWhite);
        add_polygon_vertex(260, 100, 31, 0, kWhite);
        finish_polygon();
    });
    const auto got = render_frame([] { draw_textured_beam(7, 60, 120, 260, 120, 40, kWhite, 1); });
    EXPECT_TRUE(got == expected) << "the beam's quads with their corners' texture positions";

    // The core adds the full texel to the glow's half: capped, pure colour.
    // The glow alone adds half.
    struct Probe {
        int x, y;
        uint16_t colour;
    } probes[] = {
        {70, 110, rgb565(0x0000FF)},   // core, texture (1.6, 7.8): the red band
        {250, 110, rgb565(0xFF0000)},  // core, texture (29.5, 7.8): blue
        {150, 85, static_cast<uint16_t>((31 * 127 / 256) << 11)},  // glow, texture (14, 1.9): the red strip
        {250, 85, static_cast<uint16_t>(31 * 127 / 256)},          // glow, texture (29.5, 1.9): blue
    };
    for (const Probe& p : probes) EXPECT_EQ(back_pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(ShapesTest, ShortBeamDrawsNothingAndKeepsTheBlendMode) {
    fill_screen(kWhite);
    set_blend_mode(-0.5f);
    draw_textured_beam(0, 50, 50, 50.05f, 50.05f, 10, kRed, 1);
    EXPECT_TRUE(painted_pixels(rgb565(0xFFFFFF)).empty());

    // Still translucent: black at weight 127 over white.
    put_pixel(5, 5, 0);
    const uint16_t half = static_cast<uint16_t>(((31 * 129 / 256) << 11) | ((63 * 129 / 256) << 5) | (31 * 129 / 256));
    EXPECT_EQ(back_pixel(5, 5), half);
    EXPECT_EQ(back_pixel(50, 50), rgb565(0xFFFFFF));
}

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------

TEST(SplitColour, Components) {
    struct Case {
        float colour;
        float r, g, b;
    } cases[] = {
        {0xFAFAFF, 255, 250, 250},
        {-1, 255, 255, 255},
        {0, 0, 0, 0},
        {0x01020304, 4, 3, 2},  // bits above the 24th are ignored
        {255.9f, 255, 0, 0},    // truncated first
        {0x123456, 0x56, 0x34, 0x12},
    };
    for (const auto& c : cases) {
        float r = -7, g = -7, b = -7;
        split_colour(c.colour, r, g, b);
        EXPECT_EQ(r, c.r) << c.colour;
        EXPECT_EQ(g, c.g) << c.colour;
        EXPECT_EQ(b, c.b) << c.colour;
    }
    EXPECT_EQ(always_zero(), 0);
}

// ---------------------------------------------------------------------------
// Portrait variants: portrait (x, y) is landscape (319 - y, x)
// ---------------------------------------------------------------------------

TEST_F(ShapesTest, PortraitPointAndLine) {
    plot_portrait(10, 20, kWhite);
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{299, 10}}));

    render_frame([] { draw_line_portrait(0, 0, 10, 0, kWhite); });
    PixelSet column;
    for (int y = 0; y <= 10; ++y) column.insert({319, y});
    EXPECT_EQ(painted_pixel_set(), column);

    // The subtraction happens before truncation: 319 - 0.5 = 318.5 -> 318.
    render_frame([] { plot_portrait(3.7f, 0.5f, kWhite); });
    EXPECT_EQ(painted_pixel_set(), (PixelSet{{318, 3}}));
}

TEST_F(ShapesTest, PortraitRectangles) {
    fill_rect_portrait(10, 20, 30, 25, kWhite);
    PixelSet block;
    for (int x = 294; x <= 298; ++x)
        for (int y = 10; y <= 29; ++y) block.insert({x, y});
    EXPECT_EQ(painted_pixel_set(), block);

    const auto expected_outline = render_frame([] { draw_rect_outline(294, 10, 299, 30, kWhite); });
    EXPECT_EQ(render_frame([] { draw_rect_outline_portrait(10, 20, 30, 25, kWhite); }), expected_outline);
}

TEST_F(ShapesTest, PortraitThreeDBoxSwapsLightAndDark) {
    draw_3d_box_portrait(10, 20, 30, 25, kWhite, kGrey, kBlue);
    const uint16_t light = rgb565(0xFFFFFF), dark = rgb565(0x808080);
    // Landscape box (294, 10)-(299, 30) with the colours exchanged.
    EXPECT_EQ(back_pixel(294, 10), dark);
    EXPECT_EQ(back_pixel(299, 10), light);
    EXPECT_EQ(back_pixel(299, 30), light);
    EXPECT_EQ(back_pixel(294, 30), dark);
    EXPECT_EQ(back_pixel(296, 20), rgb565(0xFF0000));
}

// ---------------------------------------------------------------------------
// Every family side by side
// ---------------------------------------------------------------------------

TEST_F(ShapesTest, SamplerGolden) {
    fill_screen(0x303030);
    draw_rect_outline(4, 4, 40, 30, kWhite);
    draw_triangle_outline(48, 30, 66, 4, 84, 30, kYellow);
    fill_triangle(92, 30, 110, 4, 128, 30, kGreen);
    fill_octagon(150, 17, 13, 0x0080FF);
    draw_3d_box(172, 4, 212, 30, kWhite, 0x404040, 0xC0C0C0);
    draw_3d_box(220, 4, 260, 30, 0x404040, kWhite, 0xC0C0C0);
    draw_rounded_box(268, 4, 314, 30, kWhite, 0x404040, 0xA06030);
    draw_rounded_box(268, 36, 314, 60, kWhite, 0x404040, 99);

    fill_vertical_gradient_rgb(4, 40, 60, 100, 255, 0, 0, 0, 0, 255);
    fill_vertical_gradient(68, 40, 124, 100, 0xFAFAFF, 0x402000);
    fill_circle_vertical_gradient(160, 70, 28, 255, 255, 0, 0, 128, 0);
    fill_ellipse(224, 70, 30, 18, 0xFF8040);
    draw_ellipse_outline(224, 70, 36, 24, kWhite);
    for (int i = 0; i < 10; ++i) plot_if_flag(270 + 4 * i, 70, i % 2 ? 1.0f : 2.0f, kWhite);

    begin_polygon(0);
    add_polygon_vertex(40, 170, 0, 0, 0x00C0FF);
    add_arc_vertices(40, 170, 0, 180, 34, 0x00C0FF);
    finish_polygon();
    draw_textured_beam(0, 90, 200, 180, 130, 12, 0x60FF60, 1);
    draw_textured_beam(0, 90, 130, 180, 200, 8, 0xFF4040, -1);

    for (int i = 0; i < 20; ++i) plot_portrait(130 + i, 100, kYellow);
    draw_line_portrait(130, 95, 150, 60, kWhite);
    draw_rect_outline_portrait(160, 60, 200, 90, kRed);
    fill_rect_portrait(165, 65, 195, 85, 0x206020);
    draw_3d_box_portrait(205, 60, 235, 90, kWhite, 0x404040, 0x808000);

    EXPECT_TRUE(matches_golden(back_buffer_copy(), "shapes_sampler"));
}

}  // namespace
