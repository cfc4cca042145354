#include <vector>

#include "support.h"
#include "toolkit.h"

namespace {

class StartupKeysTest : public ::testing::Test {
protected:
    void SetUp() override { prepare_toolkit_for_test(); }

    // One tracker update per frame slot, then on to the next slot.
    std::vector<float> states_over_frames(int code, int frames) {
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

TEST_F(StartupKeysTest, PointerFlagDecidesThePointerOption) {
    set_pointer_visible(0);
    init_toolkit(0);
    EXPECT_EQ(pointer_option, 0);
    EXPECT_EQ(pointer_visible(), 0) << "init_toolkit(0) must leave the platform's pointer alone";

    init_toolkit(0.5f);
    EXPECT_EQ(pointer_option, 1);
    EXPECT_EQ(pointer_visible(), 1);
}

TEST_F(StartupKeysTest, HeldKeyReadsPressedHeldReleasedUp) {
    clear_key_states();
    headless_key(1, 32, true);
    headless_key(4, 32, false);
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
    headless_key(0, 200, true);
    update_key_states();
    update_key_states();
    EXPECT_EQ(get_key_state(200), 1);
    clear_key_states();
    EXPECT_EQ(get_key_state(200), 0);
    EXPECT_EQ(key_previous(200), 0);
    update_key_states();
    EXPECT_EQ(get_key_state(200), 2);
}

TEST_F(StartupKeysTest, GetKeyStateTruncatesAndCountsNegativeCodesFromTheEnd) {
    clear_key_states();
    key_states(255) = -1;
    key_states(0) = 2;
    key_states(3) = 1;
    EXPECT_EQ(get_key_state(-1), -1);
    EXPECT_EQ(get_key_state(-256), 2);
    EXPECT_EQ(get_key_state(3.9f), 1);
    EXPECT_EQ(get_key_state(-0.5f), 2);  // truncates to code 0
}

TEST_F(StartupKeysTest, CodeOutsideTheArrayEndsWithError9) {
    for (float code : {256.0f, -257.0f}) {
        error_registers() = ErrorRegisters{};
        EXPECT_NE(run_until_end([&] { get_key_state(code); }), -1) << code;
        EXPECT_EQ(error_registers().last_error_code, 9) << code;
    }
}

TEST_F(StartupKeysTest, TooSmallArraysEndWithError9) {
    key_states.size_to(100);
    EXPECT_NE(run_until_end([] { update_key_states(); }), -1);
    EXPECT_EQ(error_registers().last_error_code, 9);

    error_registers() = ErrorRegisters{};
    key_states.size_to(256);
    key_previous.size_to(255);
    EXPECT_NE(run_until_end([] { clear_key_states(); }), -1);
    EXPECT_EQ(error_registers().last_error_code, 9);
}

}  // namespace
