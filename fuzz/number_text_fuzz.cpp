// parse_number_text / parse_integer_text on arbitrary bytes, and
// format_number_text / format_fixed_decimals on arbitrary floats: no crash,
// and the trimmed text keeps the properties the rules promise.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform.h"

namespace {

float float_from(const uint8_t* data) {
    float v;
    std::memcpy(&v, data, sizeof v);
    return v;
}

void check_formatted(float v) {
    std::string t = format_number_text(v).bytes;
    // Ten significant digits are always enough to read the float back.
    if (std::isfinite(v) && !(v == 0 && std::signbit(v))) {
        float back = parse_number_text(PlatformString(t));
        if (back != v) std::abort();
    }
    if (t.size() > 20) std::abort();
    if (!t.empty() && t.back() == '.') std::abort();
    if (t.find(".e") != std::string::npos) std::abort();
    if (t.rfind("0.", 0) == 0 || t.rfind("-0.", 0) == 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PlatformString text(std::string(reinterpret_cast<const char*>(data), size));
    float parsed = parse_number_text(text);
    float integer = parse_integer_text(text);
    check_formatted(parsed);
    if (std::isfinite(integer) && integer != std::trunc(integer)) std::abort();
    format_integer_text(parsed);

    if (size >= 12) {
        float v = float_from(data);
        check_formatted(v);
        std::string fixed = format_fixed_decimals(float_from(data + 4), float_from(data + 8), v).bytes;
        // Width at most 64, decimals at most 32, and a float has at most 39 digits.
        if (fixed.size() > 64 + 39 + 1 + 32) std::abort();
    }
    return 0;
}
