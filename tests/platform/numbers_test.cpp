// Number texts: parsing, the trimmed ten-digit form, integers and fixed
// decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform.h"

namespace {

// A value and its expected text, shared by the ten-digit and the integer formatting tests.
struct FormatCase {
    float value;
    const char* expected;
};

// The cases show ten significant digits, then trailing zeros after the point and a leading 0
// before it dropped: 4.7f is stored as 4.6999998093..., giving 4.699999809, and 1234567890 rounds
// to the float 1234567936, which still fits in ten digits.
TEST(NumberTexts, FormatNumberTextTrimsTheTenDigitForm) {
    const FormatCase cases[] = {
        {3, "3"},
        {47, "47"},
        {100, "100"},  // zeros before the point stay
        {10, "10"},
        {0, "0"},      // ".0" becomes "0"
        {0.5f, ".5"},
        {-0.25f, "-.25"},
        {4.7f, "4.699999809"},
        {1e10f, "1.000000000e+10"},  // with an exponent nothing is trimmed
        {-1e10f, "-1.000000000e+10"},
        {-1, "-1"},
        {2.5f, "2.5"},
        {0.1f, ".1000000015"},
        {0.05f, ".05000000075"},
        {1234567890.0f, "1234567936"},  // ten digits: no point, no exponent
        {12345678901.0f, "1.234567885e+10"},
        {1e-5f, "9.999999747e-06"},
        {330000, "330000"},
        {-0.0f, "0"},  // trimming would leave a lone "-"; a zero it is
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_number_text(c.value).bytes, c.expected) << c.value;
}

struct ParseCase {
    const char* text;
    float expected;
};

// Parsing skips leading spaces, takes an optional sign, digits, point and exponent, and stops at
// the first byte that cannot continue the number; no number at all gives 0.
TEST(NumberTexts, ParseNumberTextReadsTheNumberAtTheStart) {
    const ParseCase cases[] = {
        {"7", 7},
        {"x", 0},
        {"", 0},
        {"  12.5abc", 12.5f},
        {"-3e2", -300},
        {".5", 0.5f},
        {"4.7", 4.7f},  // rounded to the nearest float
        {"0.1", 0.1f},
        {"1e-50", 0},
        {"+8", 8},
        {"-", 0},
        {"e5", 0},
        {"2.", 2},
        {"1 2", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_number_text(c.text), c.expected) << c.text;
    // 1e40 is past the largest float, about 3.4e38, so it comes back as infinity, not capped.
    EXPECT_TRUE(std::isinf(parse_number_text("1e40")));
    // The three bytes 1, zero, 2: reading stops at the zero byte, so the result is 1.
    EXPECT_EQ(parse_number_text(PlatformString(std::string("1\0" "2", 3))), 1);
}

// Integers stop at the point or any non-digit and saturate at the 32-bit limits instead of
// wrapping.
TEST(NumberTexts, ParseIntegerTextIsBaseTenAndSaturates) {
    const ParseCase cases[] = {
        {"42", 42},
        {"-17x", -17},
        {"3.9", 3},
        {"x", 0},
        {"", 0},
        {" 007", 7},
        {"0x1F", 0},  // base ten only
        {"99999999999", 2147483647.0f},
        {"-99999999999", -2147483648.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_integer_text(c.text), c.expected) << c.text;
}

// Formatting truncates toward zero, saturates at the 32-bit limits and writes NaN as 0.
TEST(NumberTexts, FormatIntegerText) {
    const FormatCase cases[] = {
        {3, "3"}, {3.9f, "3"}, {-3.9f, "-3"}, {0, "0"}, {1e20f, "2147483647"}, {-1e20f, "-2147483648"},
        {std::nanf(""), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_integer_text(c.value).bytes, c.expected) << c.value;
}

// Width and decimals as in printf's %*.*f: a negative width pads on the right.
struct FixedCase {
    float width;
    float decimals;
    float value;
    const char* expected;
};

TEST(NumberTexts, FormatFixedDecimals) {
    const FixedCase cases[] = {
        {4, 2, 4.7f, "4.70"},
        {4, 2, 0.47f, "0.47"},
        {6, 1, 3.14159f, "   3.1"},
        {4.9f, 2.9f, 1, "1.00"},  // width and decimals truncated
        {0, 0, 12.25f, "12"},
        {1, 3, -2.5f, "-2.500"},  // the width is a minimum
        {-6, 1, 3.14159f, "3.1   "},  // "%-6.1f"
        {4, -3, 4.7f, "   5"},  // negative decimals are taken as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_fixed_decimals(c.width, c.decimals, c.value).bytes, c.expected)
            << c.width << " " << c.decimals << " " << c.value;
}

TEST(NumberTexts, FormatFixedDecimalsClampsAbsurdSizes) {
    // Width at most 64 and decimals at most 32, whatever is asked.
    EXPECT_EQ(format_fixed_decimals(1e9f, 0, 1).bytes, std::string(63, ' ') + "1");
    EXPECT_EQ(format_fixed_decimals(-1e9f, 0, 1).bytes, "1" + std::string(63, ' '));
    EXPECT_EQ(format_fixed_decimals(0, 1e9f, 1).bytes, "1." + std::string(32, '0'));
    std::string huge = format_fixed_decimals(0, 1e9f, 3e38f).bytes;
    // 3e38 prints with 39 digits before the point, then the point and the 32 capped decimals: 72
    // bytes.
    EXPECT_EQ(huge.size(), 39u + 1u + 32u);
    // Infinity ignores the decimals but still pads to the width: four columns give one space
    // before inf.
    EXPECT_EQ(format_fixed_decimals(4, 2, std::numeric_limits<float>::infinity()).bytes, " inf");
}

// Ten significant digits are more than the nine a float needs, so parsing a formatted value gives
// back the same float.
TEST(NumberTexts, FormatThenParseRoundTripsTenDigits) {
    const float values[] = {3, 0.5f, -0.25f, 4.7f, 1e10f, 123.456f, -7e-3f, 16777216};
    for (float v : values) EXPECT_EQ(parse_number_text(format_number_text(v)), v) << v;
}

}  // namespace
