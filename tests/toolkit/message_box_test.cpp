// The landscape and turned message boxes driven through the headless backend
// with scripted stylus taps: layout, hit tests, results and looks.
#include <string>
#include <vector>

#include "support.h"
#include "toolkit.h"

namespace {

constexpr uint32_t kBackdrop = 0x7850A0;    // R 160, G 80, B 120
constexpr uint32_t kButtonFrameUp = 0x686868;
constexpr uint32_t kInfoFill = 0x9B9B9B;
constexpr uint32_t kTextBlue = 0xFF0000;    // R 0, G 0, B 255
constexpr int kCap = 40;

TextArray texts(const std::vector<std::string>& items) {
    TextArray out;
    out.size_to(static_cast<float>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) out(static_cast<float>(i)) = PlatformString(items[i]);
    return out;
}

const std::vector<std::string> kEightLines = {
    "Quorvel v.1.0.2",        "Resistor colour code",     "calculator",
    "",                       "Toolkit Tolmek",           "  Tap the bands, pick a colour",
    "or type a value.",       "See the project page.",
};

class MessageBox : public ::testing::Test {
protected:
    void SetUp() override {
        prepare_toolkit_for_test();
        fill_rectangle(0, 0, 320, 240, kBackdrop);
        fill_rectangle(0, 0, 320, 30, 0x204060);
        draw_text("Main screen", 10, 10, 6, 8, 0, 0, 0, 0, 0xFFFFFF);
        save_screen_backdrop();
        headless_set_frame_cap(kCap);
    }

    // The box's result, or -1 when the frame cap ended it.
    static float run_landscape(const std::vector<std::string>& lines, const std::vector<std::string>& buttons,
                               float text_colour = 0) {
        float result = -1;
        int end = run_until_end([&] {
            result = run_message_box(texts(lines), texts(buttons), "Information", 0, kInfoFill, text_colour);
        });
        if (end != -1) {
            EXPECT_EQ(end, kHeadlessFrameCapCode);
            return -1;
        }
        return result;
    }

    static float run_portrait(const std::vector<std::string>& lines, const std::vector<std::string>& buttons,
                              float orientation = 90) {
        float result = -1;
        int end = run_until_end([&] {
            result = run_message_box_portrait(texts(lines), texts(buttons), "Turned", orientation, kInfoFill);
        });
        if (end != -1) {
            EXPECT_EQ(end, kHeadlessFrameCapCode);
            return -1;
        }
        return result;
    }
};

uint16_t last_pixel(int x, int y) { return frame_pixel(headless_frame(-1), x, y); }

// Leftmost column in rows y..y+7 holding the colour, or -1.
int leftmost_ink(const std::vector<uint16_t>& frame, int y, uint16_t colour) {
    for (int x = 0; x < kScreenWidth; ++x)
        for (int r = y; r < y + 8; ++r)
            if (frame_pixel(frame, x, r) == colour) return x;
    return -1;
}

int rightmost_ink(const std::vector<uint16_t>& frame, int y, uint16_t colour) {
    for (int x = kScreenWidth - 1; x >= 0; --x)
        for (int r = y; r < y + 8; ++r)
            if (frame_pixel(frame, x, r) == colour) return x;
    return -1;
}

void expect_stylus_cleared() {
    EXPECT_EQ(stylus.x, 0);
    EXPECT_EQ(stylus.y, 0);
    EXPECT_EQ(stylus.portrait_x, 0);
    EXPECT_EQ(stylus.portrait_y, 0);
    EXPECT_EQ(stylus.pressed, 0);
    EXPECT_EQ(stylus.released, 0);
    EXPECT_EQ(stylus.held, 0);
    EXPECT_EQ(stylus.previous_button, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Landscape box
// ---------------------------------------------------------------------------

TEST_F(MessageBox, CalculatorBoxGeometryAndOkButton) {
    // Bottom-right pixel of the "OK" button, released in frame 2.
    script_tap(0, 171, 184);
    EXPECT_EQ(run_landscape(kEightLines, {"OK"}), 0);
    EXPECT_EQ(headless_frame_count(), 3);
    expect_stylus_cleared();

    // Longest line 30 characters: window 202 wide from x 59; 8 lines: y 50 to 190.
    const std::vector<uint16_t> frame = headless_frame(0);
    EXPECT_EQ(frame_pixel(frame, 59, 50), rgb565(0));
    EXPECT_EQ(frame_pixel(frame, 261, 190), rgb565(0));
    EXPECT_EQ(frame_pixel(frame, 58, 50), rgb565(kBackdrop));
    EXPECT_EQ(frame_pixel(frame, 59, 191), rgb565(kBackdrop));
    EXPECT_EQ(frame_pixel(frame, 262, 190), rgb565(kBackdrop));
    // "OK": 24 x 20 from (148, 165).
    EXPECT_EQ(frame_pixel(frame, 148, 165), rgb565(kButtonFrameUp));
    EXPECT_EQ(frame_pixel(frame, 171, 184), rgb565(kButtonFrameUp));
    EXPECT_NE(frame_pixel(frame, 147, 165), rgb565(kButtonFrameUp));
    EXPECT_NE(frame_pixel(frame, 172, 184), rgb565(kButtonFrameUp));
    EXPECT_NE(frame_pixel(frame, 148, 185), rgb565(kButtonFrameUp));
    // Held in frame 1 (black frame), up again once released.
    EXPECT_EQ(frame_pixel(headless_frame(1), 148, 165), rgb565(0));

    ASSERT_EQ(message_box_buttons.count(), 1);
    const Control& ok = message_box_buttons(0);
    EXPECT_EQ(ok.caption.bytes, "OK");
    EXPECT_EQ(ok.x, 148);
    EXPECT_EQ(ok.w, 24);
    EXPECT_EQ(ok.right, 172);
    EXPECT_EQ(ok.y, 0);
    EXPECT_EQ(ok.h, 20);
    EXPECT_EQ(ok.state, 0);
}

TEST_F(MessageBox, LinesAreTrimmedAndCentredInTheLongestLength) {
    const uint16_t blue = rgb565(kTextBlue);
    script_tap(0, 160, 150);  // the "OK" button: 3 lines give y 75 to 165, row at 140
    EXPECT_EQ(run_landscape({"ABCDEFGHIJ", "   ABCD", "  ABCDEFGHIJ"}, {"OK"}, kTextBlue), 0);
    // L = 12 (leading blanks count): window 94 wide from x 113, lines from y 75 + 20.
    const std::vector<uint16_t> frame = headless_frame(0);
    EXPECT_EQ(frame_pixel(frame, 113, 75), rgb565(0));
    const int a0 = leftmost_ink(frame, 95, blue);
    const int a1 = leftmost_ink(frame, 105, blue);
    const int a2 = leftmost_ink(frame, 115, blue);
    ASSERT_GE(a0, 0);
    // 10 letters in 12: 2 blanks before; 4 in 12: 5 blanks; the third line
    // loses its 2 leading blanks and is centred like the first.
    EXPECT_EQ(a1 - a0, 18);
    EXPECT_EQ(a2, a0);
    EXPECT_GE(a0, 113 + 5 + 12);
    EXPECT_LT(a0, 113 + 5 + 18);
}

TEST_F(MessageBox, NoLinesGiveTheSmallestWindow) {
    script_tap(0, 150, 130);
    EXPECT_EQ(run_landscape({}, {"OK"}), 0);
    // 22 x 60 centred: (149, 90) to (171, 150); the wider button row reaches past it.
    const std::vector<uint16_t> frame = headless_frame(0);
    EXPECT_EQ(frame_pixel(frame, 149, 90), rgb565(0));
    EXPECT_EQ(frame_pixel(frame, 171, 150), rgb565(0));
    EXPECT_EQ(frame_pixel(frame, 148, 100), rgb565(kBackdrop));
    EXPECT_EQ(frame_pixel(frame, 149, 89), rgb565(kBackdrop));
    EXPECT_EQ(frame_pixel(frame, 148, 125), rgb565(kButtonFrameUp));
    EXPECT_EQ(frame_pixel(frame, 171, 144), rgb565(kButtonFrameUp));
}

TEST_F(MessageBox, TooLongALineFillsTheScreenWidth) {
    const uint16_t blue = rgb565(kTextBlue);
    script_tap(0, 160, 135);
    EXPECT_EQ(run_landscape({std::string(60, 'W')}, {"OK"}, kTextBlue), 0);
    // One line: y 85 to 155; x1 = 0, and the text runs on to the screen's edge.
    const std::vector<uint16_t> frame = headless_frame(0);
    EXPECT_EQ(frame_pixel(frame, 0, 85), rgb565(0));
    EXPECT_EQ(frame_pixel(frame, 319, 84), rgb565(kBackdrop));
    const int left = leftmost_ink(frame, 105, blue);
    EXPECT_GE(left, 11);
    EXPECT_LT(left, 17);
    EXPECT_GE(rightmost_ink(frame, 105, blue), 314);
}

TEST_F(MessageBox, OddLeftoverKeepsHalfPixelPositions) {
    // Buttons 18 and 24 wide, 5 apart: R = 47, first x = 273 / 2 = 136.5.
    // One line: window y 85 to 155, button row at y 130.
    script_tap(0, 156, 135);   // the gap between the buttons
    script_tap(4, 159, 135);   // the truncated left edge of the second
    EXPECT_EQ(run_landscape({"Half"}, {"A", "BB"}), 1);
    EXPECT_EQ(headless_frame_count(), 7);
    EXPECT_EQ(message_box_buttons(0).x, 136.5f);
    EXPECT_EQ(message_box_buttons(0).right, 154.5f);
    EXPECT_EQ(message_box_buttons(1).x, 159.5f);
    EXPECT_EQ(message_box_buttons(1).right, 183.5f);

    const std::vector<uint16_t> frame = headless_frame(0);
    EXPECT_EQ(frame_pixel(frame, 136, 130), rgb565(kButtonFrameUp));
    EXPECT_NE(frame_pixel(frame, 135, 130), rgb565(kButtonFrameUp));
    EXPECT_EQ(frame_pixel(frame, 153, 130), rgb565(kButtonFrameUp));
    EXPECT_NE(frame_pixel(frame, 154, 130), rgb565(kButtonFrameUp));
    EXPECT_EQ(frame_pixel(frame, 159, 130), rgb565(kButtonFrameUp));
    EXPECT_NE(frame_pixel(frame, 158, 130), rgb565(kButtonFrameUp));
}

TEST_F(MessageBox, NothingIsChosenWithoutAPressAndReleaseOnAButton) {
    // "OK" of a one-line box: (148, 130) to (171, 149).
    struct Case {
        const char* what;
        float previous_button;
        std::vector<std::vector<float>> script;  // {frame, x, y, down}
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {"no buttons", 0, {{0, 150, 135, 1}, {2, 150, 135, 0}, {5, 160, 120, 1}, {7, 160, 120, 0}}, {}},
        {"stylus already down", 1, {{0, 150, 135, 1}, {3, 150, 135, 0}}, {"OK"}},
        {"slide onto the button", 0, {{0, 100, 135, 1}, {2, 150, 135, 1}, {4, 150, 135, 0}}, {"OK"}},
        {"slide off the button", 0, {{0, 150, 135, 1}, {2, 100, 135, 1}, {4, 100, 135, 0}}, {"OK"}},
    };
    for (const Case& c : cases) {
        SetUp();
        stylus.previous_button = c.previous_button;
        for (const auto& s : c.script) headless_stylus(static_cast<int>(s[0]), s[1], s[2], s[3] == 1);
        EXPECT_EQ(run_landscape({"Nothing"}, c.buttons), -1) << c.what;
        EXPECT_EQ(message_box_buttons.count(), static_cast<int>(c.buttons.size())) << c.what;
        if (!c.buttons.empty()) {
            EXPECT_EQ(message_box_buttons(0).state, 0) << c.what;
            EXPECT_EQ(last_pixel(148, 130), rgb565(kButtonFrameUp)) << c.what;
        }
    }
}

TEST_F(MessageBox, LandscapeLookMatchesGolden) {
    script_tap(1, 160, 175);
    EXPECT_EQ(run_landscape(kEightLines, {"OK"}), 0);
    EXPECT_TRUE(matches_golden(headless_frame(0), "message_box_landscape"));
}

// ---------------------------------------------------------------------------
// Turned box
// ---------------------------------------------------------------------------

TEST_F(MessageBox, PortraitOverlapGoesToTheLowerIndex) {
    // Two 8-character captions: R = 121, s = 59; tops 54 and 127; hit boxes
    // 74 long, so portrait x 127 lies in both. Two lines: q 120 to 200, boxes
    // across portrait y 171 to 188, that is landscape x 131 to 148.
    const std::vector<std::string> buttons = {"ABCDEFGH", "IJKLMNOP"};
    script_tap(1, 139, 127);  // the first poll follows the first frame
    EXPECT_EQ(run_portrait({"one", "two"}, buttons), 0);
    EXPECT_EQ(headless_frame_count(), 3);
    expect_stylus_cleared();
    ASSERT_EQ(portrait_buttons.count(), 2);
    EXPECT_EQ(portrait_buttons(0).top, 54);
    EXPECT_EQ(portrait_buttons(0).bottom, 112);
    EXPECT_EQ(portrait_buttons(1).top, 127);
    EXPECT_EQ(portrait_buttons(1).bottom, 185);
    // The chosen button stays held until the next call; the other was held too.
    EXPECT_EQ(portrait_buttons(0).state, 1);
    EXPECT_EQ(portrait_buttons(1).state, 1);

    SetUp();
    script_tap(1, 139, 128);
    EXPECT_EQ(run_portrait({"one", "two"}, buttons), 1);
    EXPECT_EQ(portrait_buttons(0).state, 0);

    SetUp();
    script_tap(1, 130, 128);  // portrait y 189: past the boxes' depth
    EXPECT_EQ(run_portrait({"one", "two"}, buttons), -1);
}

TEST_F(MessageBox, PortraitWindowWithoutLinesAndStylusAlreadyDown) {
    // No lines: 10 across from 114.5, 60 along from 130: landscape (130, 114) to (190, 124).
    stylus.previous_button = 1;
    headless_stylus(0, 150, 115, true);
    headless_stylus(3, 150, 115, false);
    // One "OK" button: R = 22, top 103.5, box from portrait (103.5, 161): landscape x 141..158.
    script_tap(6, 150, 110);
    EXPECT_EQ(run_portrait({}, {"OK"}, 0), 0);
    EXPECT_EQ(headless_frame_count(), 8);
    const std::vector<uint16_t> frame = headless_frame(0);
    EXPECT_EQ(frame_pixel(frame, 130, 114), rgb565(0));
    EXPECT_EQ(frame_pixel(frame, 190, 124), rgb565(0));
    EXPECT_EQ(frame_pixel(frame, 129, 118), rgb565(kBackdrop));
    EXPECT_EQ(frame_pixel(frame, 191, 118), rgb565(kBackdrop));
}

TEST_F(MessageBox, PortraitLookMatchesGolden) {
    script_tap(1, 139, 100);
    EXPECT_EQ(run_portrait({"A turned box", "with two lines"}, {"Yes", "No"}), 0);
    EXPECT_TRUE(matches_golden(headless_frame(0), "message_box_portrait"));
}
