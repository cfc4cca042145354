// The back buffer's primitives, pixel by pixel: colour reduction, blend
// rules, Bresenham lines, rectangles and the polygon fill rule.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "support.h"

namespace {

using Pixels = std::vector<std::pair<int, int>>;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { reset_platform_for_test(); }
};

constexpr uint32_t kWhite = 0xFFFFFF;

TEST_F(ScreenTest, ColoursKeepTheTopBitsOfEachComponent) {
    EXPECT_EQ(packed_to_rgb565(0x0000FF), 0xF800);  // red in the low byte
    EXPECT_EQ(packed_to_rgb565(0x00FF00), 0x07E0);
    EXPECT_EQ(packed_to_rgb565(0xFF0000), 0x001F);
    EXPECT_EQ(packed_to_rgb565(0x070307), 0x0000);  // low bits alone draw black
    EXPECT_EQ(packed_to_rgb565(0xFF123456), packed_to_rgb565(0x123456));
    put_pixel(0, 0, -1);  // every bit set: white
    EXPECT_EQ(back_pixel(0, 0), 0xFFFF);
}

TEST_F(ScreenTest, PutPixelTruncatesAndClips) {
    put_pixel(3.9f, 4.9f, kWhite);
    put_pixel(-0.5f, -0.9f, kWhite);  // truncates to (0, 0)
    put_pixel(320, 5, kWhite);
    put_pixel(-1, 5, kWhite);
    put_pixel(5, 240, kWhite);
    put_pixel(1e30f, -1e30f, kWhite);
    EXPECT_EQ(painted_pixels(), (Pixels{{0, 0}, {3, 4}}));
}

TEST_F(ScreenTest, BlendModes) {
    struct Case {
        float mode;
        uint16_t old_pixel, new_colour, expected;
    };
    // Channels: red 5 bits, green 6, blue 5.
    auto px = [](int r, int g, int b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); };
    const Case cases[] = {
        {0, px(10, 20, 30), px(1, 2, 3), px(1, 2, 3)},
        // -0.5 gives f = 127: new*127/256 + old*129/256 per channel.
        {-0.5f, px(0, 0, 0), px(31, 63, 31), px(31 * 127 / 256, 63 * 127 / 256, 31 * 127 / 256)},
        {-0.5f, px(20, 40, 10), px(10, 20, 30),
         px(10 * 127 / 256 + 20 * 129 / 256, 20 * 127 / 256 + 40 * 129 / 256, 30 * 127 / 256 + 10 * 129 / 256)},
        {-1, px(20, 40, 10), px(10, 20, 30), px(10 * 255 / 256 + 20 / 256, 20 * 255 / 256 + 40 / 256, 30 * 255 / 256)},
        // Additive: old + new*f/256, capped per channel.
        {0.5f, px(20, 40, 10), px(10, 20, 30), px(20 + 10 * 127 / 256, 40 + 20 * 127 / 256, 10 + 30 * 127 / 256)},
        {1, px(30, 60, 30), px(31, 63, 31), px(31, 63, 31)},
        // Weights beyond 255 act as 255.
        {-3, px(0, 0, 0), px(31, 63, 31), px(31 * 255 / 256, 63 * 255 / 256, 31 * 255 / 256)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        reset_platform_for_test();
        back_buffer()[0] = c.old_pixel;
        uint16_t n = c.new_colour;
        uint32_t packed = ((n >> 11) << 3) | ((((n >> 5) & 63) << 2) << 8) | (((n & 31) << 3) << 16);
        set_blend_mode(c.mode);
        put_pixel(0, 0, static_cast<float>(packed));
        EXPECT_EQ(back_pixel(0, 0), c.expected);
    }
}

// A reference Bresenham run step by step from the first end, clipped after.
Pixels reference_line(int x1, int y1, int x2, int y2) {
    Pixels out;
    int dx = x2 - x1, dy = y2 - y1;
    bool x_major = std::abs(dx) > std::abs(dy);
    int major = x_major ? std::abs(dx) : std::abs(dy), minor = x_major ? std::abs(dy) : std::abs(dx);
    int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    int x = x1, y = y1, d = 2 * minor - major;
    for (int i = 0;; ++i) {
        if (x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight) out.emplace_back(x, y);
        if (i == major) break;
        if (d > 0) {
            if (x_major) y += sy; else x += sx;
            d -= 2 * major;
        }
        d += 2 * minor;
        if (x_major) x += sx; else y += sy;
    }
    std::sort(out.begin(), out.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

TEST_F(ScreenTest, LinesFollowTheStatedBresenham) {
    stroke_line(0, 0, 4, 2, kWhite);
    EXPECT_EQ(painted_pixels(), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));

    reset_platform_for_test();
    stroke_line(7, 7, 7, 7, kWhite);  // coinciding ends: one pixel
    EXPECT_EQ(painted_pixels(), (Pixels{{7, 7}}));

    reset_platform_for_test();
    stroke_line(0, 0, 3, 3, kWhite);  // as wide as tall: y is the major axis
    EXPECT_EQ(painted_pixels(), (Pixels{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST_F(ScreenTest, LinesMatchTheReferenceIncludingClipping) {
    struct Line {
        int x1, y1, x2, y2;
    };
    std::vector<Line> lines;
    // Every short line near the top-left corner, in every direction.
    for (int x1 = -3; x1 <= 4; ++x1)
        for (int y1 = -3; y1 <= 4; ++y1)
            for (int x2 = -3; x2 <= 4; ++x2)
                for (int y2 = -3; y2 <= 4; ++y2) lines.push_back({x1, y1, x2, y2});
    // Long lines crossing the screen from far outside it.
    lines.push_back({-1000, -500, 1000, 700});
    lines.push_back({900, -300, -700, 600});
    lines.push_back({-50, 100, 400, 101});
    lines.push_back({319, -2000, 0, 2000});
    lines.push_back({500, 239, -500, 0});
    for (const Line& l : lines) {
        reset_platform_for_test();
        stroke_line(static_cast<float>(l.x1), static_cast<float>(l.y1), static_cast<float>(l.x2),
                    static_cast<float>(l.y2), kWhite);
        ASSERT_EQ(painted_pixels(), reference_line(l.x1, l.y1, l.x2, l.y2))
            << l.x1 << "," << l.y1 << " -> " << l.x2 << "," << l.y2;
    }
}

TEST_F(ScreenTest, HugeLinesAreClippedNotWalked) {
    stroke_line(-3e9f, 10, 3e9f, 10, kWhite);  // saturates; must return at once
    Pixels row;
    for (int x = 0; x < kScreenWidth; ++x) row.emplace_back(x, 10);
    EXPECT_EQ(painted_pixels(), row);
}

TEST_F(ScreenTest, RectangleSizes) {
    struct Case {
        float x, y, w, h;
        int left, top, right, bottom;  // expected, inclusive; right < left: nothing
    };
    const Case cases[] = {
        {2, 3, 4, 2, 2, 3, 5, 4},
        {5, 3, -3, 1, 3, 3, 5, 3},     // negative width covers x+w+1..x
        {5, 6, 2, -2, 5, 5, 6, 6},     // likewise the height
        {5, 5, 0, 4, 1, 0, 0, 0},      // zero width: nothing
        {5, 5, 4, 0, 1, 0, 0, 0},      // zero height: nothing
        {5, 5, -1, -1, 5, 5, 5, 5},
        {318, 238, 10, 10, 318, 238, 319, 239},
        {-5, -5, 7, 7, 0, 0, 1, 1},
        {2.9f, 3.9f, 1.9f, 1.9f, 2, 3, 2, 3},
        {-1e9f, -1e9f, 3e9f, 3e9f, 0, 0, 319, 239},  // the size saturates at the int range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        reset_platform_for_test();
        fill_rectangle(c.x, c.y, c.w, c.h, kWhite);
        Pixels expected;
        for (int y = c.top; c.right >= c.left && y <= c.bottom; ++y)
            for (int x = c.left; x <= c.right; ++x) expected.emplace_back(x, y);
        EXPECT_EQ(painted_pixels(), expected);
    }
}

// Additive blending with f = 255 adds 15 to red for each covering, so a
// pixel's red tells how many triangles took it.
int coverage_at(int x, int y) { return (back_pixel(x, y) >> 11) / 15; }
constexpr uint32_t kCountingColour = 0x000080;  // red 0x80: 16 in 5 bits, adds 15

void fan(const std::vector<std::pair<int, int>>& points, uint32_t colour, int slot = 0) {
    begin_polygon(static_cast<float>(slot));
    for (auto [x, y] : points) add_polygon_vertex(static_cast<float>(x), static_cast<float>(y), 0, 0, static_cast<float>(colour));
    finish_polygon();
}

TEST_F(ScreenTest, RectangleAsTwoTriangleFanCoversExactlyItsPixelsOnce) {
    set_blend_mode(1);
    fan({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, kCountingColour);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(coverage_at(x, y), (x < 10 && y < 10) ? 1 : 0) << x << "," << y;

    // The same square wound the other way, and started from another corner.
    reset_platform_for_test();
    set_blend_mode(1);
    fan({{10, 10}, {10, 0}, {0, 0}, {0, 10}}, kCountingColour);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(coverage_at(x, y), (x < 10 && y < 10) ? 1 : 0) << x << "," << y;
}

TEST_F(ScreenTest, FanTrianglesNeitherOverlapNorLeaveGaps) {
    // Convex polygons whose inner edges cut through pixel centres at many
    // slopes; each must cover every pixel of its outline's inside once.
    const std::vector<std::vector<std::pair<int, int>>> shapes = {
        {{50, 10}, {90, 30}, {100, 70}, {70, 100}, {30, 90}, {10, 50}, {20, 20}},
        {{160, 120}, {200, 125}, {190, 170}, {150, 180}, {120, 150}},
        {{5, 200}, {25, 201}, {45, 205}, {60, 230}, {4, 239}},
    };
    for (const auto& shape : shapes) {
        reset_platform_for_test();
        set_blend_mode(1);
        fan(shape, kCountingColour);
        // The same shape as single triangles from a different centre must
        // cover the same set: the fill rule does not depend on the split.
        std::set<std::pair<int, int>> first;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                ASSERT_LE(coverage_at(x, y), 1) << x << "," << y;
                if (coverage_at(x, y) == 1) first.insert({x, y});
            }
        reset_platform_for_test();
        set_blend_mode(1);
        std::vector<std::pair<int, int>> rotated(shape.begin() + 2, shape.end());
        rotated.insert(rotated.end(), shape.begin(), shape.begin() + 2);
        fan(rotated, kCountingColour);
        std::set<std::pair<int, int>> second;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                ASSERT_LE(coverage_at(x, y), 1) << x << "," << y;
                if (coverage_at(x, y) == 1) second.insert({x, y});
            }
        EXPECT_EQ(first, second);
        EXPECT_FALSE(first.empty());
    }
}

TEST_F(ScreenTest, DegenerateAndHugePolygonsAreSafe) {
    fan({}, kWhite);
    fan({{5, 5}}, kWhite);
    fan({{5, 5}, {9, 9}}, kWhite);
    fan({{0, 0}, {5, 5}, {10, 10}}, kWhite);  // collinear
    fan({{3, 3}, {3, 3}, {3, 3}}, kWhite);
    finish_polygon();  // nothing begun
    EXPECT_TRUE(painted_pixels().empty());

    // Vertices far outside the screen: the whole screen, once, at once.
    set_blend_mode(1);
    begin_polygon(0);
    add_polygon_vertex(-3e9f, -3e9f, 0, 0, kCountingColour);
    add_polygon_vertex(3e9f, -3e9f, 0, 0, kCountingColour);
    add_polygon_vertex(3e9f, 3e9f, 0, 0, kCountingColour);
    add_polygon_vertex(-3e9f, 3e9f, 0, 0, kCountingColour);
    finish_polygon();
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(coverage_at(x, y), 1) << x << "," << y;

    // A runaway vertex count is capped, not grown without bound.
    reset_platform_for_test();
    begin_polygon(0);
    for (int i = 0; i < 100000; ++i) add_polygon_vertex(static_cast<float>(i % 300), static_cast<float>(i % 7), 0, 0, kWhite);
    finish_polygon();
}

TEST_F(ScreenTest, VertexColoursAreInterpolated) {
    // Red 0 on the left edge to 200 on the right over 10 columns: a pixel's
    // centre x + 0.5 gives red 20 * (x + 0.5).
    begin_polygon(0);
    add_polygon_vertex(0, 0, 0, 0, 0x000000);
    add_polygon_vertex(10, 0, 0, 0, 200);
    add_polygon_vertex(10, 4, 0, 0, 200);
    add_polygon_vertex(0, 4, 0, 0, 0x000000);
    finish_polygon();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(back_pixel(x, y), packed_to_rgb565(static_cast<uint32_t>(20 * x + 10))) << x << "," << y;
}

TEST_F(ScreenTest, TexturedPolygonsSampleTheNearestTexelModulatedByColour) {
    // A 2x2 texture captured from the screen, its left column off the
    // screen and so transparent: [transparent, A; transparent, B].
    const uint32_t a = 0x00FFFF, b = 0xFF00FF;
    put_pixel(0, 0, a);
    put_pixel(0, 1, b);
    capture_screen_area(7, -1, 0, 2, 2);
    fill_rectangle(0, 0, 2, 2, 0);
    fill_rectangle(0, 0, 40, 40, 0x00FF00);  // green shows where texels are skipped

    begin_polygon(7);
    add_polygon_vertex(0, 0, 0, 0, kWhite);
    add_polygon_vertex(20, 0, 1, 0, kWhite);
    add_polygon_vertex(20, 20, 1, 1, kWhite);
    add_polygon_vertex(0, 20, 0, 1, kWhite);
    finish_polygon();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            uint16_t expected = x < 10 ? rgb565(0x00FF00) : (y < 10 ? rgb565(a) : rgb565(b));
            ASSERT_EQ(back_pixel(x, y), expected) << x << "," << y;
        }

    // A grey vertex colour halves the texel.
    reset_platform_for_test();
    fill_rectangle(0, 0, 1, 1, kWhite);
    capture_screen_area(8, 0, 0, 1, 1);
    begin_polygon(8);
    add_polygon_vertex(0, 0, 0, 0, 0x808080);
    add_polygon_vertex(4, 0, 0, 0, 0x808080);
    add_polygon_vertex(4, 4, 0, 0, 0x808080);
    finish_polygon();
    EXPECT_EQ(back_pixel(3, 1), rgb565(0x808080));
}

TEST_F(ScreenTest, SlotZeroAndEmptySlotsGiveColourOnlyPolygons) {
    fill_rectangle(0, 0, 1, 1, 0x0000FF);
    capture_screen_area(0, 0, 0, 1, 1);  // even a filled slot 0 is not a texture
    for (int slot : {0, 12345}) {
        SCOPED_TRACE(slot);
        fill_rectangle(0, 0, 10, 10, 0);
        fan({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0x00FF00, slot);
        EXPECT_EQ(back_pixel(1, 1), rgb565(0x00FF00));
    }
}

TEST_F(ScreenTest, EveryPrimitiveWritesThroughTheBlendMode) {
    const uint32_t background = 0x404040, ink = 0xFFFFFF;
    fill_rectangle(0, 0, 320, 240, background);
    put_pixel(0, 20, ink);
    capture_screen_area(3, 0, 20, 2, 1);  // [ink, background]
    set_blend_mode(-0.5f);
    put_pixel(1, 1, ink);
    stroke_line(3, 1, 5, 1, ink);
    fill_rectangle(7, 1, 2, 1, ink);
    fan({{10, 0}, {12, 0}, {12, 3}, {10, 3}}, ink);
    draw_image(3, 14, 1);
    auto mix = [](int n, int o, int f) { return n * f / 256 + o * (256 - f) / 256; };
    uint16_t bg = rgb565(background), in = rgb565(ink);
    const uint16_t blended = static_cast<uint16_t>((mix(in >> 11, bg >> 11, 127) << 11) |
                                                   (mix((in >> 5) & 63, (bg >> 5) & 63, 127) << 5) |
                                                   mix(in & 31, bg & 31, 127));
    for (int x : {1, 3, 4, 5, 7, 8, 10, 11, 14}) EXPECT_EQ(back_pixel(x, 1), blended) << x;
    // The image's background pixel blends with itself.
    EXPECT_EQ(back_pixel(15, 1), static_cast<uint16_t>((mix(bg >> 11, bg >> 11, 127) << 11) |
                                                        (mix((bg >> 5) & 63, (bg >> 5) & 63, 127) << 5) |
                                                        mix(bg & 31, bg & 31, 127)));
    EXPECT_EQ(back_pixel(2, 1), bg);
}

}  // namespace
