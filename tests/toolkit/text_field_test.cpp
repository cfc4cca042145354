#include <string>
#include <vector>

#include "support.h"
#include "toolkit.h"

namespace {

// The device's Enter button types code 10; code 207 puts the initial text back.
constexpr int kEnter = 28, kRestore = 207;

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepare_toolkit_for_test();
        headless_set_frame_cap(5000);
    }

    // Types the codes one after another, each after the previous key's
    // 300 ms pause (18 frame slots) is over, and finishes with Enter.
    void type(const std::vector<int>& codes) {
        int frame = 2;
        for (int c : codes) {
            headless_typed_key(frame, c);
            frame += 25;
        }
        headless_typed_key(frame, kEnter);
    }
    void type(const std::string& text, std::vector<int> extra_after = {}) {
        std::vector<int> codes(text.begin(), text.end());
        codes.insert(codes.end(), extra_after.begin(), extra_after.end());
        type(codes);
    }

    std::string edit(const char* initial, float maximum_length, float mode, float x = 40, float y = 60) {
        PlatformString result;
        const int end =
            run_until_end([&] { result = edit_text_from_keyboard(initial, x, y, maximum_length, mode); });
        EXPECT_EQ(end, -1) << "the field did not return";
        return result.bytes;
    }
};

TEST_F(TextFieldTest, ModesChooseTheAcceptedCharacters) {
    struct Case {
        float mode;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {1, "12 a3.", "123"},
        {2, "ab 1Z", "ab Z"},
        {0, "a1 ,.-+_'!()=$/%[]", "a1 ,.-+_'!()=$/%[]"},
        {5, "x#&@~y", "xy"},
        {1, "#&", ""},
        {2, "#&", ""},
    };
    for (const Case& c : cases) {
        prepare_toolkit_for_test();
        headless_set_frame_cap(5000);
        type(std::string(c.typed));
        EXPECT_EQ(edit("", 30, c.mode), c.expected) << "mode " << c.mode << " typed " << c.typed;
    }
}

TEST_F(TextFieldTest, EnterOnAnEmptyFieldReturnsEmpty) {
    type(std::vector<int>{});
    EXPECT_EQ(edit("", 5, 0), "");
}

TEST_F(TextFieldTest, MaximumLengthHoldsUntilRestored) {
    type("abcd", {kRestore, 'e', 'f', 'g', 'h'});
    EXPECT_EQ(edit("", 3, 2), "efg");
}

TEST_F(TextFieldTest, RestoreCountsTheInitialText) {
    type("c", {kRestore, 'd', 'e'});
    EXPECT_EQ(edit("ab", 3, 2), "abd");
}

TEST_F(TextFieldTest, LongInitialTextIsKeptWhole) {
    type("x", {kRestore, 'y'});
    EXPECT_EQ(edit("abcd", 3, 2), "abcd");
}

TEST_F(TextFieldTest, IgnoredCodesStillPause) {
    // Each key is followed by a 300 ms pause with no frame; a code that does
    // nothing still pays it.
    for (int code : {127, 200, 206, 208, 255}) {
        prepare_toolkit_for_test();
        headless_set_frame_cap(5000);
        headless_typed_key(1, code);
        headless_typed_key(2, kEnter);
        EXPECT_EQ(edit("ab", 5, 0), "ab") << "code " << code;
        EXPECT_GE(headless_virtual_ms(), 600) << "code " << code;
        // Frames: one before the key, the key's, and the Enter frame.
        EXPECT_EQ(headless_frame_count(), 3) << "code " << code;
    }
}

TEST_F(TextFieldTest, FramesWithoutKeysDoNotPause) {
    headless_typed_key(10, kEnter);
    EXPECT_EQ(edit("", 5, 0), "");
    EXPECT_EQ(headless_frame_count(), 11);
}

// The frame in which Enter arrives is still shown, with the final text.
TEST_F(TextFieldTest, FinalFrameOverTheBackdrop) {
    fill_rectangle(0, 0, 320, 240, 0x406080);
    save_screen_backdrop();
    type("Hi 5!");
    EXPECT_EQ(edit("", 12, 0, 40, 60), "Hi 5!");
    EXPECT_TRUE(matches_golden(headless_frame(-1), "text_field_final"));
}

}  // namespace
