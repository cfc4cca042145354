#include "support.h"
#include "toolkit.h"

namespace {

// Button centres: "   OK   " covers (70, 150)..(129, 169), "ANNULLA " (170, 150)..(229, 169).
constexpr float kOkX = 100, kCancelX = 200, kButtonY = 160;

class ColourSelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepare_toolkit_for_test();
        headless_set_frame_cap(2000);
    }

    float run(float initial) {
        float result = -1;
        const int end = run_until_end([&] { result = run_colour_selector(initial); });
        EXPECT_EQ(end, -1) << "the selector did not return";
        return result;
    }

    // Stylus down at (x, y) in `frame` and held still for two more frames,
    // then moved to each further x, one per frame, held still once more and
    // lifted. The drag only starts in the first frame the stylus is held, so
    // motion before that is not the slider's; the still frames keep the
    // sums independent of that.
    static int drag(int frame, float x, float y, std::initializer_list<float> xs) {
        for (int i = 0; i < 3; ++i) headless_stylus(frame + i, x, y, true);
        int f = frame + 3;
        float last = x;
        for (float nx : xs) {
            headless_stylus(f++, nx, y, true);
            last = nx;
        }
        headless_stylus(f++, last, y, true);
        headless_stylus(f, last, y, false);
        return f + 2;
    }
};

TEST_F(ColourSelectorTest, ConfirmWithoutChangesDropsBitsAbove24) {
    script_tap(3, kOkX, kButtonY);
    EXPECT_EQ(run(0x03FAFA00), 0xFAFA00);
}

TEST_F(ColourSelectorTest, CancelReturnsTheInitialColourAsPassed) {
    script_tap(3, kCancelX, kButtonY);
    EXPECT_EQ(run(0x03FAFA00), static_cast<float>(0x03FAFA00));
}

TEST_F(ColourSelectorTest, EveryStepOfADragCountsOnce) {
    // Stylus x in frame slots 3 (the press on the red handle) to 7, lifted in
    // 8. The drag starts in the first held frame (4), so the step into that
    // frame is not the slider's; every later 10-pixel step moves red by 10.
    struct Case {
        const char* what;
        float xs[5];
    };
    const Case cases[] = {
        {"held still once, then moving", {140, 140, 150, 160, 170}},
        {"moving from the press on", {140, 150, 160, 170, 180}},
    };
    for (const Case& c : cases) {
        prepare_toolkit_for_test();
        headless_set_frame_cap(2000);
        for (int i = 0; i < 5; ++i) headless_stylus(3 + i, c.xs[i], 60, true);
        headless_stylus(8, c.xs[4], 60, false);
        script_tap(10, kOkX, kButtonY);
        EXPECT_EQ(run(0x808080), static_cast<float>(0x808080 + 30)) << c.what;
    }
}

TEST_F(ColourSelectorTest, InitialColourSetsTheSliders) {
    script_tap(3, kCancelX, kButtonY);
    run(0xFAFAFF);
    EXPECT_EQ(selector_controls(0).value, 255);
    EXPECT_EQ(selector_controls(1).value, 250);
    EXPECT_EQ(selector_controls(2).value, 250);
}

TEST_F(ColourSelectorTest, DragFollowsRelativeMotionAndClamps) {
    struct Case {
        float handle_y;  // a row of the handle to press on
        std::initializer_list<float> moves;
        uint32_t expected;
    };
    // Initial colour: red 128, green 128, blue 128; handles at x 138..149.
    const Case cases[] = {
        {60, {150, 160}, 0x808080 + 20},            // red +20 in two steps
        {60, {0}, 0x808000},                        // red far left: 0
        {60, {319}, 0x8080FF},                      // red far right: 255
        {90, {100, 319, 319}, 0x80FF80},            // green: -40, then +219 to 255
        {120, {150, 0, 200}, 0xC88080},             // blue: +10, -150 to 0, +200
    };
    for (const Case& c : cases) {
        prepare_toolkit_for_test();
        headless_set_frame_cap(2000);
        const int next = drag(3, 140, c.handle_y, c.moves);
        script_tap(next, kOkX, kButtonY);
        EXPECT_EQ(run(0x808080), static_cast<float>(c.expected)) << "row at y " << c.handle_y;
    }
}

TEST_F(ColourSelectorTest, HandleHitBoxReachesOnePixelPastItsDrawing) {
    // Red handle at value 100: drawn (110, 50)..(120, 68), hit (110, 50)..(121, 69).
    struct Case {
        float x, y;
        bool hit;
    };
    const Case cases[] = {
        {110, 50, true}, {121, 69, true}, {121, 50, true}, {109, 60, false},
        {122, 60, false}, {115, 49, false}, {115, 70, false},
    };
    for (const Case& c : cases) {
        prepare_toolkit_for_test();
        headless_set_frame_cap(2000);
        const int next = drag(3, c.x, c.y, {c.x + 5});
        script_tap(next, kOkX, kButtonY);
        EXPECT_EQ(run(100), c.hit ? 105 : 100) << c.x << "," << c.y;
    }
}

TEST_F(ColourSelectorTest, SlidingOffAButtonKeepsTheDialogOpen) {
    headless_stylus(3, kOkX, kButtonY, true);
    headless_stylus(5, 10, 10, true);
    headless_stylus(7, 10, 10, false);
    script_tap(12, kCancelX, kButtonY);
    EXPECT_EQ(run(0x123456), 0x123456);
    // The frame after the lift shows the button up again, like the first frame.
    EXPECT_TRUE(headless_frame(8) == headless_frame(0));
    EXPECT_FALSE(headless_frame(4) == headless_frame(0)) << "the held button looks pressed";
}

TEST_F(ColourSelectorTest, ReleaseOnAButtonThatWasNotPressedDoesNothing) {
    // Down on the empty window, slid onto "   OK   " and lifted there: OK was
    // never pressed, so only the later cancel ends the dialog, with the
    // initial colour as passed (confirming would drop the bits above 24).
    headless_stylus(3, 60, 140, true);
    headless_stylus(5, kOkX, kButtonY, true);
    headless_stylus(7, kOkX, kButtonY, false);
    script_tap(12, kCancelX, kButtonY);
    EXPECT_EQ(run(0x03FAFA00), static_cast<float>(0x03FAFA00));
}

TEST_F(ColourSelectorTest, PressOnNothingChangesNothing) {
    const int next = drag(3, 60, 140, {200});
    script_tap(next, kOkX, kButtonY);
    EXPECT_EQ(run(0x405060), 0x405060);
    EXPECT_EQ(selector_controls(0).value, 0x60);
}

TEST_F(ColourSelectorTest, PointerHiddenOnlyWhileDragging) {
    // Stopped mid-drag by the frame cap: the pointer is hidden.
    headless_stylus(3, 140, 60, true);
    headless_set_frame_cap(8);
    EXPECT_EQ(run_until_end([] { run_colour_selector(0x808080); }), kHeadlessFrameCapCode);
    EXPECT_EQ(pointer_visible(), 0);

    // Once the stylus is up it is switched back on in every frame.
    prepare_toolkit_for_test();
    headless_stylus(3, 140, 60, true);
    headless_stylus(6, 140, 60, false);
    headless_set_frame_cap(10);
    EXPECT_EQ(run_until_end([] { run_colour_selector(0x808080); }), kHeadlessFrameCapCode);
    EXPECT_EQ(pointer_visible(), 1);
}

TEST_F(ColourSelectorTest, GoldenWhileDraggingGreen) {
    fill_rectangle(0, 0, 320, 240, 0x206040);
    save_screen_backdrop();
    // Green starts at 140: its handle covers x 150..161.
    headless_stylus(3, 155, 90, true);
    headless_stylus(5, 155, 90, true);
    headless_stylus(6, 115, 90, true);
    headless_set_frame_cap(8);
    EXPECT_EQ(run_until_end([] { run_colour_selector(0x3C8CDC); }), kHeadlessFrameCapCode);
    // Frame 6 polls the move; frame 7 shows green moved from 140 to 100,
    // its handle held down.
    EXPECT_TRUE(matches_golden(headless_frame(7), "colour_selector_drag"));
}

}  // namespace
