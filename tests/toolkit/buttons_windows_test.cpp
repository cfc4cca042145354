// Text box, colour button, grey button and gradient window on the headless
// back buffer. Captions use a probe font (one ink cell at the top-left of
// every glyph) so a caption's position is a single known pixel per character;
// the golden image uses the real font.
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
// Raised grey button colours: box 1 is white and kGreyDark1, box 2 kGreyLight2 and kGreyDark2, box
// 3 and the face kGreyFace.
constexpr float kGreyFace = 0xCCCCCC;
constexpr float kGreyLight2 = 0xE5E5E5;
constexpr float kGreyDark1 = 0x999999;
constexpr float kGreyDark2 = 0xB2B2B2;
// Shades inside the frame of the held-down grey button (state 1).
constexpr float kHeldLight = 0x00CAFF;
constexpr float kHeldDark = 0x02B6E7;
// Colour of the dotted outline the grey button shows in states 1 and 4.
constexpr float kDotted = 0x283C50;
// Caption colour of grey button states 3 and 4, and frame colour of state 4.
constexpr float kGreyedCaption = 0x92A1A1;
constexpr float kGreyedFrame = 0xBAC7C9;
// Default title-bar colours of the gradient window, used when the matching argument is 0.
constexpr float kBar1 = 0xFFCA00;
constexpr float kBar2 = 0xE7B602;

// The cast takes the integer value of a float colour constant before it is reduced to RGB565.
uint16_t c565(float colour) { return rgb565(static_cast<uint32_t>(colour)); }
// Multiplying by 0x010101 copies v into all three bytes, so grey565(164) is the 565 value of
// 0xA4A4A4.
uint16_t grey565(int v) { return rgb565(static_cast<uint32_t>(v * 0x010101)); }

// Since no painter uses kBackground, every pixel that differs from it was drawn by the call.
std::vector<uint16_t> render_on_background(const std::function<void()>& draw) {
    return render_frame(draw, kBackground);
}

// Corners are inclusive; the defaulted == lets EXPECT_EQ compare boxes.
struct Box {
    int x1, y1, x2, y2;
    bool operator==(const Box&) const = default;
};

Box bounds(const PixelSet& pixels) {
    // Starting inverted means an empty set gives (kScreenWidth, kScreenHeight)-(-1, -1), which no
    // drawn box can equal.
    Box b{kScreenWidth, kScreenHeight, -1, -1};
    for (const auto& [x, y] : pixels) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
    }
    return b;
}

// Lets gtest print a Box in failure messages.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")";
}

// Row-major (x, y) of every index where the frames differ; b must be at least as long as a, which
// holds for two full frames.
std::vector<Pixel> differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    std::vector<Pixel> out;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) out.emplace_back(static_cast<int>(i % kScreenWidth), static_cast<int>(i / kScreenWidth));
    return out;
}

class ButtonsWindowsTest : public ::testing::Test {
protected:
    // Every glyph from 32 to 127 gets ink only in its cell (0, 0), so each character of a caption
    // leaves one pixel at its own origin; glyphs below 32 stay blank. The font is sized here
    // because reset_platform_for_test does not size it, and each test starts on kBackground.
    void SetUp() override {
        reset_platform_for_test();
        font_glyphs.size_to(128, 6, 8);
        for (int g = 32; g < 128; ++g) font_glyphs(static_cast<float>(g), 0, 0) = 1;
        fill_screen(kBackground);
    }
};

// Every third pixel of (x1, y1)..(x2, y2), as the buttons' dotted outline.
PixelSet dotted(int x1, int y1, int x2, int y2) {
    PixelSet out;
    for (int x = x1; x <= x2; x += 3) out.insert({{x, y1}, {x, y2}});
    for (int y = y1; y <= y2; y += 3) out.insert({{x1, y}, {x2, y}});
    return out;
}

// ---------------------------------------------------------------------------
// Text box
// ---------------------------------------------------------------------------

TEST_F(ButtonsWindowsTest, TextBoxIsASunkenFieldWithTheTextInside) {
    // The sunken field spans (100, 49)-(166, 60), one row above y, and the probe pixels of "A" and
    // "B" land at (103, 52) and (109, 52), six apart from (x + 3, y + 2).
    draw_text_box("AB", 100, 50, 10, kWhite);
    EXPECT_EQ(bounds(painted_pixel_set(c565(kBackground))), (Box{100, 49, 166, 60}));
    EXPECT_EQ(back_pixel(100, 49), c565(kBlack));   // dark top-left
    EXPECT_EQ(back_pixel(100, 60), c565(kBlack));
    EXPECT_EQ(back_pixel(166, 49), c565(0xBEBEBE));  // light bottom-right
    EXPECT_EQ(back_pixel(166, 60), c565(0xBEBEBE));
    EXPECT_EQ(back_pixel(101, 50), c565(kWhite));
    PixelSet black{{103, 52}, {109, 52}};
    for (int x = 100; x <= 165; ++x) black.insert({x, 49});  // (166, 49) belongs to the right edge
    for (int y = 49; y <= 60; ++y) black.insert({100, y});
    // An exact set: black shows only on the top row, the left column and the two caption pixels.
    EXPECT_EQ(pixels_of(kBlack), black);

    // A text longer than the box runs past its right edge.
    fill_screen(kBackground);
    // With 1 here the box is narrower than four characters; the fourth probe pixel lands at 103 +
    // 3 * 6 = 121, and the bounds stretch to it.
    draw_text_box("ABCD", 100, 50, 1, kWhite);
    EXPECT_EQ(back_pixel(121, 52), c565(kBlack));
    EXPECT_EQ(bounds(painted_pixel_set(c565(kBackground))), (Box{100, 49, 121, 60}));
}

// ---------------------------------------------------------------------------
// Colour button
// ---------------------------------------------------------------------------

TEST_F(ButtonsWindowsTest, ColourButtonDrawsNothingOutsideItsThreeStates) {
    // States 2 and 4, negatives, fractions and large values all leave the screen untouched; only
    // 0, 1 and 3 draw.
    for (float state : {2.0f, 4.0f, -1.0f, 0.5f, 1.5f, 99.0f}) {
        fill_screen(kBackground);
        draw_colour_button(50, 60, state, "OK", 0xA4A4A4);
        EXPECT_TRUE(painted_pixel_set(c565(kBackground)).empty()) << "state " << state;
    }
}

TEST_F(ButtonsWindowsTest, ColourButtonStatesShadeFrameAndCaption) {
    // Grey 164: the single-precision running sum shades 164 down to 63, not 64.
    struct Case {
        float state;
        uint16_t frame;
        int first_row, last_row;  // grey levels on rows y+1 and y+18
        Pixel caption;
    };
    // State 0 has a grey frame and shades from light to dark, state 1 is framed in black and
    // shades from dark to light, and state 3 is flat; the caption moves one pixel right and one
    // down in states 1 and 3.
    const Case cases[] = {
        {0, c565(0x686868), 164, 63, {55, 66}},
        {1, c565(kBlack), 64, 164, {56, 67}},
        {3, c565(kBlack), 164, 164, {56, 67}},
    };
    for (const auto& c : cases) {
        fill_screen(kBackground);
        draw_colour_button(50, 60, c.state, "OK", 0xA4A4A4);
        SCOPED_TRACE(testing::Message() << "state " << c.state);
        // Frame 12 + 6L by 20, a one-pixel border round 18 shaded rows.
        EXPECT_EQ(bounds(painted_pixel_set(c565(kBackground))), (Box{50, 60, 73, 79}));
        // The four corners, a point on the right edge and one on the top edge all carry the frame
        // colour.
        for (auto [x, y] : std::vector<Pixel>{{50, 60}, {73, 60}, {50, 79}, {73, 79}, {73, 70}, {60, 60}})
            EXPECT_EQ(back_pixel(x, y), c.frame) << x << "," << y;
        EXPECT_EQ(back_pixel(51, 61), grey565(c.first_row));
        EXPECT_EQ(back_pixel(72, 61), grey565(c.first_row));
        EXPECT_EQ(back_pixel(51, 78), grey565(c.last_row));
        EXPECT_EQ(back_pixel(72, 78), grey565(c.last_row));
        // 164 is 130 or more: black caption.
        EXPECT_EQ(back_pixel(c.caption.first, c.caption.second), c565(kBlack));
        // The second probe glyph, one six-pixel cell to the right.
        EXPECT_EQ(back_pixel(c.caption.first + 6, c.caption.second), c565(kBlack));
    }
    // Exact 64 would show in RGB565; the drawn value is one below.
    EXPECT_NE(grey565(63), grey565(64));
}

TEST_F(ButtonsWindowsTest, ColourButtonShadesRowByRowBetweenItsEnds) {
    draw_colour_button(50, 60, 0, "", 0xA4A4A4);
    // Every row one shade darker or equal, all the way down.
    int previous = 256;
    for (int y = 61; y <= 78; ++y) {
        const uint16_t p = back_pixel(51, y);
        // Red sits in the top five bits of RGB565.
        const int red = (p >> 11) & 31;
        EXPECT_LE(red, previous) << "row " << y;
        previous = red;
        for (int x = 52; x <= 60; ++x) EXPECT_EQ(back_pixel(x, y), p) << x << "," << y;
    }
}

TEST_F(ButtonsWindowsTest, ColourButtonCaptionAndDarkEndFollowComponents) {
    struct Case {
        float colour;
        float caption;
        float dark_end;  // the last row in state 0
    };
    // The caption is black when any component is 130 or more; the dark end takes 100 off each
    // component of 100 or more and keeps smaller ones, so 130 gives 30 (0x1E), 129 gives 29 (0x1D)
    // and 255 gives 155 (0x9B).
    const Case cases[] = {
        {0x000082, kBlack, 0x00001E},  // red 130: black caption
        {0x008200, kBlack, 0x001E00},
        {0x820000, kBlack, 0x1E0000},
        {0x818181, kWhite, 0x1D1D1D},  // 129 everywhere: white caption
        {0xFF6463, kBlack, 0x9B0063},  // 99 stays 99, 100 shades to 0, 255 to 155
        {0x000000, kWhite, 0x000000},
    };
    for (const auto& c : cases) {
        fill_screen(kBackground);
        draw_colour_button(50, 60, 0, "A", c.colour);
        SCOPED_TRACE(testing::Message() << std::hex << "colour 0x" << static_cast<int>(c.colour));
        EXPECT_EQ(back_pixel(55, 66), c565(c.caption));
        // Row y + 1 is the button colour itself and row y + 18 the dark end.
        EXPECT_EQ(back_pixel(51, 61), c565(c.colour));
        EXPECT_EQ(back_pixel(51, 78), c565(c.dark_end));
    }
}

TEST_F(ButtonsWindowsTest, ColourButtonWithEmptyCaptionIs12By20) {
    // An empty caption gives 12 + 6 * 0 = 12 columns by 20 rows, and all 240 of those pixels are
    // painted.
    draw_colour_button(50, 60, 0, "", 0xA4A4A4);
    EXPECT_EQ(bounds(painted_pixel_set(c565(kBackground))), (Box{50, 60, 61, 79}));
    EXPECT_EQ(painted_pixel_set(c565(kBackground)).size(), 12u * 20u);
}

// ---------------------------------------------------------------------------
// Grey button
// ---------------------------------------------------------------------------

// "OK" at (100, 50): x2 = 122, y2 = 68.
TEST_F(ButtonsWindowsTest, GreyButtonNormalStateFrameLast) {
    // The width is 10 + 6 * 2 = 22 past x, and the height 18 below y.
    draw_button(100, 50, 0, 0, "OK");
    EXPECT_EQ(bounds(painted_pixel_set(c565(kBackground))), (Box{100, 50, 122, 68}));
    // Outer corners stay unpainted; the frame's inner corners are black.
    for (auto [x, y] : std::vector<Pixel>{{100, 50}, {122, 50}, {100, 68}, {122, 68}})
        EXPECT_EQ(back_pixel(x, y), c565(kBackground)) << x << "," << y;
    // The inner corners and the frame ends next to the outer corners are black because the frame
    // is drawn after the three boxes.
    for (auto [x, y] : std::vector<Pixel>{{101, 51}, {121, 51}, {101, 67}, {121, 67}, {102, 50}, {100, 52},
                                          {122, 66}, {120, 68}})
        EXPECT_EQ(back_pixel(x, y), c565(kBlack)) << x << "," << y;
    EXPECT_EQ(back_pixel(110, 51), c565(kWhite));       // box 1 top
    EXPECT_EQ(back_pixel(121, 60), c565(kGreyDark1));   // box 1 right
    EXPECT_EQ(back_pixel(102, 52), c565(kGreyLight2));  // box 2
    EXPECT_EQ(back_pixel(120, 52), c565(kGreyDark2));
    EXPECT_EQ(back_pixel(103, 53), c565(kGreyFace));  // box 3 and the face
    EXPECT_EQ(back_pixel(115, 60), c565(kGreyFace));
    EXPECT_EQ(back_pixel(105, 56), c565(kBlack));  // caption at (x+5, y+6)
    EXPECT_EQ(back_pixel(111, 56), c565(kBlack));
}

TEST_F(ButtonsWindowsTest, GreyButtonStates0And2DifferOnlyInTheFrameInnerCorners) {
    const auto normal = render_on_background([] { draw_button(100, 50, 0, 0, "OK"); });
    const auto framed_first = render_on_background([] { draw_button(100, 50, 2, 0, "OK"); });
    // In state 2 the frame is drawn first and the boxes cover its four inner corners, so only
    // those pixels change: white on the left, kGreyDark1 on the right.
    EXPECT_EQ(differing(normal, framed_first), (std::vector<Pixel>{{101, 51}, {121, 51}, {101, 67}, {121, 67}}));
    EXPECT_EQ(back_pixel(101, 51), c565(kWhite));
    EXPECT_EQ(back_pixel(121, 51), c565(kGreyDark1));
    EXPECT_EQ(back_pixel(121, 67), c565(kGreyDark1));
    EXPECT_EQ(back_pixel(101, 67), c565(kWhite));
}

TEST_F(ButtonsWindowsTest, GreyButtonHeldDown) {
    draw_button(100, 50, 1, 0, "OK");
    EXPECT_EQ(back_pixel(102, 50), c565(kBlack));  // frame
    EXPECT_EQ(back_pixel(101, 51), c565(kHeldLight));
    EXPECT_EQ(back_pixel(121, 51), c565(kHeldDark));
    EXPECT_EQ(back_pixel(110, 52), c565(kHeldLight));  // box 2 between the dots
    EXPECT_EQ(back_pixel(103, 53), c565(kGreyFace));
    // The dotted outline runs from (x + 2, y + 2) to (x2 - 2, y2 - 2).
    EXPECT_EQ(pixels_of(kDotted), dotted(102, 52, 120, 66));
    // The held caption moves one right and one down, and its state 0 place shows the face.
    EXPECT_EQ(back_pixel(106, 57), c565(kBlack));  // caption at (x+6, y+7)
    EXPECT_EQ(back_pixel(105, 56), c565(kGreyFace));
}

TEST_F(ButtonsWindowsTest, GreyButtonDisabledLooks) {
    draw_button(100, 50, 3, 0, "OK");
    EXPECT_EQ(back_pixel(102, 50), c565(kBackground)) << "no frame";
    EXPECT_EQ(back_pixel(101, 51), c565(kWhite));
    // The greyed caption keeps the state 0 place, and no dots are drawn.
    EXPECT_EQ(pixels_of(kGreyedCaption), (PixelSet{{105, 56}, {111, 56}}));
    EXPECT_TRUE(pixels_of(kDotted).empty());

    fill_screen(kBackground);
    draw_button(100, 50, 4, 0, "OK");
    // State 4 adds a greyed frame on the outer edge and the same dotted outline as state 1.
    EXPECT_EQ(back_pixel(102, 50), c565(kGreyedFrame));
    EXPECT_EQ(back_pixel(100, 60), c565(kGreyedFrame));
    EXPECT_EQ(back_pixel(101, 51), c565(kWhite)) << "boxes cover the frame's corner pixels";
    EXPECT_EQ(pixels_of(kDotted), dotted(102, 52, 120, 66));
    EXPECT_EQ(pixels_of(kGreyedCaption), (PixelSet{{105, 56}, {111, 56}}));
}

TEST_F(ButtonsWindowsTest, GreyButtonOtherStatesShowTheImageSlot) {
    // Slot 5: a 4 x 3 red picture; slot 4: a 2 x 2 blue one; slot 6 stays empty.
    fill_screen(kBackground);
    fill_rectangle(0, 0, 4, 3, 0x0000FF);
    capture_screen_area(5, 0, 0, 4, 3);
    fill_rectangle(0, 0, 2, 2, 0xFF0000);
    capture_screen_area(4, 0, 0, 2, 2);

    // Only the slot picture differs from the empty face; it lands at (x + 3, y + 3) at its
    // captured size, 4 x 3 for slot 5 and 2 x 2 for slot 4.
    const auto empty_face = render_on_background([] { draw_button(100, 50, 6, 0, "OK"); });
    const auto image_5 = render_on_background([] { draw_button(100, 50, 5, 0, "OK"); });
    // 4.5 is not state 4, the disabled look; it shows slot 4's picture.
    const auto image_4 = render_on_background([] { draw_button(100, 50, 4.5f, 0, "OK"); });

    std::vector<Pixel> red_block, blue_block;
    for (int y = 53; y < 56; ++y)
        for (int x = 103; x < 107; ++x) red_block.emplace_back(x, y);
    for (int y = 53; y < 55; ++y)
        for (int x = 103; x < 105; ++x) blue_block.emplace_back(x, y);
    EXPECT_EQ(differing(empty_face, image_5), red_block);
    EXPECT_EQ(differing(empty_face, image_4), blue_block);

    // The empty face is the framed raised button without a caption.
    const auto framed = render_on_background([] { draw_button(100, 50, 2, 0, "OK"); });
    // The empty image face equals state 2 without its two caption pixels.
    EXPECT_EQ(differing(framed, empty_face), (std::vector<Pixel>{{105, 56}, {111, 56}}));

    // Numbers naming no slot get the same plain face and end normally.
    for (float state : {-1.0f, -70000.0f, 65536.0f, 1e9f}) {
        const auto face = render_on_background([state] { draw_button(100, 50, state, 0, "OK"); });
        EXPECT_EQ(face, empty_face) << "state " << state;
    }
}

TEST_F(ButtonsWindowsTest, GreyButtonUprightTakesCaptionDown) {
    // Any nonzero vertical argument turns the button, whether 1, 90 or -1.
    for (float vertical : {1.0f, 90.0f, -1.0f}) {
        fill_screen(kBackground);
        draw_button(100, 50, 0, vertical, "OK");
        SCOPED_TRACE(testing::Message() << "vertical " << vertical);
        // x2 = x + 16, y2 = y + 10 + 8L.
        EXPECT_EQ(bounds(painted_pixel_set(c565(kBackground))), (Box{100, 50, 116, 76}));
        // Turned probe glyphs at (x+5, y+6), one every six rows.
        EXPECT_EQ(back_pixel(111, 56), c565(kBlack));
        EXPECT_EQ(back_pixel(111, 62), c565(kBlack));
        // The unturned caption position stays face grey.
        EXPECT_EQ(back_pixel(105, 56), c565(kGreyFace));
    }
    // An empty caption: x2 = x + 10 upright on its side, y2 = y + 10 turned.
    fill_screen(kBackground);
    draw_button(100, 50, 0, 0, "");
    EXPECT_EQ(bounds(painted_pixel_set(c565(kBackground))), (Box{100, 50, 110, 68}));
    fill_screen(kBackground);
    draw_button(100, 50, 0, 1, "");
    EXPECT_EQ(bounds(painted_pixel_set(c565(kBackground))), (Box{100, 50, 116, 60}));
}

TEST_F(ButtonsWindowsTest, PortraitButtonIsTheUprightButtonAt319MinusY) {
    for (float state : {0.0f, 1.0f, 4.0f}) {
        // Portrait (30, 40) maps to x = 319 - 40 = 279 and y = 30 with a 90 turn; states 0, 1 and
        // 4 give identical frames.
        const auto portrait = render_on_background([state] { draw_button_portrait(30, 40, state, "OK"); });
        const auto upright = render_on_background([state] { draw_button(279, 30, state, 90, "OK"); });
        EXPECT_EQ(portrait, upright) << "state " << state;
    }
}

// ---------------------------------------------------------------------------
// Gradient window
// ---------------------------------------------------------------------------

TEST_F(ButtonsWindowsTest, GradientWindowWithTitleBar) {
    // Both trailing 0s ask for the default bar colours, and the drawing fills exactly the given
    // corners, inclusive.
    draw_gradient_window(59, 119, 270, 237, 0, "Hi", kWhite, 0, 0);
    EXPECT_EQ(bounds(painted_pixel_set(c565(kBackground))), (Box{59, 119, 270, 237}));
    // Outer outline.
    for (auto [x, y] : std::vector<Pixel>{{59, 119}, {270, 119}, {270, 237}, {59, 237}, {59, 180}})
        EXPECT_EQ(back_pixel(x, y), c565(kBlack)) << x << "," << y;
    // Bar rows 120 to 132 from x = 60 to 269, default colours top to bottom.
    EXPECT_EQ(back_pixel(60, 120), c565(kBar1));
    EXPECT_EQ(back_pixel(269, 120), c565(kBar1));
    EXPECT_EQ(back_pixel(60, 132), c565(kBar2));
    EXPECT_EQ(back_pixel(269, 132), c565(kBar2));
    // Body outline (62, 132) to (267, 234).
    for (auto [x, y] : std::vector<Pixel>{{62, 132}, {267, 132}, {267, 234}, {62, 234}, {62, 200}, {150, 234}})
        EXPECT_EQ(back_pixel(x, y), c565(kBlack)) << x << "," << y;
    // The two bevels below the bar: light left, dark right and bottom.
    EXPECT_EQ(back_pixel(60, 200), c565(kBar1));
    EXPECT_EQ(back_pixel(61, 200), c565(kBar1));
    EXPECT_EQ(back_pixel(269, 200), c565(kBar2));
    EXPECT_EQ(back_pixel(268, 200), c565(kBar2));
    EXPECT_EQ(back_pixel(150, 236), c565(kBar2));
    EXPECT_EQ(back_pixel(150, 200), c565(kWhite));
    // White title at (62, 123).
    EXPECT_EQ(back_pixel(62, 123), c565(kWhite));
    EXPECT_EQ(back_pixel(68, 123), c565(kWhite));
}

TEST_F(ButtonsWindowsTest, GradientWindowBarColoursDefaultOnlyWhenZero) {
    // Only a 0 argument falls back: a nonzero second bar colour replaces kBar2 on the bar's last
    // row and on the right bevel while kBar1 stays on top.
    draw_gradient_window(59, 119, 270, 237, 0, "Hi", kWhite, 0, 0xFFA500);
    EXPECT_EQ(back_pixel(60, 120), c565(kBar1));
    EXPECT_EQ(back_pixel(60, 132), c565(0xFFA500));
    EXPECT_EQ(back_pixel(269, 200), c565(0xFFA500));

    fill_screen(kBackground);
    // A nonzero first bar colour replaces the top row in the same way.
    draw_gradient_window(59, 119, 270, 237, 0, "Hi", kWhite, 0x0000FF, 0);
    EXPECT_EQ(back_pixel(60, 120), c565(0x0000FF));
    EXPECT_EQ(back_pixel(60, 132), c565(kBar2));
}

TEST_F(ButtonsWindowsTest, GradientWindowTurnedBarRunsDownTheRightSide) {
    // Orientation 90 moves the bar into a ten-column strip inside the right edge, one colour along
    // its whole length, with kBar2 at x = 118 just outside it.
    draw_gradient_window(20, 30, 120, 200, 90, "Hi", kWhite, 0, 0);
    // Ten columns x = 117 down to 108 from y 31 to 199, all in bar colour 1.
    for (int x = 108; x <= 117; ++x) {
        EXPECT_EQ(back_pixel(x, 31), c565(kBar1)) << x;
        EXPECT_EQ(back_pixel(x, 199), c565(kBar1)) << x;
        EXPECT_EQ(back_pixel(x, 100), c565(kBar1)) << x;
    }
    EXPECT_EQ(back_pixel(118, 100), c565(kBar2));  // inner bevel's right edge
    // Body outline (23, 33) to (107, 197).
    for (auto [x, y] : std::vector<Pixel>{{23, 33}, {107, 33}, {107, 197}, {23, 197}, {107, 100}})
        EXPECT_EQ(back_pixel(x, y), c565(kBlack)) << x << "," << y;
    // Title turned at (110, 34) with its shadow one left and one down.
    EXPECT_EQ(back_pixel(116, 34), c565(kWhite));
    EXPECT_EQ(back_pixel(115, 35), c565(kBlack));
    EXPECT_EQ(back_pixel(116, 40), c565(kWhite));
}

TEST_F(ButtonsWindowsTest, GradientWindowWithoutTitleHasNoBar) {
    for (float orientation : {0.0f, 90.0f}) {
        fill_screen(kBackground);
        // With no title no bar is drawn, so the body outline widens to (x1 + 3, y1 + 3)-(x2 - 3,
        // y2 - 3) in either orientation and the inside is white.
        draw_gradient_window(20, 30, 120, 200, orientation, "", kWhite, 0, 0);
        SCOPED_TRACE(testing::Message() << "orientation " << orientation);
        for (auto [x, y] : std::vector<Pixel>{{23, 33}, {117, 33}, {117, 197}, {23, 197}})
            EXPECT_EQ(back_pixel(x, y), c565(kBlack)) << x << "," << y;
        for (int x = 24; x <= 116; ++x) {
            EXPECT_EQ(back_pixel(x, 40), c565(kWhite)) << x;
            EXPECT_EQ(back_pixel(x, 100), c565(kWhite)) << x;
        }
    }
}

TEST_F(ButtonsWindowsTest, PortraitWindowMapsCornersAndTurns) {
    // Portrait corners (10, 20)-(100, 200) become (319 - 200, 10)-(319 - 20, 100), that is (119,
    // 10)-(299, 100), turned by 90.
    const auto portrait = render_on_background([] { draw_gradient_window_portrait(10, 20, 100, 200, "Hi", kWhite, 0, 0); });
    const auto landscape = render_on_background([] { draw_gradient_window(119, 10, 299, 100, 90, "Hi", kWhite, 0, 0); });
    EXPECT_EQ(portrait, landscape);
}

// ---------------------------------------------------------------------------
// Every look with the real font
// ---------------------------------------------------------------------------

TEST_F(ButtonsWindowsTest, GoldenAllLooks) {
    // The real font replaces the probe font here, so only the golden checks these captions.
    load_bitmap_font();
    fill_screen(kBackground);
    fill_rectangle(0, 0, kScreenWidth, kScreenHeight, 0x808080);  // 128, 128, 128
    // An image face for the grey button's state 7.
    fill_rectangle(0, 0, 9, 9, 0x0000FF);
    fill_rectangle(2, 2, 5, 5, 0xFFFFFF);
    capture_screen_area(7, 0, 0, 9, 9);
    fill_rectangle(0, 0, 9, 9, 0x808080);

    draw_text_box("4700", 4, 5, 8, kWhite);
    draw_text_box("too long for it", 70, 5, 5, 0xC0FFFF);
    draw_colour_button(4, 20, 0, "Red", 0x0000D5);
    draw_colour_button(40, 20, 1, "Red", 0x0000D5);
    draw_colour_button(76, 20, 3, "Red", 0x0000D5);
    draw_colour_button(112, 20, 0, "0", 0x000000);
    draw_colour_button(130, 20, 1, "9", 0xFFFFFF);
    draw_colour_button(148, 20, 0, "G", 0x3296C8);
    // States 0 to 4 side by side, 36 pixels apart starting at x = 4.
    for (int state = 0; state <= 4; ++state)
        draw_button(4 + static_cast<float>(state) * 36, 44, static_cast<float>(state), 0, "Key");
    draw_button(184, 44, 7, 0, "Key");
    draw_button(220, 5, 0, 90, "Up");
    draw_button(240, 5, 1, 90, "Up");
    draw_button_portrait(10, 50, 0, "Port");
    draw_gradient_window(4, 68, 150, 150, 0, "Color to Ohm", 0xE0E0E0, 0, 0);
    draw_gradient_window(156, 68, 270, 150, 0, "Custom", 0xFFFFFF, 0x00A000, 0x300080);
    draw_gradient_window(4, 156, 100, 236, 0, "", 0xE0E0E0, 0, 0);
    draw_gradient_window(106, 156, 200, 236, 90, "Turned", 0xE0E0E0, 0, 0);
    draw_gradient_window(206, 156, 270, 236, 90, "", 0xE0E0E0, 0, 0);
    draw_gradient_window_portrait(68, 3, 236, 43, "Port", 0xE0E0E0, 0, 0);
    // A change to any look above fails here and names the first wrong pixel.
    EXPECT_TRUE(matches_golden(back_buffer_copy(), "buttons_windows_all"));
}

}  // namespace
