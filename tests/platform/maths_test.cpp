// Degrees trigonometry, power, root, and the box overlap rules.
#include <gtest/gtest.h>

#include <cmath>

#include "platform.h"

namespace {

// Exact equality with the double result cast to float holds these functions to computing in double
// and rounding once; cosine of 90 degrees is only near zero, since the double value of pi/2 leaves
// a cosine around 6e-17.
TEST(Maths, DoublePrecisionRoundedToFloat) {
    EXPECT_EQ(compute_sine_degrees(90), 1.0f);
    EXPECT_EQ(compute_sine_degrees(30), static_cast<float>(std::sin(30.0 * M_PI / 180.0)));
    EXPECT_EQ(compute_cosine_degrees(0), 1.0f);
    EXPECT_EQ(compute_cosine_degrees(60), static_cast<float>(std::cos(60.0 * M_PI / 180.0)));
    EXPECT_NEAR(compute_cosine_degrees(90), 0.0f, 1e-7f);
    EXPECT_EQ(compute_power(10, 3), 1000.0f);
    EXPECT_EQ(compute_power(2, -1), 0.5f);
    EXPECT_EQ(compute_power(10, 0.5f), static_cast<float>(std::pow(10.0, 0.5)));
    EXPECT_EQ(compute_square_root(2), std::sqrt(2.0f));
    EXPECT_EQ(compute_square_root(49), 7.0f);
    EXPECT_TRUE(std::isnan(compute_square_root(-1)));
    EXPECT_EQ(compute_absolute_value(-2.5f), 2.5f);
    EXPECT_EQ(compute_absolute_value(3), 3.0f);
}

// One overlap case: two boxes as x, y, width and height, the expected 1 or 0, and a note printed
// when the case fails.
struct OverlapCase {
    float x1, y1, w1, h1, x2, y2, w2, h2;
    float expected;
    const char* why;
};

// Per the cases, after truncation a box covers columns x..x+w-1 for positive w, x+w+1..x for
// negative w and column x alone for zero; rows go the same way. In the saturated case x =
// -2147483648 and w = 2147483647 end at column -2, short of 0.
TEST(Maths, BoxesOverlapWhenTheyShareAColumnAndARow) {
    const OverlapCase cases[] = {
        {0, 0, 10, 10, 5, 5, 10, 10, 1, "plain overlap"},
        {0, 0, 10, 10, 10, 0, 5, 5, 0, "columns 0..9 and 10..14 only touch"},
        {0, 0, 10, 10, 9, 9, 5, 5, 1, "corner pixel shared"},
        {0, 0, 10, 10, 0, 10, 10, 5, 0, "rows 0..9 and 10..14"},
        {10, 10, -5, -5, 6, 6, 1, 1, 1, "negative size covers 6..10"},
        {10, 10, -5, -5, 5, 5, 1, 1, 0, "negative size stops at 6"},
        {10, 10, -5, -5, 10, 10, 1, 1, 1, "negative size includes x itself"},
        {3, 3, 0, 0, 3, 3, 1, 1, 1, "zero size is the one pixel at x"},
        {3, 3, 0, 0, 4, 3, 1, 1, 0, "zero size covers nothing else"},
        {3, 3, 0, 0, 3, 3, 0, 0, 1, "two zero-sized boxes at the same point"},
        {0.9f, 0, 1.9f, 1, 1, 0, 1, 1, 0, "fractions truncate: column 0 alone"},
        {-3e9f, -3e9f, 3e9f, 3e9f, 0, 0, 1, 1, 0, "saturated sizes never overflow"},
    };
    // Overlap must not depend on argument order, so each case also runs with the boxes swapped.
    for (const auto& c : cases) {
        EXPECT_EQ(test_boxes_overlap(c.x1, c.y1, c.w1, c.h1, c.x2, c.y2, c.w2, c.h2), c.expected) << c.why;
        EXPECT_EQ(test_boxes_overlap(c.x2, c.y2, c.w2, c.h2, c.x1, c.y1, c.w1, c.h1), c.expected)
            << c.why << " (swapped)";
    }
}

}  // namespace
