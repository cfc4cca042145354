// Text helpers, built only on the platform's string and number-text
// operations, so positions and counts outside a text behave as
// extract_substring and find_substring define them.
#include <cmath>

#include "toolkit.h"

PlatformString select_text(const PlatformString& text_if_zero, const PlatformString& text_if_other, float flag) {
    return flag == 0 ? copy_string(text_if_zero) : copy_string(text_if_other);
}

// An empty replacement deletes the character; a position past the end appends.
PlatformString replace_char_at(const PlatformString& text, float position, const PlatformString& replacement) {
    const PlatformString left = extract_substring(text, 0, position);
    const PlatformString right =
        extract_substring(text, position + 1, get_string_length(text) - get_string_length(left) - 1);
    return join_strings(join_strings(left, replacement), right);
}

PlatformString repeat_text(const PlatformString& text, float count) {
    PlatformString out;
    // An empty text stays empty however large the count, so skip the loop.
    if (get_string_length(text) == 0) return out;
    // A double counter keeps counting past 2^24, where a float one would stall.
    for (double i = 1; static_cast<double>(count) >= i; i = i + 1) out = join_strings(out, text);
    return out;
}

PlatformString replicate_text(float count, const PlatformString& text) { return repeat_text(text, count); }

PlatformString pad_right_spaces(const PlatformString& text, float width) {
    PlatformString out = copy_string(text);
    while (get_string_length(out) < width) out = join_string_text(out, " ");
    return out;
}

PlatformString trim_left_spaces(const PlatformString& text) {
    const PlatformString blank = make_char_string(32);
    PlatformString out = copy_string(text);
    while (test_strings_equal(extract_substring(out, 0, 1), blank) == 1) {
        out = extract_substring(out, 1, get_string_length(out) - 1);
    }
    return out;
}

PlatformString trim_right_spaces(const PlatformString& text) {
    const PlatformString blank = make_char_string(32);
    PlatformString out = copy_string(text);
    while (test_strings_equal(extract_substring(out, get_string_length(out) - 1, 1), blank) == 1) {
        out = extract_substring(out, 0, get_string_length(out) - 1);
    }
    return out;
}

PlatformString trim_spaces(const PlatformString& text) { return trim_right_spaces(trim_left_spaces(text)); }

// side 1 puts the zeros in front; any other side after the number.
PlatformString number_fixed_width(float number, float width, float side) {
    const PlatformString digits = format_number_text(number);
    const float length = get_string_length(digits);
    if (width <= 0) return digits;
    if (width > length) {
        PlatformString zeros;
        const float last = width - length - 1;
        for (double i = 0; i <= static_cast<double>(last); i = i + 1) zeros = join_string_text(zeros, "0");
        return side == 1 ? join_strings(zeros, digits) : join_strings(digits, zeros);
    }
    if (width < length) return extract_substring(digits, 0, width);
    return digits;
}

PlatformString left_part(const PlatformString& text, float count) { return extract_substring(text, 0, count); }

// Any non-zero count gives the last character: a negative count runs to the
// end and a larger one is cut there.
PlatformString last_character(const PlatformString& text, float count) {
    return extract_substring(text, get_string_length(text) - 1, count);
}

float find_from(const PlatformString& text, const PlatformString& pattern, float start) {
    const PlatformString tail = extract_substring(text, start, get_string_length(text) - start);
    const float p = find_substring(tail, pattern, 0);
    if (p == -1) return 0;
    return start + p + 1;
}

// An empty pattern would match forever without moving on; it counts as none.
float count_occurrences(const PlatformString& text, const PlatformString& pattern) {
    if (get_string_length(pattern) == 0) return 0;
    float n = 0;
    PlatformString rest = copy_string(text);
    for (;;) {
        const float p = find_substring(rest, pattern, 0);
        if (p == -1) return n;
        n = n + 1;
        const float e = p + get_string_length(pattern);
        rest = extract_substring(rest, e, get_string_length(rest) - e);
    }
}

PlatformString rotate_text_by_one(const PlatformString& text, float direction) {
    const float length = get_string_length(text);
    if (direction == 1) return join_strings(extract_substring(text, 1, length - 1), extract_substring(text, 0, 1));
    return join_strings(extract_substring(text, length - 1, 1), extract_substring(text, 0, length - 1));
}

// The result is always wider than width; callers draw it from a fixed left edge.
PlatformString centre_text(const PlatformString& text, float width) {
    const float length = get_string_length(text);
    float pad = 1;
    if (length < width) pad = std::trunc((width - length) / 2) + 1;
    const PlatformString blanks = repeat_text(" ", pad);
    return join_strings(join_strings(blanks, text), blanks);
}
