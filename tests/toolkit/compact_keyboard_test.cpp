// The compact keyboard driven through the headless backend with scripted
// stylus taps: layout, mode filter, typing rules and its painted look.
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "support.h"
#include "toolkit.h"

namespace {

constexpr int kOk = 29;
constexpr int kCancel = 30;
constexpr int kDel = 27;
constexpr int kDigitsKey = 28;  // "123" / "Abc"
constexpr int kShift = 19;
constexpr int kSpace = 31;
constexpr int kEditLine = 32;

constexpr uint32_t kKeyColour = 0xD3D2D4;
constexpr uint32_t kKeyFrameUp = 0x686868;
constexpr uint32_t kWindowFill = 0xA5A5A5;

// Taps spaced four frame slots apart: down in one slot, up two slots later.
class TapScript {
public:
    explicit TapScript(int first) : next_(first) {}
    void tap(float x, float y) {
        script_tap(next_, x, y, 2);
        next_ += 4;
    }
    void tap_key(int index) {
        const Widget& key = compact_keys(static_cast<float>(index));
        tap(key.x + key.w / 2, key.y + key.h / 2);
    }
    void keys(std::initializer_list<int> indices) {
        for (int i : indices) tap_key(i);
    }
    int next() const { return next_; }
    void skip(int slots) { next_ += slots; }

private:
    int next_;
};

class CompactKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        prepare_toolkit_for_test();
        build_compact_keyboard_layout();
        paint_backdrop();
        headless_set_frame_cap(600);
    }

    static void paint_backdrop() {
        fill_rectangle(0, 0, 320, 240, 0x5A3A1E);
        fill_rectangle(20, 20, 280, 90, 0x8CB4DC);
        fill_rectangle(0, 200, 320, 40, 0x3C6E28);
        draw_text("Backdrop", 30, 40, 6, 8, 0, 0, 0, 0, 0);
        save_screen_backdrop();
    }

    // Runs the dialog and expects it to return by itself.
    static PlatformString run(const PlatformString& start, float maximum, float mode, float look = 0) {
        PlatformString result;
        int end = run_until_end([&] { result = run_compact_keyboard(start, maximum, mode, look); });
        EXPECT_EQ(end, -1) << "the keyboard did not return";
        return result;
    }

    static std::string text(const PlatformString& s) { return s.bytes; }
};

// The pixels of a key's rectangle in a frame.
std::vector<uint16_t> key_patch(const std::vector<uint16_t>& frame, int index) {
    const Widget& key = compact_keys(static_cast<float>(index));
    std::vector<uint16_t> out;
    for (int y = static_cast<int>(key.y); y < static_cast<int>(key.y + key.h); ++y)
        for (int x = static_cast<int>(key.x); x < static_cast<int>(key.x + key.w); ++x)
            out.push_back(frame_pixel(frame, x, y));
    return out;
}

// A colour button covers its whole rectangle, so one painted alone on a clear
// buffer gives exactly the pixels the keyboard shows for that label.
std::vector<uint16_t> painted_key(int index, float state, const PlatformString& label) {
    const Widget& key = compact_keys(static_cast<float>(index));
    fill_rectangle(0, 0, 320, 240, 0);
    draw_colour_button(key.x, key.y, state, label, kKeyColour);
    return key_patch(back_buffer_copy(), index);
}

uint16_t key_corner(const std::vector<uint16_t>& frame, int index) {
    const Widget& key = compact_keys(static_cast<float>(index));
    return frame_pixel(frame, static_cast<int>(key.x), static_cast<int>(key.y));
}

std::string labels(int from, int to, PlatformString Widget::*field) {
    std::string out;
    for (int i = from; i <= to; ++i) out += (compact_keys(static_cast<float>(i)).*field).bytes;
    return out;
}

std::set<int> usable_keys() {
    std::set<int> out;
    for (int i = 0; i < 32; ++i)
        if (compact_keys(static_cast<float>(i)).active == 1) out.insert(i);
    return out;
}

std::set<int> range(int from, int to) {
    std::set<int> out;
    for (int i = from; i <= to; ++i) out.insert(i);
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Layout and mode filter
// ---------------------------------------------------------------------------

TEST_F(CompactKeyboard, LayoutLabelsRowsAndWidths) {
    EXPECT_EQ(labels(0, 9, &Widget::caption), "QWERTYUIOP");
    EXPECT_EQ(labels(10, 18, &Widget::caption), "ASDFGHJKL");
    EXPECT_EQ(labels(20, 26, &Widget::caption), "ZXCVBNM");
    EXPECT_EQ(labels(0, 9, &Widget::caption_lower), "qwertyuiop");
    EXPECT_EQ(labels(10, 18, &Widget::caption_lower), "asdfghjkl");
    EXPECT_EQ(labels(20, 26, &Widget::caption_lower), "zxcvbnm");
    EXPECT_EQ(labels(0, 9, &Widget::caption_digit), "1234567890");
    EXPECT_EQ(labels(10, 18, &Widget::caption_digit), "!\"$%&;()?");
    EXPECT_EQ(labels(20, 26, &Widget::caption_digit), "+-*/,:.");

    const Widget& shift = compact_keys(kShift);
    for (const PlatformString* label : {&shift.caption, &shift.caption_lower, &shift.caption_digit}) {
        ASSERT_EQ(label->bytes.size(), 1u);
        EXPECT_EQ(static_cast<unsigned char>(label->bytes[0]), 127);
    }
    EXPECT_EQ(text(compact_keys(kDigitsKey).caption), "123");
    EXPECT_EQ(text(compact_keys(kDigitsKey).caption_digit), "Abc");
    EXPECT_EQ(text(compact_keys(kSpace).caption), "   space    ");

    // Rows step by 19 pixels: row 1 from 71, row 2 from 80, row 3 from 90 after shift.
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(compact_keys(i).x, 71 + 19 * i) << i;
    for (int i = 10; i <= 18; ++i) EXPECT_EQ(compact_keys(i).x, 80 + 19 * (i - 10)) << i;
    for (int i = 19; i <= 27; ++i) EXPECT_EQ(compact_keys(i).x, 71 + 19 * (i - 19)) << i;
    const float row_y[4] = {150, 171, 192, 213};
    for (int i = 0; i < 32; ++i) {
        const Widget& key = compact_keys(static_cast<float>(i));
        int row = i <= 9 ? 0 : i <= 18 ? 1 : i <= 27 ? 2 : 3;
        EXPECT_EQ(key.y, row_y[row]) << i;
        EXPECT_EQ(key.h, 20) << i;
        // A key is as wide as a colour button with its label.
        for (const PlatformString* label : {&key.caption, &key.caption_lower, &key.caption_digit})
            EXPECT_EQ(key.w, 12 + 6 * static_cast<float>(label->bytes.size())) << i;
        EXPECT_EQ(key.active, 1) << i;
        EXPECT_EQ(key.state, 0) << i;
    }
    const float bottom_x[4] = {64, 229, 180, 95};
    for (int i = 28; i <= 31; ++i) EXPECT_EQ(compact_keys(i).x, bottom_x[i - 28]) << i;

    const Widget& edit = compact_keys(kEditLine);
    EXPECT_EQ(edit.x, 72);
    EXPECT_EQ(edit.y, 132);
    EXPECT_EQ(edit.w, 6);
    EXPECT_EQ(edit.h, 8);
    EXPECT_EQ(text(edit.caption), "LSedit$");
    EXPECT_EQ(text(edit.caption_lower), "");
    EXPECT_EQ(text(edit.caption_digit), "");
}

TEST_F(CompactKeyboard, ModeFilterSetsUsableKeys) {
    std::set<int> digits_mode = range(0, 9);
    digits_mode.insert({kDel, kOk, kCancel});
    std::set<int> signs_mode = digits_mode;
    for (int i = 19; i <= 26; ++i) signs_mode.insert(i);
    std::set<int> point_mode = digits_mode;
    point_mode.insert(26);

    struct Case {
        float mode;
        std::set<int> usable;
    };
    const Case cases[] = {
        {0, range(0, 31)}, {1, range(0, 31)}, {2, digits_mode}, {3, signs_mode}, {4, point_mode},
        {2.5f, digits_mode},  // within 2..4 but neither 3 nor 4
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 33; ++i) compact_keys(static_cast<float>(i)).active = i % 2;
        compact_keys(kEditLine).active = 0;
        set_compact_keys_for_mode(c.mode);
        EXPECT_EQ(usable_keys(), c.usable) << "mode " << c.mode;
        EXPECT_EQ(compact_keys(kEditLine).active, 0) << "mode " << c.mode << " touched the edit line";
    }

    // Other modes keep whatever the last call left.
    for (float mode : {5.0f, -1.0f, 1.5f, 4.5f, std::numeric_limits<float>::quiet_NaN()}) {
        set_compact_keys_for_mode(3);
        set_compact_keys_for_mode(mode);
        EXPECT_EQ(usable_keys(), signs_mode) << "mode " << mode;
    }
}

// ---------------------------------------------------------------------------
// The calculator's call: empty start, at most 11 characters, digits mode
// ---------------------------------------------------------------------------

TEST_F(CompactKeyboard, DigitsModeOnlyDigitsDelOkAndCancelRespond) {
    TapScript script(headless_current_frame());
    // Every unusable key and the edit line: none may type or switch anything.
    for (int i = 10; i <= 26; ++i) script.tap_key(i);
    script.keys({kDigitsKey, kSpace, kEditLine});
    script.keys({0, 1, kDel, 2, kOk});
    EXPECT_EQ(text(run("", 11, 2)), "13");
    for (int i = 0; i < 33; ++i) EXPECT_EQ(compact_keys(static_cast<float>(i)).state, 0) << i;

    // Frame 0: usable keys raised, the rest in the disabled look with digit labels.
    const std::vector<uint16_t> first = headless_frame(0);
    std::set<int> usable = range(0, 9);
    usable.insert({kDel, kOk, kCancel});
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(key_corner(first, i), rgb565(usable.count(i) ? kKeyFrameUp : 0)) << "key " << i;
    }
    EXPECT_EQ(key_patch(first, kDigitsKey), painted_key(kDigitsKey, 3, "Abc"));
    EXPECT_EQ(key_patch(first, 10), painted_key(10, 3, "!"));
    EXPECT_EQ(key_patch(first, 0), painted_key(0, 0, "1"));
}

TEST_F(CompactKeyboard, DigitsModeStopsAtTheMaximumLength) {
    TapScript script(headless_current_frame());
    script.keys({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0});  // eleven digits
    script.keys({1, 2});                             // the twelfth and thirteenth are ignored
    script.tap_key(kOk);
    EXPECT_EQ(text(run("", 11, 2)), "12345678901");
}

TEST_F(CompactKeyboard, OkAndCancelResults) {
    struct Case {
        const char* start;
        float maximum;
        std::vector<int> keys;
        const char* expected;
    };
    const Case cases[] = {
        {"", 11, {kOk}, ""},
        {"", 11, {kCancel}, ""},
        {"47", 11, {0, 1, kCancel}, "47"},               // cancel after typing gives the start back
        {"47", 11, {kDel, kDel, kDel, 4, kOk}, "5"},     // del on an empty text does nothing
        {"abc", 3, {0, kDel, 0, kOk}, "ab1"},            // full at start: only del makes room
    };
    for (const Case& c : cases) {
        prepare_toolkit_for_test();
        build_compact_keyboard_layout();
        paint_backdrop();
        headless_set_frame_cap(600);
        TapScript script(headless_current_frame());
        for (int k : c.keys) script.tap_key(k);
        EXPECT_EQ(text(run(c.start, c.maximum, 2)), c.expected) << "start \"" << c.start << "\"";
    }
}

TEST_F(CompactKeyboard, SlidingOffAKeyTypesNothing) {
    const Widget& one = compact_keys(0);
    const Widget& two = compact_keys(1);
    const int f = headless_current_frame();
    // Press on "1", slide to empty window space, lift there.
    headless_stylus(f, one.x + 5, one.y + 5, true);
    headless_stylus(f + 2, 62, 230, true);
    headless_stylus(f + 4, 62, 230, false);
    // Press on "1", slide onto "2", lift on "2": "2" was never pressed.
    headless_stylus(f + 6, one.x + 5, one.y + 5, true);
    headless_stylus(f + 8, two.x + 5, two.y + 5, true);
    headless_stylus(f + 10, two.x + 5, two.y + 5, false);
    // Press and lift on the edit line.
    script_tap(f + 12, 74, 135);
    TapScript script(f + 16);
    script.tap_key(kOk);
    EXPECT_EQ(text(run("", 11, 2)), "");

    // The frame after the press shows the key held; the one after the lift shows it up again.
    EXPECT_EQ(key_corner(headless_frame(f + 1), 0), rgb565(0));
    EXPECT_EQ(key_patch(headless_frame(f + 1), 0), painted_key(0, 1, "1"));
    EXPECT_EQ(key_corner(headless_frame(f + 5), 0), rgb565(kKeyFrameUp));
}

TEST_F(CompactKeyboard, StylusAlreadyDownAtEntrySelectsNothing) {
    // The caller's last poll saw the stylus down: no press edge in the dialog.
    stylus.previous_button = 1;
    const Widget& one = compact_keys(0);
    const int f = headless_current_frame();
    headless_stylus(f, one.x + 5, one.y + 5, true);
    headless_stylus(f + 3, one.x + 5, one.y + 5, false);
    TapScript script(f + 5);
    script.tap_key(kOk);
    EXPECT_EQ(text(run("", 11, 2)), "");
}

// ---------------------------------------------------------------------------
// Letters, shift and the digit switch
// ---------------------------------------------------------------------------

TEST_F(CompactKeyboard, ShiftIsACaseLockAndTheDigitKeySwitchesLabels) {
    TapScript script(headless_current_frame());
    script.tap_key(0);  // Q
    script.tap_key(kShift);
    const int after_shift = script.next();
    script.keys({0, 0});  // q q: the case stays
    script.tap_key(kDigitsKey);
    const int after_digits = script.next();
    script.tap_key(0);  // 1
    script.tap_key(kDigitsKey);
    const int after_letters = script.next();
    script.tap_key(0);  // q
    script.tap_key(kShift);
    script.keys({0, 10, kOk});  // Q A
    EXPECT_EQ(text(run("", 30, 0)), "Qqq1qQA");

    // Each switch acts in the frame of its release; look a frame later.
    EXPECT_EQ(key_patch(headless_frame(0), 0), painted_key(0, 0, "Q"));
    EXPECT_EQ(key_patch(headless_frame(after_shift), 0), painted_key(0, 0, "q"));
    EXPECT_EQ(key_patch(headless_frame(after_digits), 0), painted_key(0, 0, "1"));
    EXPECT_EQ(key_patch(headless_frame(after_digits), kDigitsKey), painted_key(kDigitsKey, 0, "Abc"));
    EXPECT_EQ(key_patch(headless_frame(after_letters), 0), painted_key(0, 0, "q"));
    EXPECT_EQ(key_patch(headless_frame(after_letters), kDigitsKey), painted_key(kDigitsKey, 0, "123"));
}

TEST_F(CompactKeyboard, ModeOneStartsWithUpperCaseLetters) {
    TapScript script(headless_current_frame());
    script.keys({0, 25, kSpace, kOk});
    EXPECT_EQ(text(run("", 30, 1)), "QN ");
}

TEST_F(CompactKeyboard, SpaceIgnoresTheMaximumLength) {
    TapScript script(headless_current_frame());
    script.keys({kSpace, 0, kSpace, kOk});
    EXPECT_EQ(text(run("ab", 2, 0)), "ab  ");
}

TEST_F(CompactKeyboard, SignsModeKeepsDigitLabelsOnTopAfterShift) {
    TapScript script(headless_current_frame());
    script.tap_key(kShift);
    const int after_shift = script.next();
    script.keys({20, 26, 0, 10, kSpace, kOk});  // + . 1, then "!" and space are unusable
    EXPECT_EQ(text(run("", 11, 3)), "+.1");
    EXPECT_EQ(key_patch(headless_frame(after_shift), 0), painted_key(0, 0, "1"));
    EXPECT_EQ(key_patch(headless_frame(after_shift), 10), painted_key(10, 3, "!"));
}

TEST_F(CompactKeyboard, OtherModesPaintNoKeysAndInheritUsableKeys) {
    {
        TapScript script(headless_current_frame());
        script.tap_key(kOk);
        EXPECT_EQ(text(run("", 11, 3)), "");  // leaves the shift key usable
    }
    const int first = headless_frame_count();
    TapScript script(headless_current_frame());
    script.tap_key(0);  // usable, but no label is on: types nothing
    script.tap_key(kShift);
    const int after_shift = script.next();
    script.keys({0, 10, kOk});  // Q, then the unusable "A"
    EXPECT_EQ(text(run("", 11, 4)), "Q");

    const std::vector<uint16_t> start = headless_frame(first);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(key_corner(start, i), rgb565(kWindowFill)) << "key " << i;
    EXPECT_EQ(key_patch(headless_frame(after_shift), 0), painted_key(0, 0, "Q"));
    EXPECT_EQ(key_patch(headless_frame(after_shift), 10), painted_key(10, 3, "A"));
    EXPECT_EQ(usable_keys().count(kShift), 1u);
}

TEST_F(CompactKeyboard, OtherModeAfterDigitsModeCanTypeNothing) {
    {
        TapScript script(headless_current_frame());
        script.tap_key(kOk);
        run("", 11, 2);
    }
    TapScript script(headless_current_frame());
    script.keys({0, kShift, kDigitsKey, 0, kOk});
    EXPECT_EQ(text(run("7", 11, 9)), "7");
}

// ---------------------------------------------------------------------------
// Looks
// ---------------------------------------------------------------------------

TEST_F(CompactKeyboard, LooksMatchGoldens) {
    struct Case {
        float mode;
        float look;
        const char* start;
        const char* golden;
    };
    const Case cases[] = {
        {2, 0, "470", "compact_keyboard_mode2"},
        {0, 0, "Hello", "compact_keyboard_mode0"},
        {0, 1, "Hello", "compact_keyboard_mode0_grey"},
    };
    for (const Case& c : cases) {
        prepare_toolkit_for_test();
        build_compact_keyboard_layout();
        paint_backdrop();
        headless_set_frame_cap(600);
        TapScript script(headless_current_frame());
        script.tap_key(kOk);
        run(c.start, 11, c.mode, c.look);
        EXPECT_TRUE(matches_golden(headless_frame(0), c.golden));
    }
}
