// Byte strings: construction, boundaries of substring and find, case,
// comparisons and joins.
#include <gtest/gtest.h>

#include <string>

#include "platform.h"

namespace {

PlatformString bytes(const std::string& b) { return PlatformString(b); }

struct ExtractCase {
    const char* text;
    float start;
    float count;
    const char* expected;
};

TEST(Strings, ExtractSubstringBoundaries) {
    const ExtractCase cases[] = {
        {"HELLO", 1, 3, "ELL"},
        {"HELLO", 0, 5, "HELLO"},
        {"HELLO", 0, -1, "HELLO"},    // negative count: to the end
        {"HELLO", 2, -7, "LLO"},
        {"HELLO", 3, 10, "LO"},       // a count past the end is cut there
        {"HELLO", 4, 1, "O"},
        {"HELLO", 5, 1, ""},          // start at the end
        {"HELLO", 9, -1, ""},         // start past the end
        {"HELLO", -1, 2, ""},         // negative start
        {"HELLO", 2, 0, ""},          // count 0
        {"HELLO", 1.9f, 2.9f, "EL"},  // both truncated toward zero
        {"HELLO", -0.5f, 1, "H"},     // -0.5 truncates to 0, not negative
        {"", 0, -1, ""},
        {"HELLO", 1, 3e9f, "ELLO"},   // absurd counts saturate, still cut at the end
        {"HELLO", 1, -3e9f, "ELLO"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(extract_substring(c.text, c.start, c.count).bytes, c.expected)
            << "\"" << c.text << "\" start " << c.start << " count " << c.count;
    }
}

struct FindCase {
    const char* text;
    const char* pattern;
    float start;
    float expected;
};

TEST(Strings, FindSubstringBoundaries) {
    const FindCase cases[] = {
        {"HELLO", "L", 0, 2},
        {"HELLO", "L", 3, 3},       // at start counts
        {"HELLO", "L", 4, -1},
        {"HELLO", "LO", 0, 3},
        {"HELLO", "HELLO", 0, 0},
        {"HELLO", "HELLOX", 0, -1},  // longer than the text
        {"HELLO", "h", 0, -1},       // case matters
        {"HELLO", "H", -1, -1},      // negative start
        {"HELLO", "O", 5, -1},       // start at the end: nothing left to find
        {"HELLO", "", 0, 0},         // an empty pattern is found at start...
        {"HELLO", "", 2, 2},
        {"HELLO", "", 5, 5},         // ...also at the very end
        {"HELLO", "", 6, -1},        // but not past it
        {"", "", 0, 0},
        {"", "A", 0, -1},
        {"ABAB", "AB", 1.7f, 2},     // start truncated
    };
    for (const auto& c : cases) {
        EXPECT_EQ(find_substring(c.text, c.pattern, c.start), c.expected)
            << "\"" << c.pattern << "\" in \"" << c.text << "\" from " << c.start;
    }
}

TEST(Strings, ZeroBytesAreOrdinaryBytes) {
    PlatformString s = bytes(std::string("A\0B", 3));
    EXPECT_EQ(get_string_length(s), 3);
    EXPECT_EQ(extract_substring(s, 1, 2).bytes, std::string("\0B", 2));
    EXPECT_EQ(find_substring(s, "B", 0), 2);
    EXPECT_EQ(find_substring(s, bytes(std::string("\0", 1)), 0), 1);
    EXPECT_EQ(join_strings(s, s).bytes.size(), 6u);
    // A text argument ends at its first zero, the string does not.
    EXPECT_EQ(test_string_equals_text(s, "A"), 0);
    EXPECT_EQ(test_strings_equal(s, bytes(std::string("A\0B", 3))), 1);
    EXPECT_EQ(test_strings_equal(s, bytes(std::string("A\0C", 3))), 0);
}

struct CharCase {
    float code;
    unsigned char expected;
};

TEST(Strings, MakeCharStringKeepsLowByte) {
    const CharCase cases[] = {
        {65, 'A'}, {0, 0}, {255, 255}, {256, 0}, {321, 'A'}, {-1, 255}, {65.9f, 'A'}, {-0.9f, 0},
    };
    for (const auto& c : cases) {
        PlatformString s = make_char_string(c.code);
        ASSERT_EQ(s.bytes.size(), 1u) << c.code;  // length 1 even for code 0
        EXPECT_EQ(static_cast<unsigned char>(s.bytes[0]), c.expected) << c.code;
        EXPECT_EQ(get_first_char_code(s), c.expected) << c.code;
    }
}

TEST(Strings, FirstCharCodeAndLength) {
    EXPECT_EQ(get_first_char_code(""), 0);
    EXPECT_EQ(get_first_char_code("abc"), 97);
    EXPECT_EQ(get_first_char_code(bytes("\xff")), 255);  // unsigned, never negative
    EXPECT_EQ(get_string_length(""), 0);
    EXPECT_EQ(get_string_length("Tollerance "), 11);
    EXPECT_EQ(get_string_length(bytes("\xc3\xa4")), 2);  // bytes, not characters
}

TEST(Strings, UpperCaseTouchesOnlyAToZ) {
    EXPECT_EQ(make_upper_case("abz").bytes, "ABZ");
    EXPECT_EQ(make_upper_case("a1_{`@[ Z").bytes, "A1_{`@[ Z");
    EXPECT_EQ(make_upper_case(bytes("\xe4\xfc" "x")).bytes, "\xe4\xfc" "X");
    EXPECT_EQ(make_upper_case("").bytes, "");
}

TEST(Strings, ConstructCopyAssignAppend) {
    PlatformString a = make_string_from_text("abc");
    PlatformString b = copy_string(a);
    append_text_to_string(b, "def");
    EXPECT_EQ(a.bytes, "abc");  // copies are independent
    EXPECT_EQ(b.bytes, "abcdef");
    append_text_to_string(b, PlatformString(std::string("\0x", 2)));
    EXPECT_EQ(b.bytes, std::string("abcdef\0x", 8));
    assign_string_text(b, "z");
    EXPECT_EQ(b.bytes, "z");
    assign_string_text(b, nullptr);
    EXPECT_EQ(b.bytes, "");
    EXPECT_EQ(make_string_from_text_alt("q").bytes, "q");
    EXPECT_EQ(make_string_from_text(nullptr).bytes, "");
    EXPECT_EQ(init_empty_string().bytes, "");
    destroy_string(a);
    EXPECT_EQ(a.bytes, "");
}

TEST(Strings, ComparisonsAreByteForByte) {
    EXPECT_EQ(test_string_equals_text("abc", "abc"), 1);
    EXPECT_EQ(test_string_equals_text("abc", "ABC"), 0);
    EXPECT_EQ(test_string_equals_text("abc", "ab"), 0);
    EXPECT_EQ(test_string_equals_text("", ""), 1);
    EXPECT_EQ(test_strings_equal("x ", "x"), 0);
    EXPECT_EQ(test_string_differs_text("abc", "abc"), 0);
    EXPECT_EQ(test_string_differs_text("abc", "abd"), 1);
}

TEST(Strings, JoinsWriteNumbersAsNumberTexts) {
    EXPECT_EQ(join_strings("ab", "cd").bytes, "abcd");
    EXPECT_EQ(join_string_text("ab", "cd").bytes, "abcd");
    EXPECT_EQ(join_text_string("ab", "cd").bytes, "abcd");
    EXPECT_EQ(join_number_string(47, " ohm").bytes, "47 ohm");
    EXPECT_EQ(join_number_string(0.5f, "").bytes, ".5");
    EXPECT_EQ(join_text_number("v=", -0.25f).bytes, "v=-.25");
    EXPECT_EQ(join_text_number("", 100).bytes, "100");
}

}  // namespace
