// Binary and hexadecimal texts, the number-character test and a pair of
// inverse text scramblers. Every character is one byte, 0..255.
#include <cstdint>

#include "toolkit.h"

namespace {

const PlatformString hex_digits = "0123456789ABCDEF";
const PlatformString number_characters = "0123456789.+-";

// Shared by both scramblers; any whole number works as long as they agree.
constexpr int scramble_offset = 7;

// Position of a one-character text in hex_digits, or -1. The empty text would
// be "found" at position 0, so it is refused first.
float hex_digit_value(const PlatformString& character) {
    if (get_string_length(character) == 0) return -1;
    return find_substring(hex_digits, make_upper_case(character), 0);
}

// Shifts a byte by delta, keeping the low eight bits so codes wrap both ways.
PlatformString shifted_character(float code, int delta) {
    const int shifted = (static_cast<int>(code) + delta) & 255;
    return make_char_string(static_cast<float>(shifted));
}

// The text backwards, every code shifted by delta.
PlatformString reversed_and_shifted(const PlatformString& text, int delta) {
    PlatformString out;
    const float length = get_string_length(text);
    for (float i = 0; i < length; i = i + 1) {
        const float code = get_first_char_code(extract_substring(text, i, 1));
        out = join_strings(shifted_character(code, delta), out);
    }
    return out;
}

}  // namespace

// Only "1" sets a bit; the 32nd character from the right is the sign bit and
// anything further left is ignored.
float binary_text_to_number(const PlatformString& text) {
    const int length = static_cast<int>(get_string_length(text));
    uint32_t bits = 0;
    for (int i = 0; i < length; ++i) {
        const int position = length - 1 - i;
        if (position > 31) continue;
        if (parse_integer_text(extract_substring(text, static_cast<float>(i), 1)) == 1) bits |= 1u << position;
    }
    return static_cast<float>(static_cast<int32_t>(bits));
}

PlatformString number_to_binary_text(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    PlatformString out;
    for (int k = 31; k >= 0; --k) out = join_string_text(out, ((bits >> k) & 1u) != 0 ? "1" : "0");
    return out;
}

PlatformString hex_pair_to_decimal_text(const PlatformString& pair) {
    const float high = hex_digit_value(extract_substring(pair, 0, 1));
    const float low = hex_digit_value(extract_substring(pair, 1, 1));
    if (high == -1 || low == -1) return make_string_from_text("-1");
    return join_text_number("", high * 16 + low);
}

// An invalid pair parses as -1, whose low byte is 255.
PlatformString hex_pair_to_character(const PlatformString& pair) {
    const float code = parse_integer_text(hex_pair_to_decimal_text(pair));
    return shifted_character(code, 0);
}

PlatformString byte_to_hex(float value) {
    for (int i = 0; i <= 255; ++i) {
        if (value == static_cast<float>(i)) {
            return join_strings(extract_substring(hex_digits, static_cast<float>(i / 16), 1),
                                extract_substring(hex_digits, static_cast<float>(i % 16), 1));
        }
    }
    return PlatformString();
}

PlatformString character_to_hex(const PlatformString& text) { return byte_to_hex(get_first_char_code(text)); }

PlatformString text_to_hex(const PlatformString& text) {
    PlatformString out;
    const float length = get_string_length(text);
    for (float i = 0; i < length; i = i + 1) {
        out = join_strings(out, byte_to_hex(get_first_char_code(extract_substring(text, i, 1))));
    }
    return out;
}

// Filters characters only: "1.2.3" and "+" pass.
float is_number_text(const PlatformString& text) {
    const float length = get_string_length(text);
    if (length == 0) return 0;
    for (float i = 0; i < length; i = i + 1) {
        if (find_substring(number_characters, extract_substring(text, i, 1), 0) == -1) return 0;
    }
    return 1;
}

// Reversed, each code raised by scramble_offset; the inverse lowers it.
PlatformString scramble_text(const PlatformString& text) { return reversed_and_shifted(text, scramble_offset); }

PlatformString unscramble_text(const PlatformString& text) { return reversed_and_shifted(text, -scramble_offset); }
