// Program entry and start-up: the command line, the platform settings, the
// build stamp and a whole run from start to " Quit ".
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app.h"
#include "headless.h"

namespace {

// The calculator's own set_screen_mode later rewrites the full-screen flag,
// so a whole run checks it separately.
void expect_program_settings(const RuntimeSettings& s, bool with_full_screen = true) {
    EXPECT_EQ(s.screen_width, 320);
    EXPECT_EQ(s.screen_height, 240);
    EXPECT_EQ(s.frames_per_second, 60);
    EXPECT_EQ(s.input_grab, 1);
    if (with_full_screen) {
        EXPECT_EQ(s.full_screen, 1);
    }
    EXPECT_EQ(s.display_option, 0);
    EXPECT_EQ(s.end_report, 0);
}

void scramble_settings() {
    RuntimeSettings& s = runtime_settings();
    s.screen_width = 1;
    s.screen_height = 2;
    s.frames_per_second = 3;
    s.input_grab = 4;
    s.full_screen = 5;
    s.display_option = 6;
    s.end_report = 7;
}

TEST(Program, CommandLineIsEachArgumentFollowedByABlank) {
    const struct {
        std::vector<std::string> args;
        const char* expected;
    } rows[] = {
        {{"quorvel"}, "quorvel "},
        {{"quorvel", "a", "b"}, "quorvel a b "},
        {{"./quorvel", "", "x y"}, "./quorvel  x y "},
        {{}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        assign_string_text(command_line_string(), "");
        std::vector<std::string> storage = row.args;
        std::vector<char*> argv;
        for (std::string& a : storage) argv.push_back(a.data());
        argv.push_back(nullptr);
        const PlatformString line = build_command_line(static_cast<int>(storage.size()), argv.data());
        EXPECT_EQ(line.bytes, row.expected);
        EXPECT_EQ(command_line_string().bytes, row.expected);
    }
}

TEST(Program, StoreRuntimeSettingsWritesTheTable) {
    scramble_settings();
    runtime_settings().menu_launcher = "launcher";
    store_runtime_settings();
    expect_program_settings(runtime_settings());
    EXPECT_EQ(runtime_settings().menu_launcher, "launcher");  // nothing else changes
    runtime_settings().menu_launcher.clear();
}

TEST(Program, BuildStampIsFixedDateDashTime) {
    const PlatformString stamp = build_stamp_text();
    // "Mmm dd yyyy-hh:mm:ss": A upper case, a lower case, d a digit, _ a digit or a blank.
    const std::string shape = "Aaa _d dddd-dd:dd:dd";
    ASSERT_EQ(stamp.bytes.size(), shape.size());
    for (size_t i = 0; i < shape.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(stamp.bytes[i]);
        bool fits = false;
        switch (shape[i]) {
            case 'A': fits = std::isupper(c) != 0; break;
            case 'a': fits = std::islower(c) != 0; break;
            case 'd': fits = std::isdigit(c) != 0; break;
            case '_': fits = c == ' ' || std::isdigit(c) != 0; break;
            default: fits = c == static_cast<unsigned char>(shape[i]); break;
        }
        EXPECT_TRUE(fits) << "character " << i << " of \"" << stamp.bytes << "\"";
    }
    EXPECT_EQ(build_stamp_text().bytes, stamp.bytes);
    // The platform answers "COMPILED" with the program's own stamp.
    EXPECT_EQ(query_system_property("compiled").bytes, stamp.bytes);
}

TEST(Program, AlwaysZero) { EXPECT_EQ(app_always_zero(), 0); }

// A whole run: settings written, the calculator's frames, " Quit " released,
// and the end through end_program as a normal end.
TEST(Program, StartProgramRunsTheCalculatorAndEndsOnQuit) {
    headless_reset();
    headless_set_frame_cap(600);
    scramble_settings();
    ErrorRegisters& errors = error_registers();
    errors = ErrorRegisters{5, 6, 7};
    assign_string_text(command_line_string(), "stale");
    // " Quit " sits at (248, 212), 48 x 20.
    headless_stylus(20, 270, 220, true);
    headless_stylus(23, 270, 220, false);

    int code = -1;
    try {
        start_program(0, 0, "quorvel a b ", 0);
    } catch (const ProgramEnd& end) {
        code = end.code;
    }
    EXPECT_EQ(code, 0);
    expect_program_settings(runtime_settings(), false);
    EXPECT_EQ(command_line_string().bytes, "quorvel a b ");
    EXPECT_EQ(errors.error_line, 0);
    EXPECT_EQ(errors.current_line, 0);
    EXPECT_EQ(errors.last_error_code, 0);
    // Ended by the release on " Quit ", well before the frame cap.
    EXPECT_GT(headless_frame_count(), 20);
    EXPECT_LT(headless_frame_count(), 30);
    headless_set_frame_cap(0);
}

}  // namespace
