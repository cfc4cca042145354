// Stylus readings, device buttons with their aliases, typed keys and the
// clock, driven by the headless script.
#include "support.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { reset_platform_for_test(); }
};

// Exact float comparison works here because every expected reading is a whole number.
struct Reading {
    float x, y, b1, b2;
    bool operator==(const Reading& o) const { return x == o.x && y == o.y && b1 == o.b1 && b2 == o.b2; }
};
// Lets gtest print a Reading in failure messages.
std::ostream& operator<<(std::ostream& os, const Reading& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.b1 << ", " << r.b2 << ")";
}
Reading read_pointer() {
    Reading r{};
    read_pointer_state(r.x, r.y, r.b1, r.b2);
    return r;
}

TEST_F(InputTest, PositionsAreClampedAndKeptWhileLifted) {
    headless_stylus(0, -5, 300, true);
    headless_stylus(1, 400, -3, true);
    headless_stylus(2, 100.9f, 50.2f, true);
    headless_stylus(3, 200, 200, false);  // lifted elsewhere: the last touch stays
    headless_stylus(4, 5, 6, false);
    // Positions clamp to 0 to 319 and 0 to 239, and 100.9 and 50.2 drop their fractions. While the
    // stylus is lifted, b1 reads 0 and the position stays at the last touch.
    const Reading expected[] = {{0, 239, 1, 0}, {319, 0, 1, 0}, {100, 50, 1, 0}, {100, 50, 0, 0}, {100, 50, 0, 0}};
    for (const Reading& e : expected) {
        // Each reading belongs to the current frame, and show_frame then moves on to the next
        // scripted one.
        EXPECT_EQ(read_pointer(), e) << "frame " << headless_current_frame();
        show_frame();
    }
}

TEST_F(InputTest, BeforeAnyTouchThePointerReadsTheCorner) { EXPECT_EQ(read_pointer(), (Reading{0, 0, 0, 0})); }

// Readings follow frame slots of 1000/60 ms. A reading taken only a few milliseconds after the
// previous one repeats it, even when the script has already changed.
TEST_F(InputTest, ASoonerReadingRepeatsTheLast) {
    headless_stylus(0, 10, 10, true);
    headless_stylus(1, 50, 50, true);   // from 16.67 ms
    headless_stylus(2, 80, 80, false);  // from 33.33 ms
    EXPECT_EQ(read_pointer(), (Reading{10, 10, 1, 0}));  // at 0 ms
    sleep_milliseconds(5);
    EXPECT_EQ(read_pointer(), (Reading{10, 10, 1, 0}));
    sleep_milliseconds(25);  // 30 ms
    EXPECT_EQ(read_pointer(), (Reading{50, 50, 1, 0}));
    sleep_milliseconds(4);  // 34 ms: lifted, but only 4 ms since the reading
    EXPECT_EQ(read_pointer(), (Reading{50, 50, 1, 0}));
    sleep_milliseconds(2);  // 36 ms: 6 ms since the reading
    EXPECT_EQ(read_pointer(), (Reading{50, 50, 0, 0}));
}

TEST_F(InputTest, AxesGiveTheMovementBetweenTheLastTwoDownReadings) {
    headless_stylus(0, 10, 10, true);
    headless_stylus(1, 15, 7, true);
    headless_stylus(2, 90, 90, false);
    float x, y, b1, b2;
    read_pointer_state(x, y, b1, b2);
    // Only one down reading has been taken so far, so there is no movement yet. Axis 3 reports
    // whether the stylus is down.
    EXPECT_EQ(read_pointer_axis(0), 0);  // one down reading so far
    EXPECT_EQ(read_pointer_axis(3), 1);
    show_frame();
    // The axes report on readings already taken; asking takes none.
    EXPECT_EQ(read_pointer_axis(0), 0);
    read_pointer_state(x, y, b1, b2);
    // The movement runs from (10, 10) to (15, 7), giving 5 and -3. Axes 2, 4 and 5, and any index
    // outside the ones used, read 0.
    EXPECT_EQ(read_pointer_axis(0), 5);
    EXPECT_EQ(read_pointer_axis(1), -3);
    EXPECT_EQ(read_pointer_axis(3), 1);
    EXPECT_EQ(read_pointer_axis(4), 0);
    EXPECT_EQ(read_pointer_axis(5), 0);
    EXPECT_EQ(read_pointer_axis(2), 0);
    EXPECT_EQ(read_pointer_axis(-1), 0);
    show_frame();
    read_pointer_state(x, y, b1, b2);
    // The lifted reading sets axis 3 to 0 but leaves the movement from the last two down readings
    // in place.
    EXPECT_EQ(read_pointer_axis(3), 0);
    EXPECT_EQ(read_pointer_axis(0), 5);  // still the last two down readings
}

TEST_F(InputTest, KeyCodesAndTheirAliases) {
    struct Case {
        std::vector<int> held;      // scripted button codes
        std::vector<int> reported;  // every code 0..255 that reads as down
    };
    // Some codes are aliases of each other: 17 and 58 read together either way, 29 also reports
    // 31, 30 also reports 44 and 32 also reports 45. Holding 1 reports 201 and 209, and holding
    // both 201 and 209 reports 1.
    const std::vector<Case> cases = {
        {{200}, {200}}, {{208}, {208}}, {{203}, {203}}, {{205}, {205}},
        {{201}, {201}}, {{209}, {209}}, {{201, 209}, {1, 201, 209}},
        {{15}, {15}},   {{17}, {17, 58}}, {{58}, {17, 58}}, {{28}, {28}},
        {{29}, {29, 31}}, {{30}, {30, 44}}, {{32}, {32, 45}}, {{42}, {42}},
        {{54}, {54}},   {{57}, {57}},     {{1}, {1, 201, 209}},
        {{2, 16, 100, 255}, {}},  // no such buttons
    };
    for (const Case& c : cases) {
        reset_platform_for_test();
        for (int code : c.held) headless_key(0, code, true);
        std::vector<int> down;
        for (int code = 0; code < 256; ++code)
            if (is_key_down(static_cast<float>(code)) != 0) down.push_back(code);
        EXPECT_EQ(down, c.reported) << "holding " << ::testing::PrintToString(c.held);
    }
    // Codes outside 0 to 255 read as up.
    EXPECT_EQ(is_key_down(-1), 0);
    EXPECT_EQ(is_key_down(1e9f), 0);
}

TEST_F(InputTest, KeysChangeWhenTheirFrameSlotStarts) {
    // The key goes down in frame 2 and up in frame 4, so the per-frame readings are 0, 0, 1, 1, 0,
    // 0.
    headless_key(2, 57, true);
    headless_key(4, 57, false);
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        seen.push_back(is_key_down(57));
        show_frame();
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 0, 1, 1, 0, 0}));
}

TEST_F(InputTest, TypedKeys) {
    struct Case {
        int code;
        std::string typed;
    };
    const Case cases[] = {
        {28, "\n"}, {57, "9"}, {32, " "}, {200, "\xC8"}, {65, "A"}, {255, "\xFF"},
        {0, ""},    {15, ""},  {29, ""},  {31, ""},     {42, ""},  {54, ""},
    };
    for (const Case& c : cases) {
        reset_platform_for_test();
        headless_typed_key(0, c.code);
        EXPECT_EQ(read_typed_key().bytes, c.typed) << c.code;
        // A typed key is returned only once, and later reads give an empty string.
        EXPECT_EQ(read_typed_key().bytes, "") << "reported once: " << c.code;
    }
}

TEST_F(InputTest, TypedKeysArriveInOrderFromTheirFrame) {
    // The key scripted for frame 1 is added first but still waits for its frame, after the keys of
    // frame 0.
    headless_typed_key(1, 'B');
    headless_typed_key(0, 'A');
    headless_typed_key(0, 42);  // a shift: nothing, and the next key still comes
    headless_typed_key(0, 'C');
    EXPECT_EQ(read_typed_key().bytes, "A");
    EXPECT_EQ(read_typed_key().bytes, "C");
    EXPECT_EQ(read_typed_key().bytes, "");
    show_frame();
    EXPECT_EQ(read_typed_key().bytes, "B");
}

TEST_F(InputTest, PointerVisibilityIsRecorded) {
    EXPECT_EQ(pointer_visible(), 1);
    set_pointer_visible(0);
    EXPECT_EQ(pointer_visible(), 0);
    // Any nonzero value reads back as 1, and headless_reset restores visibility to 1.
    set_pointer_visible(2);
    EXPECT_EQ(pointer_visible(), 1);
    set_pointer_visible(0);
    headless_reset();
    EXPECT_EQ(pointer_visible(), 1);
}

TEST_F(InputTest, ElapsedMillisecondsFollowTheVirtualClock) {
    EXPECT_EQ(read_elapsed_milliseconds(), 0);
    show_frame();
    show_frame();
    show_frame();
    // Three frames of 1000/60 ms come to 50 ms.
    EXPECT_EQ(read_elapsed_milliseconds(), 50);
    sleep_milliseconds(175);
    EXPECT_EQ(read_elapsed_milliseconds(), 225);
    // The extra half millisecond is kept in the virtual clock but dropped from the
    // whole-millisecond reading. The negative sleep leaves the clock at 225.5.
    sleep_milliseconds(0.5f);
    EXPECT_EQ(read_elapsed_milliseconds(), 225);  // whole milliseconds
    sleep_milliseconds(-5);
    EXPECT_DOUBLE_EQ(headless_virtual_ms(), 225.5);
}

TEST_F(InputTest, BusyWaitsSeeScriptedInputChange) {
    headless_stylus(0, 30, 40, true);
    headless_stylus(3, 30, 40, false);
    Reading r = read_pointer();
    // The 1 ms sleeps reach the lift at frame 3, at 50 ms. The frame advances with virtual time
    // even though show_frame is never called, so no frames are presented.
    while (r.b1 == 1) {
        sleep_milliseconds(1);
        r = read_pointer();
    }
    EXPECT_EQ(headless_current_frame(), 3);
    EXPECT_EQ(headless_frame_count(), 0);
}

}  // namespace
