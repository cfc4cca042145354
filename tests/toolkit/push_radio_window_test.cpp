// Push button, radio button and plain titled window on the headless back
// buffer. Captions use a probe font (one ink cell at the top-left of every
// glyph), so each character is one known pixel; the golden uses the real font.
#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "support.h"
#include "toolkit.h"

namespace {

// Colours (PackedColour 0x00BBGGRR).
constexpr float kBackground = 0x00FF00;  // 0, 255, 0: no painter uses it
constexpr float kBlack = 0x000000;
constexpr float kWhite = 0xFFFFFF;
constexpr float kPushEdge = 0x969696;
constexpr float kPushFace = 0xC8C8C8;
constexpr float kGreyFace = 0xCCCCCC;
constexpr float kGreyLight2 = 0xE5E5E5;
constexpr float kGreyDark1 = 0x999999;
constexpr float kGreyDark2 = 0xB2B2B2;
constexpr float kDotted = 0x283C50;
constexpr float kGreyedCaption = 0x92A1A1;
constexpr float kGreyedFrame = 0xBAC7C9;
constexpr float kRadioGreyed = 0x848484;
constexpr float kTitleBlue = 0xFF0000;
constexpr float kWindowFill = 0xE0E0E0;

class PushRadioWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_platform_for_test();
        font_glyphs.size_to(128, 6, 8);
        for (int g = 32; g < 128; ++g) font_glyphs(static_cast<float>(g), 0, 0) = 1;
        fill_screen(kBackground);
    }
};

uint16_t c565(float colour) { return rgb565(static_cast<uint32_t>(colour)); }

std::vector<uint16_t> render_on_background(const std::function<void()>& draw) {
    return render_frame(draw, kBackground);
}

PixelSet united(PixelSet a, const PixelSet& b) {
    a.insert(b.begin(), b.end());
    return a;
}

struct Box {
    int x1, y1, x2, y2;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")";
}

Box bounds(const PixelSet& pixels) {
    Box b{kScreenWidth, kScreenHeight, -1, -1};
    for (const auto& [x, y] : pixels) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
    }
    return b;
}

// Every third pixel of (x1, y1)..(x2, y2).
PixelSet dotted(int x1, int y1, int x2, int y2) {
    PixelSet out;
    for (int x = x1; x <= x2; x += 3) out.insert({{x, y1}, {x, y2}});
    for (int y = y1; y <= y2; y += 3) out.insert({{x1, y}, {x2, y}});
    return out;
}

// The rounded frame (x1, y1)..(x2, y2): edges two short of the corners plus
// the four inner corner pixels.
PixelSet rounded_frame(int x1, int y1, int x2, int y2) {
    PixelSet out{{x1 + 1, y1 + 1}, {x1 + 1, y2 - 1}, {x2 - 1, y1 + 1}, {x2 - 1, y2 - 1}};
    for (int x = x1 + 2; x <= x2 - 2; ++x) out.insert({{x, y1}, {x, y2}});
    for (int y = y1 + 2; y <= y2 - 2; ++y) out.insert({{x1, y}, {x2, y}});
    return out;
}

void expect_colour(const std::vector<Pixel>& pixels, float colour) {
    for (auto [x, y] : pixels) EXPECT_EQ(back_pixel(x, y), c565(colour)) << "at " << x << "," << y;
}

// ---------------------------------------------------------------------------
// Push button: "abc" at (100, 50) gives x2 = 128, y2 = 68
// ---------------------------------------------------------------------------

TEST_F(PushRadioWindowTest, PushButtonAndRadioDrawNothingOutsideTheirStates) {
    for (float state : {5.0f, -1.0f, 0.5f, 2.5f}) {
        fill_screen(kBackground);
        draw_push_button(100, 50, state, "abc");
        EXPECT_TRUE(painted_pixel_set(c565(kBackground)).empty()) << "push state " << state;
    }
    for (float state : {4.0f, -1.0f, 0.5f}) {
        fill_screen(kBackground);
        draw_radio_button(100, 50, state, "abc");
        EXPECT_TRUE(painted_pixel_set(c565(kBackground)).empty()) << "radio state " << state;
    }
}

TEST_F(PushRadioWindowTest, PushButtonNormal) {
    draw_push_button(100, 50, 0, "abc");
    EXPECT_EQ(bounds(painted_pixel_set(c565(kBackground))), (Box{100, 50, 128, 68}));
    // Frame last: black edges and inner corners over box 1's corners; the
    // outer corners stay unpainted.
    EXPECT_EQ(pixels_of(kBlack), united(rounded_frame(100, 50, 128, 68), {{105, 56}, {111, 56}, {117, 56}}));
    expect_colour({{100, 50}, {128, 50}, {100, 68}, {128, 68}}, kBackground);
    // Boxes (101, 51)-(127, 67), (102, 52)-(126, 66), (103, 53)-(125, 65).
    expect_colour({{110, 51}, {101, 60}, {102, 52}, {110, 52}, {103, 53}, {103, 65}}, kWhite);
    expect_colour({{127, 60}, {110, 67}, {126, 52}, {126, 66}, {125, 53}, {125, 65}}, kPushEdge);
    expect_colour({{104, 54}, {124, 64}, {110, 60}}, kPushFace);
}

TEST_F(PushRadioWindowTest, PushButtonHeldDown) {
    draw_push_button(100, 50, 1, "abc");
    // Dots at x = 102, 105, ..., 126 on rows 52 and 66, then y = 52, ..., 64
    // on columns 102 and 126; the frame; the caption moved to (x+6, y+7).
    const PixelSet dots = dotted(102, 52, 126, 66);
    EXPECT_EQ(dots.size(), 26u);  // 28 writes, two corners written twice
    EXPECT_EQ(pixels_of(kBlack),
              united(united(rounded_frame(100, 50, 128, 68), dots), {{106, 57}, {112, 57}, {118, 57}}));
    // Edges swapped: dark above and left, light below and right.
    expect_colour({{110, 51}, {101, 60}, {103, 52}, {103, 53}}, kPushEdge);
    expect_colour({{127, 60}, {110, 67}, {126, 53}, {125, 60}}, kWhite);
    expect_colour({{110, 60}}, kPushFace);
}

TEST_F(PushRadioWindowTest, PushButtonStates0And2DifferOnlyInTheFace) {
    const auto normal = render_on_background([] { draw_push_button(100, 50, 0, "abc"); });
    const auto lighter = render_on_background([] { draw_push_button(100, 50, 2, "abc"); });
    PixelSet differing;
    for (size_t i = 0; i < normal.size(); ++i) {
        if (normal[i] == lighter[i]) continue;
        differing.emplace(static_cast<int>(i % kScreenWidth), static_cast<int>(i / kScreenWidth));
        EXPECT_EQ(normal[i], c565(kPushFace));
        EXPECT_EQ(lighter[i], c565(kGreyFace));
    }
    // The inside of box 3 without the caption's pixels.
    PixelSet face;
    for (int y = 54; y <= 64; ++y)
        for (int x = 104; x <= 124; ++x) face.emplace(x, y);
    for (Pixel p : {Pixel{105, 56}, Pixel{111, 56}, Pixel{117, 56}}) face.erase(p);
    EXPECT_EQ(differing, face);
}

TEST_F(PushRadioWindowTest, PushButtonDisabledLooks) {
    draw_push_button(100, 50, 3, "abc");
    EXPECT_EQ(pixels_of(kGreyedFrame), rounded_frame(100, 50, 128, 68));
    EXPECT_EQ(pixels_of(kGreyedCaption), (PixelSet{{105, 56}, {111, 56}, {117, 56}}));
    expect_colour({{110, 51}}, kWhite);
    expect_colour({{110, 52}}, kGreyLight2);
    expect_colour({{110, 53}}, kGreyFace);
    expect_colour({{127, 60}, {126, 60}, {125, 60}, {110, 67}, {110, 66}, {110, 65}}, kPushEdge);
    expect_colour({{110, 60}}, kGreyFace);
    EXPECT_TRUE(pixels_of(kDotted).empty());

    fill_screen(kBackground);
    draw_push_button(100, 50, 4, "abc");
    EXPECT_EQ(pixels_of(kGreyedFrame), rounded_frame(100, 50, 128, 68));
    EXPECT_EQ(pixels_of(kDotted), dotted(102, 52, 126, 66));
    EXPECT_EQ(pixels_of(kGreyedCaption), (PixelSet{{105, 56}, {111, 56}, {117, 56}}));
    expect_colour({{110, 51}}, kWhite);
    expect_colour({{127, 60}, {110, 67}}, kGreyDark1);
    expect_colour({{110, 52}}, kGreyLight2);
    expect_colour({{125, 60}, {110, 53}, {110, 65}}, kGreyFace);
    // Between the dots box 2's dark edge shows.
    expect_colour({{126, 54}, {110, 66}}, kGreyDark2);
}

TEST_F(PushRadioWindowTest, PushButtonWithEmptyCaptionIsTenWide) {
    draw_push_button(100, 50, 0, "");
    EXPECT_EQ(bounds(painted_pixel_set(c565(kBackground))), (Box{100, 50, 110, 68}));
}

// ---------------------------------------------------------------------------
// Radio button at (100, 50): centre (105, 53)
// ---------------------------------------------------------------------------

TEST_F(PushRadioWindowTest, RadioButtonRingDotAndLabel) {
    struct Case {
        float state;
        float ring;
        bool dot;
    };
    const Case cases[] = {
        {0, kBlack, false}, {1, kBlack, true}, {2, kRadioGreyed, false}, {3, kRadioGreyed, true}};
    for (const auto& c : cases) {
        fill_screen(kBackground);
        draw_radio_button(100, 50, c.state, "ab");
        SCOPED_TRACE(testing::Message() << "state " << c.state);
        // Radius 5 ring round a white disc.
        expect_colour({{110, 53}, {100, 53}, {105, 48}, {105, 58}}, c.ring);
        expect_colour({{109, 53}, {101, 53}, {105, 49}, {105, 57}}, kWhite);
        // Radius 3 dot, or white where it would be.
        expect_colour({{105, 53}, {108, 53}, {102, 53}, {105, 50}, {105, 56}}, c.dot ? c.ring : kWhite);
        // Label at (x+12, y) in the ring colour.
        expect_colour({{112, 50}, {118, 50}}, c.ring);
        EXPECT_EQ(bounds(painted_pixel_set(c565(kBackground))), (Box{100, 48, 118, 58}));
    }
}

// ---------------------------------------------------------------------------
// Plain titled window
// ---------------------------------------------------------------------------

TEST_F(PushRadioWindowTest, TitledWindowWithWhiteBarAndBlueTitle) {
    draw_titled_window(15, 100, 304, 239, "T", kWindowFill);
    EXPECT_EQ(bounds(painted_pixel_set(c565(kBackground))), (Box{15, 100, 304, 239}));
    expect_colour({{15, 100}, {304, 100}, {304, 239}, {15, 239}, {15, 170}}, kBlack);  // outer outline
    // White bar rows 103 to 112 from x = 16 to 301; the bevels' dark right
    // edges stay beside it.
    for (int y = 103; y <= 112; ++y) {
        expect_colour({{16, y}, {17, y}, {200, y}, {301, y}}, kWhite);
        expect_colour({{302, y}, {303, y}}, kBlack);
    }
    // Body outline (18, 113) to (301, 236).
    expect_colour({{18, 113}, {301, 113}, {301, 236}, {18, 236}, {100, 113}, {18, 200}}, kBlack);
    expect_colour({{19, 114}, {300, 235}}, kWindowFill);
    // Bevels below the bar: white left, black right and bottom.
    expect_colour({{16, 200}, {17, 200}}, kWhite);
    expect_colour({{303, 200}, {302, 200}, {100, 238}, {100, 237}}, kBlack);
    // Blue title at (18, 103), shadow one right and one down.
    EXPECT_EQ(pixels_of(kTitleBlue), (PixelSet{{18, 103}}));
    expect_colour({{19, 104}}, kBlack);
}

TEST_F(PushRadioWindowTest, TitledWindowWithoutTitle) {
    draw_titled_window(15, 100, 304, 239, "", kWindowFill);
    expect_colour({{18, 103}, {301, 103}, {301, 236}, {18, 236}, {100, 103}}, kBlack);
    expect_colour({{19, 104}, {100, 108}, {300, 112}}, kWindowFill);
    EXPECT_TRUE(pixels_of(kTitleBlue).empty());
}

// ---------------------------------------------------------------------------
// Every look with the real font
// ---------------------------------------------------------------------------

TEST_F(PushRadioWindowTest, GoldenAllLooks) {
    load_bitmap_font();
    fill_rectangle(0, 0, kScreenWidth, kScreenHeight, 0xF0D8B0);  // 176, 216, 240
    for (int state = 0; state <= 4; ++state)
        draw_push_button(4 + static_cast<float>(state) * 50, 6, static_cast<float>(state), "Push");
    draw_push_button(254, 6, 0, "");
    for (int state = 0; state <= 3; ++state)
        draw_radio_button(6 + static_cast<float>(state) * 78, 36, static_cast<float>(state), "Radio");
    draw_titled_window(4, 52, 156, 140, "Window", kWindowFill);
    draw_titled_window(164, 52, 316, 140, "", kWindowFill);
    draw_titled_window(15, 146, 304, 236, "Full keyboard", 0xC8C8C8);
    draw_push_button(30, 170, 0, "Esc");
    draw_push_button(70, 170, 1, "A");
    draw_radio_button(30, 200, 1, "on");
    EXPECT_TRUE(matches_golden(back_buffer_copy(), "push_radio_window_all"));
}

}  // namespace
