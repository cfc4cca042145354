// Binary and hex texts, the number-character test and the scramblers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "toolkit.h"

namespace {

// Copies the bytes out so EXPECT_EQ compares std::string values and prints a readable diff on
// failure.
std::string s(const PlatformString& p) { return p.bytes; }
// Rows that hold NUL bytes are built as std::string, whose length counts them, and passed through
// here rather than as C literals.
PlatformString bytes(std::string b) { return PlatformString(std::move(b)); }

// Any character other than '1' acts as a 0 bit, as in "1x1" = 4 + 0 + 1 = 5. Thirty-two digits are
// read as a 32-bit two's-complement value, so a leading 1 followed by 31 zeros gives -2^31. Digits
// beyond 32 shift off the top, so "1" followed by 32 zeros gives 0.
TEST(Conversions, BinaryTextToNumber) {
    const struct {
        std::string text;
        float expected;
    } rows[] = {
        {"", 0},
        {"101", 5},
        {"0000101", 5},
        {"1x1", 5},
        {"12", 2},
        {" 1-", 2},
        {"0000", 0},
        {"1" + std::string(31, '0'), -2147483648.0f},
        {std::string(32, '1'), -1},
        {"1" + std::string(32, '0'), 0},
        {"0" + std::string(31, '1'), 2147483647.0f},  // nearest float: 2^31
        {"11" + std::string(31, '0'), -2147483648.0f},
    };
    // The quotes make the empty row and rows with a leading space tell apart in the failure
    // output.
    for (const auto& row : rows) {
        SCOPED_TRACE("\"" + row.text + "\"");
        EXPECT_EQ(binary_text_to_number(bytes(row.text)), row.expected);
    }
}

// The output is always 32 digits, most significant first and zero-padded, with negatives in two's
// complement: -2 gives 31 ones and then a 0.
TEST(Conversions, NumberToBinaryText) {
    const struct {
        int32_t value;
        std::string expected;
    } rows[] = {
        {5, std::string(29, '0') + "101"},
        {0, std::string(32, '0')},
        {-1, std::string(32, '1')},
        {std::numeric_limits<int32_t>::min(), "1" + std::string(31, '0')},
        {std::numeric_limits<int32_t>::max(), "0" + std::string(31, '1')},
        {-2, std::string(31, '1') + "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(s(number_to_binary_text(row.value)), row.expected);
    }
}

// The fixed seed makes the 2000 random values the same on every run. The hand-picked values sit at
// the int32 limits and around 2^24, where floats stop holding every integer.
TEST(Conversions, BinaryRoundTripGivesTheNearestFloat) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int32_t> any(std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max());
    std::vector<int32_t> values = {0, 1, -1, 2, -2, 255, 256, 16777216, 16777217, -16777217,
                                   std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                                   std::numeric_limits<int32_t>::min() + 1,
                                   std::numeric_limits<int32_t>::max() - 1};
    for (int i = 0; i < 2000; ++i) values.push_back(any(random));
    for (int32_t n : values) {
        SCOPED_TRACE(n);
        const PlatformString text = number_to_binary_text(n);
        ASSERT_EQ(get_string_length(text), 32);
        // The expected value is the float nearest n, not n itself: 16777217 comes back as
        // 16777216.
        EXPECT_EQ(binary_text_to_number(text), static_cast<float>(n));
    }
}

// Only the first two characters count, in either case ("1A2" gives 0x1A = 26). The result is
// decimal text, or "-1" when there are fewer than two characters or either one is not a hex digit.
TEST(Conversions, HexPairToDecimalText) {
    const struct {
        std::string pair;
        const char* expected;
    } rows[] = {
        {"FF", "255"}, {"ff", "255"}, {"0a", "10"}, {"00", "0"}, {"1A2", "26"}, {"7f", "127"},
        {"A", "-1"},   {"", "-1"},    {"G1", "-1"}, {"1G", "-1"}, {" 1", "-1"}, {std::string("\0" "1", 2), "-1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("\"" + row.pair + "\"");
        EXPECT_EQ(s(hex_pair_to_decimal_text(bytes(row.pair))), row.expected);
    }
}

// An empty or non-hex pair gives the same single byte 0xFF as "ff". "00" gives a one-byte string
// holding NUL.
TEST(Conversions, HexPairToCharacter) {
    const struct {
        const char* pair;
        std::string expected;
    } rows[] = {
        {"41", "A"}, {"61", "a"}, {"zz", "\xFF"}, {"00", std::string(1, '\0')}, {"ff", "\xFF"}, {"", "\xFF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pair);
        EXPECT_EQ(s(hex_pair_to_character(row.pair)), row.expected);
    }
}

// Whole numbers 0..255 give two uppercase digits (171 = 10*16 + 11 gives "AB"). Values out of
// range, fractional or NaN give an empty text.
TEST(Conversions, ByteToHex) {
    const struct {
        float value;
        const char* expected;
    } rows[] = {
        {0, "00"}, {10, "0A"}, {255, "FF"}, {171, "AB"}, {16, "10"},
        {256, ""}, {-1, ""},   {12.5f, ""}, {0.5f, ""},  {std::numeric_limits<float>::quiet_NaN(), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(s(byte_to_hex(row.value)), row.expected);
    }
}

// character_to_hex reads only the first byte and gives "00" for an empty text. text_to_hex gives
// two uppercase digits per byte, NUL included.
TEST(Conversions, CharacterAndTextToHex) {
    EXPECT_EQ(s(character_to_hex("A")), "41");
    EXPECT_EQ(s(character_to_hex("Abc")), "41");
    EXPECT_EQ(s(character_to_hex(bytes(std::string(1, static_cast<char>(200))))), "C8");
    EXPECT_EQ(s(character_to_hex("")), "00");
    EXPECT_EQ(s(text_to_hex("AB")), "4142");
    EXPECT_EQ(s(text_to_hex("")), "");
    EXPECT_EQ(s(text_to_hex(bytes(std::string("\0\xFF z", 4)))), "00FF207A");
}

// A text passes only if it is non-empty and every byte is a digit, '.', '+' or '-'. The form is
// not checked, so "+" and "1.2.3" pass.
TEST(Conversions, IsNumberText) {
    const struct {
        std::string text;
        float expected;
    } rows[] = {
        {"", 0},     {"12.5", 1}, {"-3", 1}, {"+", 1}, {"1.2.3", 1}, {"0123456789.+-", 1},
        {"1e5", 0},  {" 5", 0},   {"5 ", 0}, {"x", 0}, {std::string("5\0", 2), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("\"" + row.text + "\"");
        EXPECT_EQ(is_number_text(bytes(row.text)), row.expected);
    }
}

// Scrambling reverses the bytes and adds 7 to each code modulo 256: "AB" becomes "BA", then 0x42+7
// gives 'I' and 0x41+7 gives 'H'.
TEST(Conversions, ScrambleReversesAndShiftsByTheOffset) {
    EXPECT_EQ(s(scramble_text("")), "");
    EXPECT_EQ(s(unscramble_text("")), "");
    EXPECT_EQ(s(scramble_text("AB")), "IH");
    EXPECT_EQ(s(unscramble_text("IH")), "AB");
    // Codes wrap around both ends of the byte range.
    EXPECT_EQ(s(scramble_text(bytes("\xFB"))), std::string(1, '\x02'));
    EXPECT_EQ(s(unscramble_text(bytes(std::string(1, '\0')))), "\xF9");
}

// The texts include all 256 byte values, so the wrap is checked at every code. The checks cover
// both orders of composition and that lengths are kept.
TEST(Conversions, ScramblersUndoEachOther) {
    std::mt19937 random(777);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::string> texts = {"", "a", "Quorvel 1.0", std::string(1, '\0'), "\xFF",
                                      std::string("\0\x01\xFE\xFF\x07\xF9", 6)};
    std::string every_byte;
    for (int c = 0; c <= 255; ++c) every_byte.push_back(static_cast<char>(c));
    texts.push_back(every_byte);
    for (int i = 0; i < 300; ++i) {
        // The random lengths run from 0 to 39.
        std::string t(static_cast<size_t>(byte(random) % 40), '\0');
        for (char& c : t) c = static_cast<char>(byte(random));
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        // The trace uses hex because the texts hold unprintable bytes.
        SCOPED_TRACE(s(text_to_hex(bytes(t))));
        const PlatformString text = bytes(t);
        const PlatformString scrambled = scramble_text(text);
        const PlatformString unscrambled = unscramble_text(text);
        EXPECT_EQ(scrambled.bytes.size(), t.size());
        EXPECT_EQ(unscrambled.bytes.size(), t.size());
        EXPECT_EQ(s(unscramble_text(scrambled)), t);
        EXPECT_EQ(s(scramble_text(unscrambled)), t);
        EXPECT_EQ(s(text), t);  // the argument is only read
    }
}

}  // namespace
