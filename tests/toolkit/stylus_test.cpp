// Stylus edges, the hit-test conventions, the busy waits and the backdrop.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "headless.h"
#include "toolkit.h"

namespace {

constexpr double frame_ms = 1000.0 / 60.0;

class Stylus : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        error_registers() = ErrorRegisters{};
        stylus = StylusState{};
        stylus_raw_x = stylus_raw_y = stylus_button1 = stylus_button2 = 0;
    }
};

struct Edges {
    float pressed, released, held;
};

void expect_edges(const Edges& expected, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(stylus.pressed, expected.pressed);
    EXPECT_EQ(stylus.released, expected.released);
    EXPECT_EQ(stylus.held, expected.held);
}

// One pass of a frame loop: poll, then present.
void poll_and_present() {
    poll_stylus();
    show_frame();
}

TEST_F(Stylus, EdgesAcrossSeveralPolls) {
    // Already touching at the first poll, held for three polls, lifted at frame 3.
    headless_stylus(0, 30, 40, true);
    headless_stylus(3, 30, 40, false);
    const Edges expected[] = {{1, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}};
    for (int frame = 0; frame < 6; ++frame) {
        poll_stylus();
        expect_edges(expected[frame], "frame " + std::to_string(frame));
        show_frame();
    }
    EXPECT_EQ(stylus.previous_button, 0);
}

TEST_F(Stylus, PollFillsPositionsAndRawGlobals) {
    headless_stylus(0, 30, 40, true);
    poll_stylus();
    EXPECT_EQ(stylus.x, 30);
    EXPECT_EQ(stylus.y, 40);
    EXPECT_EQ(stylus.portrait_x, 40);
    EXPECT_EQ(stylus.portrait_y, 289);
    EXPECT_EQ(stylus_raw_x, 30);
    EXPECT_EQ(stylus_raw_y, 40);
    EXPECT_EQ(stylus_button1, 1);
    EXPECT_EQ(stylus_button2, 0);
    EXPECT_EQ(stylus.previous_button, 1);
}

TEST_F(Stylus, TouchBetweenTwoPollsIsNotSeen) {
    headless_stylus(1, 30, 40, true);
    headless_stylus(2, 30, 40, false);
    poll_and_present();  // frame 0
    show_frame();        // frames 1 and 2 pass without a poll
    show_frame();
    poll_stylus();       // frame 3
    expect_edges({0, 0, 0}, "after the touch");
}

// The calculator's loop and a dialog's loop share one record: a press seen by
// one and a release seen by the other are each reported exactly once.
TEST_F(Stylus, HandOverBetweenTwoPollersKeepsEveryEdgeOnce) {
    headless_stylus(0, 100, 100, true);
    headless_stylus(3, 100, 100, false);
    float pressed = 0, released = 0;

    poll_stylus();  // the calculator sees the press, then opens a dialog
    pressed += stylus.pressed;
    show_frame();

    clear_stylus_state();  // the dialog's start keeps previous_button
    EXPECT_EQ(stylus.previous_button, 1);
    for (int frame = 1; frame <= 3; ++frame) {
        poll_stylus();
        pressed += stylus.pressed;
        released += stylus.released;
        expect_edges(frame < 3 ? Edges{0, 0, 1} : Edges{0, 1, 0}, "dialog frame " + std::to_string(frame));
        show_frame();
    }

    poll_stylus();  // back in the calculator: nothing is left over
    expect_edges({0, 0, 0}, "calculator after the dialog");
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 1);
}

TEST_F(Stylus, ReleaseDuringADialogsWaitReachesTheNextPoller) {
    headless_stylus(0, 100, 100, true);
    headless_stylus(2, 100, 100, false);
    poll_and_present();  // pressed in frame 0
    ASSERT_EQ(stylus.previous_button, 1);
    wait_stylus_release();  // a dialog waits for the lift without polling
    poll_stylus();
    expect_edges({0, 1, 0}, "poll after the wait");
    poll_stylus();
    expect_edges({0, 0, 0}, "the poll after that");
}

TEST_F(Stylus, ClearKeepsPreviousButtonAndSpares) {
    stylus = StylusState{1, 2, 3, 4, 1, 1, 1, 1, 7, 8};
    clear_stylus_state();
    const StylusState& s = stylus;
    const float cleared[] = {s.portrait_x, s.portrait_y, s.x, s.y, s.pressed, s.released, s.held};
    for (float v : cleared) EXPECT_EQ(v, 0);
    EXPECT_EQ(s.previous_button, 1);
    EXPECT_EQ(s.spare_1, 7);
    EXPECT_EQ(s.spare_2, 8);
}

struct BoxCase {
    float px, py;              // stylus point (x, y), or the portrait point for mode 1
    float x, y, w, h, mode;
    float expected;
};

TEST_F(Stylus, StylusInBoxConventions) {
    const BoxCase cases[] = {
        // Positive sizes cover x..x+w-1 and y..y+h-1.
        {10, 20, 10, 20, 5, 4, 0, 1},
        {14, 23, 10, 20, 5, 4, 0, 1},
        {15, 20, 10, 20, 5, 4, 0, 0},
        {10, 24, 10, 20, 5, 4, 0, 0},
        {9, 20, 10, 20, 5, 4, 0, 0},
        {10, 19, 10, 20, 5, 4, 0, 0},
        // Width 0: the column x alone.
        {10, 20, 10, 20, 0, 4, 0, 1},
        {11, 20, 10, 20, 0, 4, 0, 0},
        {9, 20, 10, 20, 0, 4, 0, 0},
        // Width -3: the columns x-2..x.
        {8, 20, 10, 20, -3, 4, 0, 1},
        {10, 20, 10, 20, -3, 4, 0, 1},
        {7, 20, 10, 20, -3, 4, 0, 0},
        {11, 20, 10, 20, -3, 4, 0, 0},
        // Height -2: the rows y-1..y.
        {10, 19, 10, 20, 5, -2, 0, 1},
        {10, 18, 10, 20, 5, -2, 0, 0},
        // Fractions are truncated toward zero, the point's and the box's.
        {14.9f, 23.9f, 10, 20, 5, 4, 0, 1},
        {10.9f, 20, 11, 20, 5, 4, 0, 0},
        {10, 20, 10.9f, 20, 5, 4, 0, 1},
        {14, 20, 10, 20, 4.9f, 4, 0, 0},
        // Any mode but 1 tests in screen coordinates.
        {10, 20, 10, 20, 5, 4, 2, 1},
        {10, 20, 10, 20, 5, 4, -1, 1},
        {10, 20, 10, 20, 5, 4, 0.5f, 1},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "point " << c.px << "," << c.py << " box " << c.x << "," << c.y << ","
                                          << c.w << "," << c.h << " mode " << c.mode);
        stylus = StylusState{};
        stylus.x = c.px;
        stylus.y = c.py;
        // A portrait point far away, so a mix-up shows.
        stylus.portrait_x = 300;
        stylus.portrait_y = 300;
        EXPECT_EQ(stylus_in_box(c.x, c.y, c.w, c.h, c.mode), c.expected);
    }
}

TEST_F(Stylus, StylusInBoxModeOneUsesTurnedCoordinatesShifted14Up) {
    // The box (10, 50, 5, 4) is tested at (10, 36, 5, 4).
    const BoxCase cases[] = {
        {10, 36, 10, 50, 5, 4, 1, 1},
        {14, 39, 10, 50, 5, 4, 1, 1},
        {10, 35, 10, 50, 5, 4, 1, 0},
        {10, 40, 10, 50, 5, 4, 1, 0},
        {10, 50, 10, 50, 5, 4, 1, 0},
        {15, 36, 10, 50, 5, 4, 1, 0},
        {10.9f, 36.9f, 10, 50, 5, 4, 1, 1},
        // The shift comes before the truncation: 10.5 - 14 = -3.5 is row -3, not -4.
        {10, -3, 10, 10.5f, 5, 1, 1, 1},
        {10, -4, 10, 10.5f, 5, 1, 1, 0},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "portrait point " << c.px << "," << c.py);
        stylus = StylusState{};
        stylus.portrait_x = c.px;
        stylus.portrait_y = c.py;
        // The screen point sits inside the unshifted box, so a mix-up shows.
        stylus.x = 12;
        stylus.y = 51;
        EXPECT_EQ(stylus_in_box(c.x, c.y, c.w, c.h, c.mode), c.expected);
    }
}

TEST_F(Stylus, ModeOneAfterARealPoll) {
    // Screen point (280, 30) is portrait point (30, 39).
    headless_stylus(0, 280, 30, true);
    poll_stylus();
    EXPECT_EQ(stylus_in_box(30, 53, 1, 1, 1), 1);
    EXPECT_EQ(stylus_in_box(30, 39, 1, 1, 1), 0);
    EXPECT_EQ(stylus_in_box(280, 30, 1, 1, 0), 1);
}

TEST_F(Stylus, PointInBoxUsesATwoByTwoBox) {
    const struct {
        float px, py, bx, by, bw, bh, expected;
    } cases[] = {
        {10, 20, 10, 20, 5, 4, 1},
        {9, 20, 10, 20, 5, 4, 1},  // one pixel left still meets
        {8, 20, 10, 20, 5, 4, 0},
        {10, 19, 10, 20, 5, 4, 1},  // one pixel above still meets
        {10, 18, 10, 20, 5, 4, 0},
        {14, 23, 10, 20, 5, 4, 1},
        {15, 20, 10, 20, 5, 4, 0},
        {10, 24, 10, 20, 5, 4, 0},
        {9.9f, 19.9f, 10, 20, 5, 4, 1},
        {8.9f, 20, 10, 20, 5, 4, 0},
        {9, 20, 10, 20, 0, 4, 1},
        {11, 20, 10, 20, 0, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "point " << c.px << "," << c.py);
        EXPECT_EQ(point_in_box(c.px, c.py, c.bx, c.by, c.bw, c.bh), c.expected);
    }
}

TEST_F(Stylus, WaitStylusReleaseSpinsWithoutFramesUntilTheLift) {
    headless_stylus(0, 50, 60, true);
    headless_stylus(5, 50, 60, false);
    headless_quit(1);  // no frame is presented, so no quit check runs
    stylus = StylusState{1, 2, 3, 4, 0, 0, 0, 0, 0, 0};
    const StylusState before = stylus;
    wait_stylus_release();
    EXPECT_GE(headless_virtual_ms(), 5 * frame_ms);
    EXPECT_LT(headless_virtual_ms(), 5 * frame_ms + 10);
    EXPECT_EQ(headless_frame_count(), 0);
    EXPECT_EQ(std::memcmp(&stylus, &before, sizeof stylus), 0);
    EXPECT_EQ(stylus_raw_x, 0);
    EXPECT_EQ(stylus_button1, 0);
}

TEST_F(Stylus, WaitStylusReleaseReturnsAtOnceWhenUp) {
    const double start = headless_virtual_ms();
    wait_stylus_release();
    EXPECT_EQ(headless_virtual_ms(), start);
}

TEST_F(Stylus, WaitMilliseconds) {
    headless_quit(1);
    for (float ms : {0.0f, -5.0f}) {
        const double start = headless_virtual_ms();
        wait_milliseconds(ms);
        EXPECT_EQ(headless_virtual_ms(), start) << ms;
    }
    // Anything above 0 waits, on the platform's whole-millisecond clock.
    struct Case {
        float ms, at_least;
    };
    for (const Case& c : {Case{0.5f, 1}, Case{1, 1}, Case{100, 100}}) {
        const float start = read_elapsed_milliseconds();
        wait_milliseconds(c.ms);
        const float waited = read_elapsed_milliseconds() - start;
        EXPECT_GE(waited, c.at_least) << c.ms;
        EXPECT_LT(waited, c.at_least + 3) << c.ms;
    }
    EXPECT_EQ(headless_frame_count(), 0);
}

TEST_F(Stylus, WaitKeysReleasedWaitsForTheLastKey) {
    headless_key(0, 200, true);
    headless_key(0, 57, true);
    headless_key(3, 200, false);
    headless_key(6, 57, false);
    wait_keys_released();
    EXPECT_GE(headless_virtual_ms(), 6 * frame_ms);
    EXPECT_LT(headless_virtual_ms(), 6 * frame_ms + 10);
    EXPECT_EQ(is_key_down(57), 0);
    EXPECT_EQ(headless_frame_count(), 0);

    const double start = headless_virtual_ms();
    wait_keys_released();  // nothing down: at once
    EXPECT_EQ(headless_virtual_ms(), start);
}

TEST_F(Stylus, BackdropKeepsTheScreenAcrossAFrame) {
    fill_rectangle(10, 20, 30, 40, 0x0000FF);
    put_pixel(319, 239, 0xFFFFFF);
    put_pixel(0, 0, 0x00FF00);
    const std::vector<uint16_t> drawn(back_buffer(), back_buffer() + kScreenWidth * kScreenHeight);
    save_screen_backdrop();
    int w = 0, h = 0;
    ASSERT_TRUE(image_slot_info(100, w, h));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);

    show_frame();  // presents and clears the back buffer
    EXPECT_EQ(back_buffer()[20 * kScreenWidth + 10], 0);
    // The backdrop covers everything, its black pixels included.
    fill_rectangle(0, 0, 320, 240, 0x808080);
    restore_screen_backdrop();
    const std::vector<uint16_t> restored(back_buffer(), back_buffer() + kScreenWidth * kScreenHeight);
    EXPECT_TRUE(restored == drawn);
}

}  // namespace
