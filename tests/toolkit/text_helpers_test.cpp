// Text helpers: choose, replace, repeat, pad, trim, fixed width, cut, search,
// count, rotate and centre.
#include <gtest/gtest.h>

#include <string>

#include "toolkit.h"

namespace {

// Unwraps the byte string so EXPECT_EQ compares and prints plain std::string values.
std::string s(const PlatformString& p) { return p.bytes; }

// Only a flag equal to zero picks the first text; any other value, negative or fractional like
// 0.5, picks the second, and -0.0 counts as zero because it compares equal to it.
TEST(TextHelpers, SelectText) {
    const struct {
        float flag;
        const char* expected;
    } rows[] = {{0, "zero"}, {1, "other"}, {-1, "other"}, {0.5f, "other"}, {-0.0f, "zero"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.flag);
        EXPECT_EQ(s(select_text("zero", "other", row.flag)), row.expected);
    }
}

// The rows show the position truncated (1.9 acts as 1), a position at or past the end appending
// the replacement ("abc" at 7 gives "abcX"), an empty replacement deleting the character and a
// longer one widening the text.
TEST(TextHelpers, ReplaceCharAt) {
    const struct {
        const char* text;
        float position;
        const char* replacement;
        const char* expected;
    } rows[] = {
        {"abc", 0, "X", "Xbc"},   {"abc", 2, "X", "abX"},  {"abc", 1, "", "ac"},   {"abc", 1, "XY", "aXYc"},
        {"abc", 3, "X", "abcX"},  {"abc", 7, "X", "abcX"}, {"", 0, "X", "X"},      {"", 5, "X", "X"},
        {"abc", 1.9f, "X", "aXc"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " @" + std::to_string(row.position));
        // A named copy is passed so the following check can see that the call left it as it was.
        const PlatformString text = row.text;
        EXPECT_EQ(s(replace_char_at(text, row.position, row.replacement)), row.expected);
        EXPECT_EQ(s(text), row.text);  // the argument is only read
    }
}

// Both helpers take the same text and count in opposite orders and must agree: the count truncates
// (2.7 gives two copies, 0.5 none), zero or negative gives an empty text, and an empty text stays
// empty even for a count of 1e30.
TEST(TextHelpers, RepeatAndReplicate) {
    const struct {
        const char* text;
        float count;
        const char* expected;
    } rows[] = {
        {"ab", 3, "ababab"}, {"ab", 2.7f, "abab"}, {"ab", 1, "ab"}, {"ab", 0.5f, ""},
        {"ab", 0, ""},       {"ab", -2, ""},       {"", 3, ""},     {"", 1e30f, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " x" + std::to_string(row.count));
        EXPECT_EQ(s(repeat_text(row.text, row.count)), row.expected);
        EXPECT_EQ(s(replicate_text(row.count, row.text)), row.expected);
    }
}

// Blanks are added but nothing is cut: a width at or below the length, or a negative one, returns
// the text as it is, while 5.5 gives six characters, so a fraction counts as one more column.
TEST(TextHelpers, PadRightSpaces) {
    const struct {
        const char* text;
        float width;
        const char* expected;
    } rows[] = {{"abc", 5, "abc  "}, {"abc", 2, "abc"}, {"abc", 3, "abc"}, {"abc", 5.5f, "abc   "},
                {"", 2, "  "},       {"abc", -4, "abc"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        EXPECT_EQ(s(pad_right_spaces(row.text, row.width)), row.expected);
    }
}

// Each row gives one input with its expected left, right and two-sided trims; all-blank and empty
// inputs both end empty.
TEST(TextHelpers, Trimming) {
    const struct {
        const char* text;
        const char* left;
        const char* right;
        const char* both;
    } rows[] = {
        {"   ", "", "", ""},
        {"", "", "", ""},
        {" a b  ", "a b  ", " a b", "a b"},
        {"\tx ", "\tx ", "\tx", "\tx"},  // only code 32 is a blank
        {"ab", "ab", "ab", "ab"},
        {"  a", "a", "  a", "a"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "\"" << row.text << "\"");
        EXPECT_EQ(s(trim_left_spaces(row.text)), row.left);
        EXPECT_EQ(s(trim_right_spaces(row.text)), row.right);
        EXPECT_EQ(s(trim_spaces(row.text)), row.both);
    }
}

// Side 1 pads zeros on the left, sides 0 and 2 on the right; the minus sign is just a character
// ("00-5"), an over-long number keeps its leading characters ("1234" in 2 gives "12", "3.5" gives
// "3."), widths truncate, and a width of zero or less returns the number whole.
TEST(TextHelpers, NumberFixedWidth) {
    const struct {
        float number, width, side;
        const char* expected;
    } rows[] = {
        {5, 3, 1, "005"},   {5, 3, 0, "500"},   {5, 3, 2, "500"},    {0.5f, 3, 1, "0.5"},
        {-5, 4, 1, "00-5"}, {1234, 2, 1, "12"}, {3.5f, 2, 1, "3."},  {7, 2.5f, 1, "07"},
        {47, 0, 1, "47"},   {47, -3, 1, "47"},  {47, 2, 1, "47"},    {1234, 2.9f, 0, "12"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.number) + " w" + std::to_string(row.width));
        EXPECT_EQ(s(number_fixed_width(row.number, row.width, row.side)), row.expected);
    }
}

// left_part keeps the first count characters after truncation, and a negative or oversized count
// returns all four. last_character returns "d" for every count except those truncating to zero,
// which give an empty text.
TEST(TextHelpers, LeftPartAndLastCharacter) {
    const struct {
        float count;
        const char* left;
        const char* last;
    } rows[] = {{2, "ab", "d"},     {2.9f, "ab", "d"}, {10, "abcd", "d"}, {0, "", ""},
                {0.5f, "", ""},     {-1, "abcd", "d"}, {1, "a", "d"},     {3, "abc", "d"},
                {-2, "abcd", "d"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        EXPECT_EQ(s(left_part("abcd", row.count)), row.left);
        EXPECT_EQ(s(last_character("abcd", row.count)), row.last);
    }
    // An empty text has no last character for either sign of count.
    EXPECT_EQ(s(last_character("", 1)), "");
    EXPECT_EQ(s(last_character("", -1)), "");
}

// The result is one-based with 0 for no match, and start skips that many characters: from 3 the
// search sees "dcd" and reports 5. An empty pattern reports the first position after the skip, and
// a negative or too-large start finds nothing.
TEST(TextHelpers, FindFrom) {
    const struct {
        const char* text;
        const char* pattern;
        float start;
        float expected;
    } rows[] = {
        {"abcdcd", "cd", 0, 3}, {"abcdcd", "cd", 3, 5}, {"abcdcd", "cd", 5, 0}, {"abcdcd", "zz", 0, 0},
        {"abcdcd", "", 2, 3},   {"abcdcd", "cd", 6, 0}, {"abcdcd", "cd", 9, 0}, {"abcdcd", "ab", -1, 0},
        {"abcdcd", "a", 0, 1},  {"", "a", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " from " + std::to_string(row.start));
        EXPECT_EQ(find_from(row.text, row.pattern, row.start), row.expected);
    }
}

// Matches do not overlap, so "aaaa" holds two "aa" and "aaa" holds one.
TEST(TextHelpers, CountOccurrences) {
    const struct {
        const char* text;
        const char* pattern;
        float expected;
    } rows[] = {
        {"abxab", "ab", 2}, {"", "ab", 0},   {"aaaa", "aa", 2}, {"aaa", "aa", 1},
        {"ab", "abc", 0},   {"xyz", "q", 0},
        // An empty pattern counts as none rather than matching forever.
        {"abc", "", 0},     {"", "", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " in " + row.text);
        EXPECT_EQ(count_occurrences(row.text, row.pattern), row.expected);
    }
}

// Direction 1 moves the first character to the end; every other direction, including 0, 2 and -1,
// moves the last character to the front.
TEST(TextHelpers, RotateTextByOne) {
    const struct {
        const char* text;
        float direction;
        const char* expected;
    } rows[] = {
        {"abc", 1, "bca"}, {"abc", 0, "cab"}, {"abc", 2, "cab"}, {"abc", -1, "cab"},
        {"a", 1, "a"},     {"a", 0, "a"},     {"", 1, ""},       {"", 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " dir " + std::to_string(row.direction));
        EXPECT_EQ(s(rotate_text_by_one(row.text, row.direction)), row.expected);
    }
}

// The rows fit a margin on each side of floor((width - length) / 2) + 1 blanks, with a negative
// half taken as zero: "abc" in 10 gets 3 + 1 = 4 blanks each side, and an over-long text still
// gets one.
TEST(TextHelpers, CentreText) {
    const struct {
        const char* text;
        float width;
        const char* expected;
    } rows[] = {
        {"", 0, "  "},
        {"", 5, "      "},
        {"abc", 10, "    abc    "},
        {"abcd", 10, "    abcd    "},
        {"abcdefghijkl", 10, " abcdefghijkl "},
        {"abcdefghij", 10, " abcdefghij "},
        {"ab", 5.9f, "  ab  "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " in " + std::to_string(row.width));
        EXPECT_EQ(s(centre_text(row.text, row.width)), row.expected);
    }
}

}  // namespace
