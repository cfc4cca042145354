#include <string>
#include <vector>

#include "support.h"
#include "toolkit.h"

namespace {

constexpr int kUp = 200, kDown = 208, kLeft = 203, kRight = 205, kSelect = 32;

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

class FullKeyboardLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { prepare_toolkit_for_test(); }
};

TEST_F(FullKeyboardLayoutTest, NavigationLinks) {
    struct Link {
        int from, above, below;
    };
    const Link links[] = {
        {3, 53, 17},   // "3": up to the space bar, down to "c"
        {53, 43, 6},   // space bar: up to "v", down to "6"
        {39, 26, 50},  // Enter: up to "{", down to the right shift
        {25, 11, 39}, {26, 12, 39}, {27, 13, 39},  // the three braces all lead down to Enter
        {0, 51, 14},   // up from row 0 wraps to row 4
        {51, 40, 0},   // down from row 4 wraps to row 0
        {57, 50, 13},  {14, 0, 28}, {28, 14, 40}, {40, 28, 52}, {50, 39, 56}, {38, 24, 50}, {10, 54, 24},
    };
    for (const Link& l : links) {
        EXPECT_EQ(full_keys(l.from).key_above, l.above) << "key " << l.from;
        EXPECT_EQ(full_keys(l.from).key_below, l.below) << "key " << l.from;
    }
    for (int k = 41; k <= 47; ++k) EXPECT_EQ(full_keys(k).key_below, 53) << "key " << k;
    for (int k = 0; k < 58; ++k) {
        EXPECT_GE(full_keys(k).key_above, 0);
        EXPECT_LE(full_keys(k).key_above, 57);
        EXPECT_GE(full_keys(k).key_below, 0);
        EXPECT_LE(full_keys(k).key_below, 57);
    }
}

TEST_F(FullKeyboardLayoutTest, LabelsBuiltFromCodesAndTrailingBlanks) {
    EXPECT_EQ(full_keys(0).label.bytes, "\\");
    EXPECT_EQ(full_keys(0).shifted_label.bytes, "|");
    EXPECT_EQ(full_keys(2).shifted_label.bytes, "\"");
    EXPECT_EQ(full_keys(40).label.bytes, "Shift ");
    EXPECT_EQ(full_keys(50).label.bytes, "Shift  ");
    EXPECT_EQ(full_keys(53).label.bytes, std::string(10, ' ') + "space" + std::string(10, ' '));
    EXPECT_EQ(full_keys(38).label.bytes, "-");
    EXPECT_EQ(full_keys(38).shifted_label.bytes, "_");

    // The letters run alphabetically over rows 1 to 3.
    std::string lower, upper;
    for (int k : {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 29, 30, 31, 32, 33, 34, 35, 36, 37, 41, 42, 43, 44, 45,
                  46, 47}) {
        lower += full_keys(k).label.bytes;
        upper += full_keys(k).shifted_label.bytes;
    }
    EXPECT_EQ(lower, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(upper, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST_F(FullKeyboardLayoutTest, RowsEndAt275WithTheirGaps) {
    // A key is 10 + 6 * (label length) wide; gaps are 3 pixels except before
    // "Enter" (5), key 50 (6) and "+" (4).
    const int row_first[] = {0, 14, 28, 40, 51};
    const int row_last[] = {13, 27, 39, 50, 57};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(full_keys(row_first[row]).x, 0);
        for (int k = row_first[row]; k <= row_last[row]; ++k) {
            EXPECT_EQ(full_keys(k).y, 20 * row) << "key " << k;
            if (k == row_first[row]) continue;
            const FullKey& prev = full_keys(k - 1);
            const float prev_right = prev.x + 10 + 6 * get_string_length(prev.label);
            const float gap = k == 39 ? 5 : k == 50 ? 6 : k == 54 ? 4 : 3;
            EXPECT_EQ(full_keys(k).x - prev_right, gap) << "key " << k;
        }
        const FullKey& last = full_keys(row_last[row]);
        EXPECT_EQ(last.x + 10 + 6 * get_string_length(last.label), 275) << "row " << row;
    }
}

TEST_F(FullKeyboardLayoutTest, UsableFlags) {
    struct Flags {
        int key;
        float unshifted, shifted;
    };
    const Flags flags[] = {
        {0, 0, 0},  {1, 1, 0},  {10, 1, 0}, {11, 0, 0}, {12, 0, 0}, {13, 1, 1}, {14, 1, 1}, {15, 1, 1},
        {25, 0, 0}, {28, 1, 1}, {38, 0, 1}, {39, 1, 1}, {40, 1, 1}, {48, 0, 0}, {49, 0, 0}, {50, 1, 1},
        {51, 0, 0}, {53, 1, 1}, {55, 0, 0}, {57, 0, 0},
    };
    for (const Flags& f : flags) {
        EXPECT_EQ(full_keys(f.key).usable_unshifted, f.unshifted) << "key " << f.key;
        EXPECT_EQ(full_keys(f.key).usable_shifted, f.shifted) << "key " << f.key;
    }
}

// The whole layout, key by key: the goldens show only the unshifted labels,
// and the flags and links show only when a dialog walks onto them.
TEST_F(FullKeyboardLayoutTest, EveryKeyAsTabled) {
    struct Row {
        int key;
        std::string label, shifted_label;
        float x, y, usable_unshifted, usable_shifted, key_above, key_below;
    };
    const Row rows[] = {
        {0, "\\", "|", 0, 0, 0, 0, 51, 14},
        {1, "1", "!", 19, 0, 1, 0, 52, 15},
        {2, "2", "\"", 38, 0, 1, 0, 53, 16},
        {3, "3", "#", 57, 0, 1, 0, 53, 17},
        {4, "4", "$", 76, 0, 1, 0, 53, 18},
        {5, "5", "%", 95, 0, 1, 0, 53, 19},
        {6, "6", "&", 114, 0, 1, 0, 53, 20},
        {7, "7", "@", 133, 0, 1, 0, 53, 21},
        {8, "8", "(", 152, 0, 1, 0, 53, 22},
        {9, "9", ")", 171, 0, 1, 0, 53, 23},
        {10, "0", "=", 190, 0, 1, 0, 54, 24},
        {11, "?", "'", 209, 0, 0, 0, 55, 25},
        {12, "[", "^", 228, 0, 0, 0, 56, 26},
        {13, "del", "del", 247, 0, 1, 1, 57, 27},
        {14, "Esc", "Esc", 0, 20, 1, 1, 0, 28},
        {15, "a", "A", 31, 20, 1, 1, 1, 29},
        {16, "b", "B", 50, 20, 1, 1, 2, 30},
        {17, "c", "C", 69, 20, 1, 1, 3, 31},
        {18, "d", "D", 88, 20, 1, 1, 4, 32},
        {19, "e", "E", 107, 20, 1, 1, 5, 33},
        {20, "f", "F", 126, 20, 1, 1, 6, 34},
        {21, "g", "G", 145, 20, 1, 1, 7, 35},
        {22, "h", "H", 164, 20, 1, 1, 8, 36},
        {23, "i", "I", 183, 20, 1, 1, 9, 37},
        {24, "j", "J", 202, 20, 1, 1, 10, 38},
        {25, "]", "]", 221, 20, 0, 0, 11, 39},
        {26, "{", "{", 240, 20, 0, 0, 12, 39},
        {27, "}", "}", 259, 20, 0, 0, 13, 39},
        {28, "CapsL", "CapsL", 0, 40, 1, 1, 14, 40},
        {29, "k", "K", 43, 40, 1, 1, 15, 41},
        {30, "l", "L", 62, 40, 1, 1, 16, 42},
        {31, "m", "M", 81, 40, 1, 1, 17, 43},
        {32, "n", "N", 100, 40, 1, 1, 18, 44},
        {33, "o", "O", 119, 40, 1, 1, 19, 45},
        {34, "p", "P", 138, 40, 1, 1, 20, 46},
        {35, "q", "Q", 157, 40, 1, 1, 21, 47},
        {36, "r", "R", 176, 40, 1, 1, 22, 48},
        {37, "s", "S", 195, 40, 1, 1, 23, 49},
        {38, "-", "_", 214, 40, 0, 1, 24, 50},
        {39, "Enter", "Enter", 235, 40, 1, 1, 26, 50},
        {40, "Shift ", "Shift ", 0, 60, 1, 1, 28, 52},
        {41, "t", "T", 49, 60, 1, 1, 29, 53},
        {42, "u", "U", 68, 60, 1, 1, 30, 53},
        {43, "v", "V", 87, 60, 1, 1, 31, 53},
        {44, "w", "W", 106, 60, 1, 1, 32, 53},
        {45, "x", "X", 125, 60, 1, 1, 33, 53},
        {46, "y", "Y", 144, 60, 1, 1, 34, 53},
        {47, "z", "Z", 163, 60, 1, 1, 35, 53},
        {48, ",", ";", 182, 60, 0, 0, 36, 54},
        {49, ".", ":", 201, 60, 0, 0, 37, 55},
        {50, "Shift  ", "Shift  ", 223, 60, 1, 1, 39, 56},
        {51, "<", "<", 0, 80, 0, 0, 40, 0},
        {52, ">", ">", 19, 80, 0, 0, 40, 1},
        {53, "          space          ", "          space          ", 38, 80, 1, 1, 43, 6},
        {54, "+", "+", 202, 80, 0, 0, 48, 10},
        {55, "-", "-", 221, 80, 0, 0, 49, 11},
        {56, "/", "/", 240, 80, 0, 0, 50, 12},
        {57, "*", "*", 259, 80, 0, 0, 50, 13},
    };
    for (const Row& r : rows) {
        const FullKey& k = full_keys(static_cast<float>(r.key));
        SCOPED_TRACE(testing::Message() << "key " << r.key);
        EXPECT_EQ(k.label.bytes, r.label);
        EXPECT_EQ(k.shifted_label.bytes, r.shifted_label);
        EXPECT_EQ(k.x, r.x);
        EXPECT_EQ(k.y, r.y);
        EXPECT_EQ(k.usable_unshifted, r.usable_unshifted);
        EXPECT_EQ(k.usable_shifted, r.usable_shifted);
        EXPECT_EQ(k.key_above, r.key_above);
        EXPECT_EQ(k.key_below, r.key_below);
    }
}

TEST_F(FullKeyboardLayoutTest, KeysPastTheLayoutKeepDefaultsAndRebuildIsStable) {
    const FullKey& spare = full_keys(58);
    EXPECT_TRUE(spare.label.bytes.empty());
    EXPECT_TRUE(spare.shifted_label.bytes.empty());
    EXPECT_EQ(spare.x + spare.y + spare.usable_unshifted + spare.usable_shifted + spare.key_above + spare.key_below, 0);

    full_keys(40).label = "Tab   ";
    full_keys(7).key_below = 0;
    build_full_keyboard_layout();
    EXPECT_EQ(full_keys(40).label.bytes, "Shift ");
    EXPECT_EQ(full_keys(7).key_below, 21);
}

TEST_F(FullKeyboardLayoutTest, TooSmallArrayEndsWithError9) {
    full_keys.size_to(57);
    EXPECT_NE(run_until_end([] { build_full_keyboard_layout(); }), -1);
    EXPECT_EQ(error_registers().last_error_code, 9);
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

// Scripts button presses one after another, far enough apart that each
// press's pauses (at most two of 175 ms, about 21 frame slots) are over
// before the next button goes down.
struct ButtonScript {
    int frame = 5;
    void press(int code, int hold = 3) {
        headless_key(frame, code, true);
        headless_key(frame + hold, code, false);
        frame += 40;
    }
    void presses(int code, int count) {
        for (int i = 0; i < count; ++i) press(code);
    }
};

class FullKeyboardDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepare_toolkit_for_test();
        headless_set_frame_cap(20000);
    }

    PlatformString run(float restrict_flag, float maximum_length, float tab_flag = 0, float look = 0) {
        PlatformString result;
        const int end = run_until_end([&] { result = run_full_keyboard(restrict_flag, maximum_length, tab_flag, 0, look); });
        EXPECT_EQ(end, -1) << "the dialog did not return";
        return result;
    }

    void expect_tracker_cleared() {
        for (int code = 0; code < 256; ++code) {
            ASSERT_EQ(key_states(code), 0) << code;
            ASSERT_EQ(key_previous(code), 0) << code;
        }
    }
};

// From the first letter key: the route up to Enter through the wrap at 0.
void route_from_a_to_enter(ButtonScript& s) {
    s.press(kUp);     // 15 -> 1
    s.press(kLeft);   // 1 -> 0
    s.press(kLeft);   // 0 -> 57
    s.press(kUp);     // 57 -> 50
    s.press(kUp);     // 50 -> 39
    s.press(kSelect);
}

TEST_F(FullKeyboardDialogTest, TypesShiftedThenPlainAndPlacesTheCaret) {
    ButtonScript s;
    s.press(kSelect);  // "A": the dialog opens shifted
    s.press(kRight);
    s.press(kSelect);  // "b"
    s.press(kLeft);
    route_from_a_to_enter(s);
    EXPECT_EQ(run(0, 10).bytes, "Ab");

    // The frame in which Enter was read shows the two characters and the
    // caret in the third cell.
    const auto& last = headless_frame(-1);
    const uint16_t white = rgb565(0xFFFFFF), black = rgb565(0);
    for (int x = 37; x < 43; ++x)
        for (int y = 120; y < 123; ++y) EXPECT_EQ(frame_pixel(last, x, y), white) << x << "," << y;
    EXPECT_EQ(frame_pixel(last, 36, 121), black);
    EXPECT_EQ(frame_pixel(last, 43, 121), black);
    EXPECT_EQ(frame_pixel(last, 37, 123), black);
    expect_tracker_cleared();
}

TEST_F(FullKeyboardDialogTest, LeftAndRightWrapBetweenTheEnds) {
    ButtonScript s;
    s.press(kUp);      // 15 -> 1
    s.press(kLeft);    // 1 -> 0
    s.press(kLeft);    // 0 -> 57
    s.press(kSelect);  // "*"
    s.press(kRight);   // 57 -> 0
    s.press(kSelect);  // backslash, now unshifted
    s.press(kLeft);    // 0 -> 57
    s.press(kUp);      // 57 -> 50
    s.press(kUp);      // 50 -> 39
    s.press(kSelect);
    EXPECT_EQ(run(0, 10).bytes, "*\\");
}

TEST_F(FullKeyboardDialogTest, RestrictedKeysFollowTheSetOnShow) {
    ButtonScript s;
    s.press(kUp);      // 15 -> 1: "!" is not usable while shifted
    s.press(kSelect);  // nothing, and the shift stays
    s.press(kDown);    // 1 -> 15
    s.press(kSelect);  // "A", now unshifted
    s.press(kUp);      // 15 -> 1
    s.press(kSelect);  // "1" is usable unshifted
    s.press(kDown);    // 1 -> 15
    route_from_a_to_enter(s);
    EXPECT_EQ(run(1, 10).bytes, "A1");
}

TEST_F(FullKeyboardDialogTest, DashIsRestrictedOnlyUnshifted) {
    ButtonScript s;
    s.presses(kRight, 9);  // 15 -> 24 ("j")
    s.press(kDown);        // 24 -> 38 ("-" / "_")
    s.press(kSelect);      // shifted: "_"
    s.press(kSelect);      // unshifted "-" is restricted: nothing
    s.press(kRight);       // 38 -> 39
    s.press(kSelect);
    EXPECT_EQ(run(1, 10).bytes, "_");
}

TEST_F(FullKeyboardDialogTest, TabFlagMakesKey40InertAndRestoresItsLabels) {
    struct Case {
        float tab_flag;
        const char* expected;
    };
    for (const Case& c : {Case{1, "At"}, Case{0, "AT"}}) {
        prepare_toolkit_for_test();
        headless_set_frame_cap(20000);
        ButtonScript s;
        s.press(kSelect);  // "A"
        s.press(kDown);    // 15 -> 29
        s.press(kDown);    // 29 -> 41
        s.press(kLeft);    // 41 -> 40
        s.press(kSelect);  // shift, unless it reads "Tab   "
        s.press(kRight);   // 40 -> 41
        s.press(kSelect);  // "t" or "T"
        s.press(kUp);      // 41 -> 29
        s.press(kUp);      // 29 -> 15
        route_from_a_to_enter(s);
        EXPECT_EQ(run(0, 10, c.tab_flag).bytes, c.expected) << "tab flag " << c.tab_flag;
        EXPECT_EQ(full_keys(40).label.bytes, "Shift ");
        EXPECT_EQ(full_keys(40).shifted_label.bytes, "Shift ");
    }
}

TEST_F(FullKeyboardDialogTest, TabLabelsShowWhileTheDialogRuns) {
    headless_set_frame_cap(3);
    EXPECT_EQ(run_until_end([] { run_full_keyboard(0, 10, 1, 0, 0); }), kHeadlessFrameCapCode);
    EXPECT_EQ(full_keys(40).label.bytes, "Tab   ");
    EXPECT_EQ(full_keys(40).shifted_label.bytes, "Tab   ");
}

// The shift state: 0 plain, 1 shifted for one character, 2 caps lock. Each
// case reaches a start state from the opening state 1 (typing "A" gives 0,
// caps lock after that gives 2), selects one key, and then reads the next
// state twice: from the labels on show, and by typing "a" twice (0: "aa",
// 1: "Aa", 2: "AA") before Enter.
TEST_F(FullKeyboardDialogTest, ShiftStateMachine) {
    enum Key { kLetter, kCapsLock, kLeftShift, kRightShift };
    const char* const key_names[] = {"\"a\" (15)", "CapsL (28)", "Shift (40)", "Shift (50)"};
    struct Case {
        int start;
        Key key;
        float tab_flag;
        int next;
        const char* text;  // setup, the key's own character, the two probes
    };
    const Case cases[] = {
        {0, kLetter, 0, 0, "A" "a" "aa"},     {1, kLetter, 0, 0, "A" "aa"},       {2, kLetter, 0, 2, "A" "A" "AA"},
        {0, kCapsLock, 0, 2, "A" "AA"},       {1, kCapsLock, 0, 0, "aa"},         {2, kCapsLock, 0, 0, "A" "aa"},
        {0, kLeftShift, 0, 1, "A" "Aa"},      {1, kLeftShift, 0, 1, "Aa"},        {2, kLeftShift, 0, 1, "A" "Aa"},
        {0, kRightShift, 0, 1, "A" "Aa"},     {1, kRightShift, 0, 1, "Aa"},       {2, kRightShift, 0, 1, "A" "Aa"},
        // "Tab   " in place of the left shift changes nothing.
        {0, kLeftShift, 1, 0, "A" "aa"},      {1, kLeftShift, 1, 1, "Aa"},        {2, kLeftShift, 1, 2, "A" "AA"},
    };
    // Routes from "a" (key 15) to the key and back.
    auto go_to = [](ButtonScript& s, Key key) {
        if (key == kLetter) return;
        s.press(kDown);  // 15 -> 29
        if (key == kCapsLock) {
            s.press(kLeft);  // 29 -> 28
            return;
        }
        s.press(kDown);  // 29 -> 41
        if (key == kLeftShift) s.press(kLeft);         // 41 -> 40
        if (key == kRightShift) s.presses(kRight, 9);  // 41 -> 50
    };
    auto come_back = [](ButtonScript& s, Key key) {
        if (key == kLetter) return;
        if (key == kCapsLock) s.press(kRight);         // 28 -> 29
        if (key == kLeftShift) s.press(kRight);        // 40 -> 41
        if (key == kRightShift) s.presses(kLeft, 9);   // 50 -> 41
        if (key != kCapsLock) s.press(kUp);            // 41 -> 29
        s.press(kUp);                                  // 29 -> 15
    };
    auto reach_start_and_select = [&](ButtonScript& s, const Case& c) {
        if (c.start != 1) s.press(kSelect);  // "A": 1 -> 0
        if (c.start == 2) {
            go_to(s, kCapsLock);
            s.press(kSelect);  // 0 -> 2
            come_back(s, kCapsLock);
        }
        go_to(s, c.key);
        s.press(kSelect);
    };
    // Keys 7 ("7" / "@") and 33 ("o" / "O") never take the focus here.
    auto expect_labels = [](const std::vector<uint16_t>& frame, bool shifted) {
        for (float k : {7.0f, 33.0f}) {
            const FullKey& key = full_keys(k);
            const PlatformString& label = shifted ? key.shifted_label : key.label;
            const int x = static_cast<int>(key.x) + 22, y = static_cast<int>(key.y) + 134;
            const int w = 10 + 6 * static_cast<int>(get_string_length(label));
            render_frame([&] { draw_button(static_cast<float>(x), static_cast<float>(y), 0, 0, label); });
            int wrong = 0;
            for (int py = y + 1; py < y + 18; ++py)
                for (int px = x + 1; px < x + w; ++px) wrong += frame_pixel(frame, px, py) != back_pixel(px, py);
            EXPECT_EQ(wrong, 0) << "key " << k << " should show \"" << label.bytes << "\"";
        }
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", key " << key_names[c.key] << ", tab flag "
                                        << c.tab_flag);

        // The labels on show once the key has been selected: the dialog is
        // closed by a window-close event a while later.
        prepare_toolkit_for_test();
        ButtonScript labels;
        reach_start_and_select(labels, c);
        headless_quit(labels.frame);
        const float tab_flag = c.tab_flag;
        EXPECT_EQ(run_until_end([&] { run_full_keyboard(0, 20, tab_flag, 0, 0); }), 0);
        expect_labels(headless_frame(-1), c.next != 0);

        // The typed text tells 1 from 2.
        prepare_toolkit_for_test();
        headless_set_frame_cap(20000);
        headless_keep_frames(false);
        ButtonScript typing;
        reach_start_and_select(typing, c);
        come_back(typing, c.key);
        typing.presses(kSelect, 2);
        route_from_a_to_enter(typing);
        EXPECT_EQ(run(0, 20, c.tab_flag).bytes, c.text);
    }
}

TEST_F(FullKeyboardDialogTest, TapWithinOneFrameDoesNothing) {
    headless_key(5, kSelect, true);
    headless_key(6, kSelect, false);
    ButtonScript s;
    s.frame = 20;
    route_from_a_to_enter(s);
    EXPECT_EQ(run(0, 10).bytes, "");
}

TEST_F(FullKeyboardDialogTest, EscapeDropsTheTextAndEnterOnEmptyReturnsEmpty) {
    ButtonScript s;
    s.press(kSelect);  // "A"
    s.press(kLeft);    // 15 -> 14
    s.press(kSelect);  // Esc
    EXPECT_EQ(run(0, 10).bytes, "");
    expect_tracker_cleared();

    prepare_toolkit_for_test();
    headless_set_frame_cap(20000);
    ButtonScript e;
    route_from_a_to_enter(e);
    EXPECT_EQ(run(0, 10).bytes, "");
}

TEST_F(FullKeyboardDialogTest, DeleteStopsAtTheEmptyText) {
    ButtonScript s;
    s.press(kSelect);       // "A"
    s.press(kSelect);       // "Aa"
    s.press(kUp);           // 15 -> 1
    s.presses(kRight, 12);  // 1 -> 13 ("del")
    s.presses(kSelect, 3);  // "A", "", and once more on the empty text
    s.press(kDown);         // 13 -> 27
    s.press(kDown);         // 27 -> 39
    s.press(kSelect);
    EXPECT_EQ(run(0, 10).bytes, "");
    // The caret is back in the first cell, not before it.
    EXPECT_EQ(frame_pixel(headless_frame(-1), 25, 120), rgb565(0xFFFFFF));
    EXPECT_EQ(frame_pixel(headless_frame(-1), 24, 120), rgb565(0));
}

TEST_F(FullKeyboardDialogTest, CapsLockFromShiftedGivesPlainThenLocks) {
    ButtonScript s;
    s.press(kDown);    // 15 -> 29
    s.press(kLeft);    // 29 -> 28 ("CapsL")
    s.press(kSelect);  // shift 1 -> 0, not caps lock
    s.press(kRight);   // 28 -> 29
    s.press(kSelect);  // "k"
    s.press(kLeft);    // 29 -> 28
    s.press(kSelect);  // 0 -> 2: caps lock
    s.press(kRight);   // 28 -> 29
    s.presses(kSelect, 2);  // "KK": caps lock stays
    s.press(kUp);      // 29 -> 15
    route_from_a_to_enter(s);
    EXPECT_EQ(run(0, 10).bytes, "kKK");
}

TEST_F(FullKeyboardDialogTest, SpaceBarIgnoresTheMaximumUpToForty) {
    headless_keep_frames(false);
    ButtonScript s;
    s.press(kSelect);  // maximum 0: nothing typed
    s.press(kUp);      // 15 -> 1
    s.press(kUp);      // 1 -> 52
    s.press(kRight);   // 52 -> 53
    // Held, select acts once per frame after its two pauses: 45 times.
    headless_key(s.frame, kSelect, true);
    s.frame += 45 * 23;
    headless_key(s.frame, kSelect, false);
    s.frame += 40;
    s.press(kRight);   // 53 -> 54
    s.press(kUp);      // 54 -> 48
    s.presses(kRight, 2);  // 48 -> 50
    s.press(kUp);      // 50 -> 39
    s.press(kSelect);
    EXPECT_EQ(run(0, 0).bytes, std::string(40, ' '));
}

TEST_F(FullKeyboardDialogTest, CharactersGoOnPastFortyAndRunPastTheField) {
    ButtonScript s;
    s.press(kUp);     // 15 -> 1
    s.press(kUp);     // 1 -> 52
    s.press(kRight);  // 52 -> 53
    // Held, the space bar stops at 40 blanks.
    headless_key(s.frame, kSelect, true);
    s.frame += 45 * 23;
    headless_key(s.frame, kSelect, false);
    s.frame += 40;
    s.press(kUp);            // 53 -> 43 ("v")
    s.presses(kSelect, 6);   // still shifted from the start: "V", then "vvvvv"
    s.presses(kRight, 7);    // 43 -> 50
    s.press(kUp);            // 50 -> 39
    s.press(kSelect);
    EXPECT_EQ(run(0, 50).bytes, std::string(40, ' ') + "Vvvvvv");

    // 46 characters: the last one's cell (295..300) and the caret (301..306)
    // lie past the field's right edge at 297; nothing clips them.
    const auto& last = headless_frame(-1);
    const uint16_t white = rgb565(0xFFFFFF), green = rgb565(0x00FF00);
    for (int x = 301; x < 307; ++x) EXPECT_EQ(frame_pixel(last, x, 121), white) << x;
    bool ink_past_edge = false;
    for (int x = 298; x <= 300; ++x)
        for (int y = 114; y < 122; ++y) ink_past_edge = ink_past_edge || frame_pixel(last, x, y) == green;
    EXPECT_TRUE(ink_past_edge);
}

TEST_F(FullKeyboardDialogTest, HeldSelectPausesOnceOnARestrictedKeyTwiceOtherwise) {
    // "!" (shifted key 1) is restricted: a selection skips its first pause.
    // The time between two frames while select is held is one selection.
    struct Case {
        float restrict_flag;
        double pause_ms;
    };
    for (const Case& c : {Case{1, 175}, Case{0, 350}}) {
        double end_ms[2] = {0, 0};
        const int caps[2] = {60, 70};
        for (int run_index = 0; run_index < 2; ++run_index) {
            prepare_toolkit_for_test();
            headless_set_frame_cap(caps[run_index]);
            headless_key(5, kUp, true);  // 15 -> 1
            headless_key(8, kUp, false);
            headless_key(45, kSelect, true);
            const float restrict_flag = c.restrict_flag;
            EXPECT_EQ(run_until_end([&] { run_full_keyboard(restrict_flag, 10, 0, 0, 0); }), kHeadlessFrameCapCode);
            end_ms[run_index] = headless_virtual_ms();
        }
        const double per_selection = (end_ms[1] - end_ms[0]) / (caps[1] - caps[0]);
        // After the pauses the next frame waits for the start of a frame slot.
        EXPECT_GE(per_selection, c.pause_ms) << "restrict flag " << c.restrict_flag;
        EXPECT_LE(per_selection, c.pause_ms + 1000.0 / 60 + 1e-3) << "restrict flag " << c.restrict_flag;
    }
}

TEST_F(FullKeyboardDialogTest, WaitsForButtonsUpAtStartAndFinish) {
    // A button held at opening: nothing is painted until it is let go, and
    // its release is not a selection.
    headless_key(0, kSelect, true);
    headless_key(30, kSelect, false);
    headless_set_frame_cap(1);
    EXPECT_EQ(run_until_end([] { run_full_keyboard(0, 10, 0, 0, 0); }), kHeadlessFrameCapCode);
    EXPECT_EQ(headless_frame_count(), 1);
    EXPECT_GE(headless_virtual_ms(), 30 * 1000.0 / 60);

    // Esc held long after its selection: the dialog returns only once it is up.
    prepare_toolkit_for_test();
    headless_set_frame_cap(20000);
    ButtonScript s;
    s.press(kLeft);
    s.press(kSelect, 200);
    EXPECT_EQ(run(0, 10).bytes, "");
    EXPECT_GE(headless_virtual_ms(), (s.frame - 40 + 200) * 1000.0 / 60);
    expect_tracker_cleared();
}

// A dialog frame with "Ab" typed and the focus on "Esc", restricted, in each look.
void expect_golden_look(float look, const char* name) {
    prepare_toolkit_for_test();
    headless_set_frame_cap(20000);
    // Something behind the dialog, so the backdrop shows.
    fill_rectangle(0, 0, 320, 240, 0x804020);
    save_screen_backdrop();
    ButtonScript s;
    s.press(kSelect);
    s.press(kRight);
    s.press(kSelect);
    s.press(kLeft);
    s.press(kLeft);
    s.press(kSelect);  // Esc: the last frame is the one that read it
    PlatformString result;
    EXPECT_EQ(run_until_end([&] { result = run_full_keyboard(1, 10, 0, 0, look); }), -1);
    EXPECT_TRUE(matches_golden(headless_frame(-1), name));
}

TEST(FullKeyboardGolden, GradientLook) { expect_golden_look(0, "full_keyboard_look0"); }
TEST(FullKeyboardGolden, PlainLook) { expect_golden_look(1, "full_keyboard_look1"); }

}  // namespace
