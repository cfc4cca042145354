// Trigonometry in degrees, powers, roots and the box overlap test.
#include <cmath>

#include "platform.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// The pixel columns (or rows) a box covers along one axis: x..x+w-1, for a
// negative w x+w+1..x, and x alone for w = 0.
void box_span(float pos, float size, long long& lo, long long& hi) {
    long long p = truncate_to_int(pos);
    long long s = truncate_to_int(size);
    if (s > 0) {
        lo = p;
        hi = p + s - 1;
    } else if (s < 0) {
        lo = p + s + 1;
        hi = p;
    } else {
        lo = hi = p;
    }
}

bool spans_meet(float p1, float s1, float p2, float s2) {
    long long lo1, hi1, lo2, hi2;
    box_span(p1, s1, lo1, hi1);
    box_span(p2, s2, lo2, hi2);
    return lo1 <= hi2 && lo2 <= hi1;
}
}  // namespace

float compute_sine_degrees(float degrees) {
    return static_cast<float>(std::sin(static_cast<double>(degrees) * kPi / 180.0));
}

float compute_cosine_degrees(float degrees) {
    return static_cast<float>(std::cos(static_cast<double>(degrees) * kPi / 180.0));
}

float compute_power(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

float compute_square_root(float x) { return std::sqrt(x); }

float compute_absolute_value(float x) { return std::fabs(x); }

float test_boxes_overlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2) {
    return (spans_meet(x1, w1, x2, w2) && spans_meet(y1, h1, y2, h2)) ? 1.0f : 0.0f;
}
