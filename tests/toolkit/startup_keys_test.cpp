/*
 * Tests the toolkit's start-up and its keyboard state tracker. The fixture prepares the toolkit
 * before each test. Scripted headless key events are then driven frame by frame through
 * update_key_states, get_key_state and show_frame. The checks cover the key-code settings, the
 * platform name, the keyboard layout, the pointer option and the screen mode that init_toolkit
 * sets. They also cover the pressed, held and released values the tracker reports, its index
 * rules, and the error 9 ending for out-of-range codes or arrays.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "support.h"
#include "toolkit.h"

namespace {

class StartupKeysTest : public ::testing::Test {
protected:
    void SetUp() override { prepare_toolkit_for_test(); }

    // One tracker update per frame slot, then on to the next slot.
    std::vector<float> states_over_frames(int code, int frames) {
        // The update comes before the read so that a key event scheduled for slot i is seen in
        // reading i; show_frame then moves time on to slot i+1.
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            update_key_states();
            seen.push_back(get_key_state(static_cast<float>(code)));
            show_frame();
        }
        return seen;
    }
};

TEST_F(StartupKeysTest, InitSetsTheSeventeenKeyCodes) {
    struct Setting {
        const char* name;
        float* value;
        float expected;
    };
    // Each row pairs a name, used only in failure messages, with the global it checks and the
    // value init should have left there.
    const Setting settings[] = {
        {"none", &key_code_none, 0},          {"escape", &key_code_escape, 1},
        {"page_down", &key_code_page_down, 209}, {"page_up", &key_code_page_up, 201},
        {"tab", &key_code_tab, 15},           {"enter", &key_code_enter, 28},
        {"right_shift", &key_code_right_shift, 54}, {"left_shift", &key_code_left_shift, 42},
        {"w", &key_code_w, 17},               {"s", &key_code_s, 31},
        {"d", &key_code_d, 32},               {"a", &key_code_a, 30},
        {"right", &key_code_right, 205},      {"left", &key_code_left, 203},
        {"down", &key_code_down, 208},        {"up", &key_code_up, 200},
        {"space", &key_code_space, 57},
    };
    for (const Setting& s : settings) EXPECT_EQ(*s.value, s.expected) << s.name;

    // set_key_code_settings gives the same values again.
    for (const Setting& s : settings) *s.value = -7;
    set_key_code_settings();
    for (const Setting& s : settings) EXPECT_EQ(*s.value, s.expected) << s.name;
}

TEST_F(StartupKeysTest, InitLearnsThePlatformNameAndBuildsTheLayout) {
    EXPECT_EQ(platform_name.bytes, "GP2X");
    EXPECT_EQ(full_keys(15).label.bytes, "a");
    EXPECT_EQ(full_keys(57).shifted_label.bytes, "*");
    // The device's name sets no screen mode, so no frame was shown.
    EXPECT_EQ(headless_frame_count(), 0);
    EXPECT_EQ(runtime_settings().screen_width, 320);
    EXPECT_EQ(runtime_settings().screen_height, 240);
}

// The platform name decides whether init_toolkit asks for a larger screen.
// Only the exact name WIN32 does; set_screen_mode shows five frames.
TEST_F(StartupKeysTest, OnlyWin32SwitchesTo640By480) {
    // init_toolkit changes the size and full-screen fields, so the saved settings are restored
    // before each case and at the end.
    const RuntimeSettings saved = runtime_settings();
    struct Case {
        const char* name;
        int frames;
        float width, height, full_screen;
    };
    // Near misses of WIN32 (lower case, a trailing space, the empty name) keep 320 by 240 with
    // full screen still 1; only WIN32 clears full screen to 0.
    const Case cases[] = {
        {"WIN32", 5, 640, 480, 0}, {"WINCE", 0, 320, 240, 1}, {"GP2X", 0, 320, 240, 1},
        {"win32", 0, 320, 240, 1}, {"WIN32 ", 0, 320, 240, 1}, {"LINUX", 0, 320, 240, 1},
        {"", 0, 320, 240, 1},
    };
    for (const Case& c : cases) {
        runtime_settings() = saved;
        runtime_settings().system_name = c.name;
        runtime_settings().full_screen = 1;
        const int frames_before = headless_frame_count();
        init_toolkit(1);
        SCOPED_TRACE(testing::Message() << "platform \"" << c.name << "\"");
        EXPECT_EQ(platform_name.bytes, c.name);
        EXPECT_EQ(headless_frame_count() - frames_before, c.frames);
        EXPECT_EQ(runtime_settings().screen_width, c.width);
        EXPECT_EQ(runtime_settings().screen_height, c.height);
        EXPECT_EQ(runtime_settings().full_screen, c.full_screen);
        // The rest of the start-up runs whatever the name.
        EXPECT_EQ(key_code_up, 200);
        EXPECT_EQ(full_keys(15).label.bytes, "a");
    }
    runtime_settings() = saved;
}

TEST_F(StartupKeysTest, Win32ScreenModeComesBeforeTheFontLoad) {
    const RuntimeSettings saved = runtime_settings();
    // The process id in the name keeps concurrent runs from sharing the directory.
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("quorvel_startup_" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    set_file_base_directory(empty.string());
    runtime_settings().system_name = "WIN32";
    const int frames_before = headless_frame_count();

    // No font file here: the load ends the program, after the mode change.
    EXPECT_EQ(run_until_end([] { init_toolkit(1); }), 3);
    // Five frames before the ending show the mode change ran before the font load failed.
    EXPECT_EQ(headless_frame_count() - frames_before, 5);
    EXPECT_EQ(runtime_settings().screen_width, 640);

    runtime_settings() = saved;
    std::filesystem::remove_all(empty);
}

TEST_F(StartupKeysTest, PointerFlagDecidesThePointerOption) {
    // A flag of 0 leaves the platform's pointer as it was, shown or hidden;
    // any other flag shows it.
    struct Case {
        float visible_before, flag;
        float option, visible_after;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 1}, {0, 0.5f, 1, 1}, {1, 0.5f, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}, {0, -1, 1, 1},
    };
    for (const Case& c : cases) {
        set_pointer_visible(c.visible_before);
        // The sentinel -7 exposes a case where init never writes the option.
        pointer_option = -7;
        init_toolkit(c.flag);
        EXPECT_EQ(pointer_option, c.option) << "flag " << c.flag << ", pointer shown before " << c.visible_before;
        EXPECT_EQ(pointer_visible(), c.visible_after)
            << "flag " << c.flag << ", pointer shown before " << c.visible_before;
    }
}

TEST_F(StartupKeysTest, HeldKeyReadsPressedHeldReleasedUp) {
    clear_key_states();
    headless_key(1, 32, true);
    headless_key(4, 32, false);
    // Pressed at slot 1 and lifted at slot 4, code 32 reads 0, then 2 on the first update that
    // sees it down, 1 while held, -1 on the update that sees it up, then 0.
    EXPECT_EQ(states_over_frames(32, 6), (std::vector<float>{0, 2, 1, 1, -1, 0}));
    EXPECT_EQ(key_previous(32), 0);
}

TEST_F(StartupKeysTest, TapBetweenTwoUpdatesIsNotSeen) {
    clear_key_states();
    headless_key(1, 32, true);
    headless_key(2, 32, false);
    update_key_states();  // slot 0
    show_frame();
    show_frame();  // the whole tap passes in slot 1 without an update
    update_key_states();
    EXPECT_EQ(get_key_state(32), 0);
}

TEST_F(StartupKeysTest, KeyDownWhenClearedReadsPressedAgain) {
    // The key stays down from slot 0, so the second update already reads held (1).
    headless_key(0, 200, true);
    update_key_states();
    update_key_states();
    EXPECT_EQ(get_key_state(200), 1);
    clear_key_states();
    EXPECT_EQ(get_key_state(200), 0);
    EXPECT_EQ(key_previous(200), 0);
    // Clearing zeroes the previous state too, so the still-down key reads as a new press (2).
    update_key_states();
    EXPECT_EQ(get_key_state(200), 2);
}

TEST_F(StartupKeysTest, GetKeyStateTruncatesAndCountsNegativeCodesFromTheEnd) {
    clear_key_states();
    // Worked: -1 indexes slot 255 and -256 slot 0. 3.9 truncates to 3, and -0.5 truncates toward
    // zero to 0, not -1.
    key_states(255) = -1;
    key_states(0) = 2;
    key_states(3) = 1;
    EXPECT_EQ(get_key_state(-1), -1);
    EXPECT_EQ(get_key_state(-256), 2);
    EXPECT_EQ(get_key_state(3.9f), 1);
    EXPECT_EQ(get_key_state(-0.5f), 2);  // truncates to code 0
}

TEST_F(StartupKeysTest, CodeOutsideTheArrayEndsWithError9) {
    // 256 is one past the last slot, and -257 is one before the lowest accepted negative code.
    for (float code : {256.0f, -257.0f}) {
        // Resetting the registers makes any error code present come from this call alone.
        error_registers() = ErrorRegisters{};
        EXPECT_NE(run_until_end([&] { get_key_state(code); }), -1) << code;
        EXPECT_EQ(error_registers().last_error_code, 9) << code;
    }
}

TEST_F(StartupKeysTest, TooSmallArraysEndWithError9) {
    // The 100-slot array is shorter than the codes the update walks, which is enough to end the
    // run.
    key_states.size_to(100);
    EXPECT_NE(run_until_end([] { update_key_states(); }), -1);
    EXPECT_EQ(error_registers().last_error_code, 9);

    error_registers() = ErrorRegisters{};
    key_states.size_to(256);
    // key_previous one short of key_states is enough to make clear_key_states fail.
    key_previous.size_to(255);
    EXPECT_NE(run_until_end([] { clear_key_states(); }), -1);
    EXPECT_EQ(error_registers().last_error_code, 9);
}

}  // namespace
