// Start-up settings, the command line and the system property query.
#include <gtest/gtest.h>

#include "platform.h"

namespace {

TEST(Settings, DefaultsBeforeTheProgramWritesThem) {
    RuntimeSettings s;
    EXPECT_EQ(s.screen_width, 320);
    EXPECT_EQ(s.screen_height, 240);
    EXPECT_EQ(s.frames_per_second, 60);
    EXPECT_EQ(s.end_report, 0);
    EXPECT_TRUE(s.menu_launcher.empty());  // unset on the desktop
    runtime_settings().input_grab = 1;
    EXPECT_EQ(runtime_settings().input_grab, 1);  // one shared record
    runtime_settings().input_grab = 0;
}

TEST(Settings, CommandLineStringIsShared) {
    command_line_string() = "";
    append_text_to_string(command_line_string(), "quorvel ");
    EXPECT_EQ(command_line_string().bytes, "quorvel ");
    command_line_string() = "";
}

struct PropertyCase {
    const char* key;
    const char* expected;
};

TEST(Settings, SystemPropertyKeysAreUpperCased) {
    const PropertyCase cases[] = {
        {"", "GP2X"},
        {"PLATFORM", "NO_DATA"},
        {"gp2x", "NO_DATA"},
        {"compiled ", "NO_DATA"},
    };
    for (const auto& c : cases) EXPECT_EQ(query_system_property(c.key).bytes, c.expected) << c.key;
    // "COMPILED" asks the program; without one the fallback answers.
    EXPECT_EQ(query_system_property("COMPILED"), build_stamp_text());
    EXPECT_EQ(query_system_property("Compiled"), build_stamp_text());
}

}  // namespace
