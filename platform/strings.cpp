// Byte strings and the texts of numbers.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform.h"

// ---------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------

PlatformString init_empty_string() { return PlatformString(); }

// Swapping with an empty temporary frees the buffer as well as the contents, because the old
// storage is destroyed with the temporary; `clear()` alone would keep the capacity.
void destroy_string(PlatformString& s) { std::string().swap(s.bytes); }

PlatformString copy_string(const PlatformString& s) { return s; }

PlatformString make_string_from_text(const char* text) { return PlatformString(text); }

PlatformString make_string_from_text_alt(const char* text) { return PlatformString(text); }

// A null `text` becomes the empty string, since `assign` must not be given a null pointer.
void assign_string_text(PlatformString& s, const char* text) { s.bytes.assign(text ? text : ""); }

// The code goes through `truncate_to_int` before masking, so only the low byte survives: 321 &
// 0xFF gives 65, the same one-byte string as 65.
PlatformString make_char_string(float code) {
    // The low byte of the two's-complement value, so -1 gives 255.
    unsigned int low = static_cast<unsigned int>(truncate_to_int(code)) & 0xFFu;
    return PlatformString(std::string(1, static_cast<char>(low)));
}

// Counts bytes, not characters.
float get_string_length(const PlatformString& s) { return static_cast<float>(s.bytes.size()); }

// An empty string gives 0, which matches a string whose first byte is NUL. The `unsigned char`
// cast makes bytes above 127 give 128 to 255 rather than negative codes.
float get_first_char_code(const PlatformString& s) {
    if (s.bytes.empty()) return 0;
    return static_cast<float>(static_cast<unsigned char>(s.bytes[0]));
}

// Only the ASCII letters a to z change; every other byte, including bytes above 127, is copied
// unchanged.
PlatformString make_upper_case(const PlatformString& s) {
    PlatformString out = s;
    for (char& c : out.bytes)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void append_text_to_string(PlatformString& s, const char* text) {
    if (text) s.bytes.append(text);
}

void append_text_to_string(PlatformString& s, const PlatformString& text) { s.bytes.append(text.bytes); }

// `start` is zero-based. A start outside 0..length-1, or a count of 0, gives an empty string. A
// negative or too large count takes the rest: "hello" with start 1 and count 10 has 4 bytes
// available and gives "ello", and so does count -1.
PlatformString extract_substring(const PlatformString& text, float start, float count) {
    long long length = static_cast<long long>(text.bytes.size());
    long long first = truncate_to_int(start);
    long long wanted = truncate_to_int(count);
    if (first < 0 || first >= length || wanted == 0) return PlatformString();
    long long available = length - first;
    if (wanted < 0 || wanted > available) wanted = available;
    return PlatformString(text.bytes.substr(static_cast<size_t>(first), static_cast<size_t>(wanted)));
}

// `start` may equal the length, where only an empty pattern can match. A bad start and a miss both
// give -1. For example, "abcabc" searched for "c" from 3 gives 5.
float find_substring(const PlatformString& text, const PlatformString& pattern, float start) {
    long long length = static_cast<long long>(text.bytes.size());
    long long first = truncate_to_int(start);
    if (first < 0 || first > length) return -1;
    size_t at = text.bytes.find(pattern.bytes, static_cast<size_t>(first));
    if (at == std::string::npos) return -1;
    return static_cast<float>(at);
}

// A null `text` compares as the empty string.
float test_string_equals_text(const PlatformString& s, const char* text) {
    return s.bytes == (text ? text : "") ? 1.0f : 0.0f;
}

float test_strings_equal(const PlatformString& a, const PlatformString& b) { return a.bytes == b.bytes ? 1.0f : 0.0f; }

float test_string_differs_text(const PlatformString& s, const char* text) {
    return test_string_equals_text(s, text) != 0 ? 0.0f : 1.0f;
}

PlatformString join_strings(const PlatformString& a, const PlatformString& b) { return PlatformString(a.bytes + b.bytes); }

PlatformString join_string_text(const PlatformString& a, const char* b) {
    return PlatformString(a.bytes + (b ? b : ""));
}

PlatformString join_text_string(const char* a, const PlatformString& b) {
    return PlatformString(std::string(a ? a : "") + b.bytes);
}

// The number goes through `format_number_text`, so 0.5 joins as ".5".
PlatformString join_number_string(float a, const PlatformString& b) {
    return PlatformString(format_number_text(a).bytes + b.bytes);
}

PlatformString join_text_number(const char* a, float b) {
    return PlatformString(std::string(a ? a : "") + format_number_text(b).bytes);
}

// ---------------------------------------------------------------------------
// Number texts
// ---------------------------------------------------------------------------

float parse_number_text(const PlatformString& text) {
    // `strtod` skips leading white space and stops at the first byte it cannot use, so "12abc"
    // gives 12. A text with no number at all gives 0.
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    if (end == begin) return 0;
    return static_cast<float>(v);
}

// Base 10 only: "0x10" parses as 0, because the parse stops at the 'x'. The clamped value then
// passes through float, so INT_MAX rounds up to 2147483648.
float parse_integer_text(const PlatformString& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    long v = std::strtol(begin, &end, 10);
    if (end == begin) return 0;
    // The device's long is 32 bits: saturate as its strtol would.
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<float>(v);
}

// The `#` flag keeps the decimal point and all ten significant digits, and the trimming below
// removes them. 3 prints as "3.000000000", loses its zeros down to "3." and then the point, giving
// "3". 0.5 becomes ".5000000000" and then ".5".
PlatformString format_number_text(float v) {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%-#.*g", 10, static_cast<double>(v));
    if (n < 0) return PlatformString();
    // `snprintf` returns the full length even when it was cut, so the copy is limited to the 63
    // bytes the buffer holds.
    std::string t(buf, static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1);

    // "0.5" -> ".5", "-0.25" -> "-.25".
    size_t lead = (!t.empty() && t[0] == '-') ? 1 : 0;
    if (t.size() >= lead + 2 && t[lead] == '0' && t[lead + 1] == '.') t.erase(lead, 1);

    // In exponent form the mantissa's zeros are kept, so 1e20 stays "1.000000000e+20". Only a
    // point directly before the 'e' is dropped.
    size_t e = t.find('e');
    if (e == std::string::npos) {
        while (t.size() > 2 && t.back() == '0') t.pop_back();
        if (t == ".0") t = "0";
        if (!t.empty() && t.back() == '.') t.pop_back();
        // Negative zero would be trimmed down to a lone sign; it is a zero.
        if (t == "-") t = "0";
    } else if (e > 0 && t[e - 1] == '.') {
        t.erase(e - 1, 1);
    }
    return PlatformString(t);
}

// The value goes through `truncate_to_int` and prints without a decimal point.
PlatformString format_integer_text(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", truncate_to_int(v));
    return PlatformString(buf);
}

// Widths and decimals are kept within these bounds so a stray number can
// neither build an invalid format nor ask for an enormous text.
namespace {
constexpr int kMaxFixedWidth = 64;
constexpr int kMaxFixedDecimals = 32;
}  // namespace

// Builds a `"%W.Df"` format from the clamped numbers: width 8, decimals 2 and 3.14159 give "%8.2f"
// and "    3.14". The width is a minimum, so a longer number is never cut.
PlatformString format_fixed_decimals(float width, float decimals, float v) {
    int w = truncate_to_int(width);
    int d = truncate_to_int(decimals);
    if (w > kMaxFixedWidth) w = kMaxFixedWidth;
    if (w < -kMaxFixedWidth) w = -kMaxFixedWidth;  // a negative width left-aligns, as "%-W.Df" does
    if (d < 0) d = 0;
    if (d > kMaxFixedDecimals) d = kMaxFixedDecimals;

    char format[32];
    std::snprintf(format, sizeof format, "%%%d.%df", w, d);
    double value = static_cast<double>(v);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The first call only measures the text. The buffer is then sized `n` + 1 for the terminator,
    // so any width and decimals within the bounds fit.
    int n = std::snprintf(nullptr, 0, format, value);
    if (n < 0) return PlatformString();
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::snprintf(buf.data(), buf.size(), format, value);
#pragma GCC diagnostic pop
    // `n` excludes the terminator, so the string takes exactly the formatted bytes.
    return PlatformString(std::string(buf.data(), static_cast<size_t>(n)));
}
