// Arrays: sizing, zero fill, bounds (error 9), negative first index,
// absurd sizes (error 7) and the resize that keeps elements.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform.h"
#include "support.h"

namespace {

// Each test starts from cleared error registers, so any last_error_code read after a failure comes
// only from that test's own calls.
class Arrays : public ::testing::Test {
protected:
    void SetUp() override { error_registers() = ErrorRegisters{}; }
};

// Float indices and sizes pass through truncate_to_int. The table expects truncation toward zero,
// with clamping to the int range at both ends: 3e9 gives 2147483647 and -3e9 gives the minimum.
// Infinities clamp the same way and NaN gives 0. 2147483520 is the largest float below 2^31, so it
// must come through unchanged.
TEST(TruncateToInt, TowardZeroAndSaturating) {
    const struct {
        float in;
        int out;
    } cases[] = {
        {0, 0}, {1.9f, 1}, {-1.9f, -1}, {-0.5f, 0}, {2147483520.0f, 2147483520}, {3e9f, 2147483647},
        {-3e9f, -2147483647 - 1}, {-2147483648.0f, -2147483647 - 1}, {std::numeric_limits<float>::infinity(), 2147483647},
        {-std::numeric_limits<float>::infinity(), -2147483647 - 1}, {std::nanf(""), 0},
    };
    // The input is streamed with each failure so that the failing row can be identified.
    for (const auto& c : cases) EXPECT_EQ(truncate_to_int(c.in), c.out) << c.in;
}

TEST_F(Arrays, SizedWithZerosAndBoundsTested) {
    NumberArray a;
    create_number_array(a, 3);
    ASSERT_EQ(a.count(), 3);
    // Elements are read through operator() with a float index, and a freshly created array reads 0
    // at every index.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a(static_cast<float>(i)), 0);
    a(2) = 5;
    EXPECT_EQ(a(2.9f), 5);  // indices truncate
    // Index 3 equals the count, so it is past the end. run_until_end returns the code the program
    // would end with, here 9, and the register keeps that code.
    EXPECT_EQ(run_until_end([&] { a(3); }), 9);
    EXPECT_EQ(error_registers().last_error_code, 9);
    // By the table above, 1e30 truncates to 2147483647, and it must still be rejected rather than
    // wrap around.
    EXPECT_EQ(run_until_end([&] { a(1e30f); }), 9);
}

TEST_F(Arrays, NegativeFirstIndexCountsFromTheEnd) {
    NumberArray a;
    const float list[] = {10, 20, 30};
    create_number_array_from_list(a, 3, list);
    // -1 maps to count-1 = 2 (value 30) and -3 maps to 0 (value 10). -4 would land before the
    // start.
    EXPECT_EQ(a(-1), 30);
    EXPECT_EQ(a(-3), 10);
    EXPECT_EQ(run_until_end([&] { a(-4); }), 9);
    // A huge negative index saturates to the int minimum and must be rejected, not wrapped to a
    // valid slot.
    EXPECT_EQ(run_until_end([&] { a(-1e30f); }), 9);
}

TEST_F(Arrays, MultipleDimensionsAreRowMajorAndEachIsChecked) {
    NumberArray a;
    // Extents 2, 3 and 4 give 24 elements in row-major order, so (1,2,3) is flat slot 1*12+2*4+3 =
    // 23.
    create_number_array(a, 2, 3, 4);
    ASSERT_EQ(a.count(), 24);
    EXPECT_EQ(a.rank(), 3);
    a(1, 2, 3) = 7;
    a(0, 1, 0) = 4;
    EXPECT_EQ(a(1, 2, 3), 7);
    EXPECT_EQ(a(-1, 2, 3), 7);  // only the first index counts from the end
    EXPECT_EQ(a(0, 1, 0), 4);
    // Each index is checked against its own extent. Without that, (0,3,0) would alias flat slot
    // 0*12+3*4+0 = 12, which is (1,0,0).
    EXPECT_EQ(run_until_end([&] { a(2, 0, 0); }), 9);
    EXPECT_EQ(run_until_end([&] { a(0, 3, 0); }), 9);
    EXPECT_EQ(run_until_end([&] { a(0, 0, 4); }), 9);
    // A negative index in any dimension after the first is an error rather than a count from the
    // end.
    EXPECT_EQ(run_until_end([&] { a(0, -1, 0); }), 9);
    EXPECT_EQ(run_until_end([&] { a(0, 0, 0, 1); }), 9);  // a fourth index beyond the rank

    // Four dimensions are accepted as well: 2*2*2*2 = 16 elements.
    NumberArray four;
    create_number_array(four, 2, 2, 2, 2);
    four(1, 1, 1, 1) = 3;
    EXPECT_EQ(four.count(), 16);
    EXPECT_EQ(four(1, 1, 1, 1), 3);
}

TEST_F(Arrays, ASizeBelowOneLeavesTheDimensionOut) {
    NumberArray a;
    // A first size of 0 is dropped, so the array is one-dimensional with extent 5 rather than
    // empty.
    create_number_array(a, 0, 5);
    EXPECT_EQ(a.rank(), 1);
    EXPECT_EQ(a.extent(0), 5);
    a(4) = 1;

    // 0.9 truncates to 0 and is dropped, leaving extents 3 and 2 (rank 2, 6 elements). Index 2 is
    // then past the second extent.
    create_number_array(a, 3, 0.9f, 2);
    EXPECT_EQ(a.rank(), 2);
    EXPECT_EQ(a.count(), 6);
    a(2, 1) = 1;
    EXPECT_EQ(run_until_end([&] { a(0, 2); }), 9);

    // When no size is at least one, no dimension remains and the count is 0.
    create_number_array(a, -4);
    EXPECT_EQ(a.count(), 0);
    EXPECT_EQ(run_until_end([&] { a(0); }), 9);  // an empty array has no element at all
}

TEST_F(Arrays, SizingAgainResetsEveryElement) {
    NumberArray a;
    create_number_array(a, 3);
    a(1) = 9;
    // Sizing again discards the old contents even at the same size, so the 9 written before reads
    // back as 0.
    create_number_array(a, 3);
    EXPECT_EQ(a(1), 0);
}

TEST_F(Arrays, AbsurdSizesRecordErrorSeven) {
    NumberArray a;
    create_number_array(a, 2);
    // 1e9 elements, 5000*5000 = 25,000,000 elements, and four extents that each saturate to
    // 2147483647 (a product no integer type holds) are each expected to end with 7.
    EXPECT_EQ(run_until_end([&] { create_number_array(a, 1e9f); }), 7);
    EXPECT_EQ(run_until_end([&] { create_number_array(a, 5000, 5000); }), 7);
    EXPECT_EQ(run_until_end([&] { create_number_array(a, 3e9f, 3e9f, 3e9f, 3e9f); }), 7);
    EXPECT_EQ(error_registers().last_error_code, 7);
    EXPECT_EQ(a.count(), 2);  // the failed sizing left the array as it was
    RecordArray<PlatformString> r;
    // resize_keep on a RecordArray applies the same size limit.
    EXPECT_EQ(run_until_end([&] { r.resize_keep(1e9f); }), 7);
}

TEST_F(Arrays, FromListCopiesInOrder) {
    NumberArray a;
    const float list[] = {1.5f, -2, 3};
    create_number_array_from_list(a, 3, list);
    ASSERT_EQ(a.count(), 3);
    EXPECT_EQ(a(0), 1.5f);
    EXPECT_EQ(a(1), -2);
    EXPECT_EQ(a(2), 3);
    // A smaller count takes only the first entries of the list, and a count of 0 gives an empty
    // array.
    create_number_array_from_list(a, 2, list);
    EXPECT_EQ(a.count(), 2);
    create_number_array_from_list(a, 0, list);
    EXPECT_EQ(a.count(), 0);
}

// The members have default initializers, so sizing must rebuild each element from them rather than
// zero-fill it.
struct Sample {
    float x = 5;
    PlatformString caption = "def";
};

TEST_F(Arrays, RecordsResetToTheirDefaults) {
    RecordArray<Sample> r;
    r.size_to(2);
    EXPECT_EQ(r(1).x, 5);
    EXPECT_EQ(r(1).caption.bytes, "def");
    r(1).x = 1;
    r(1).caption = "changed";
    // size_to at an unchanged size still resets every record to those defaults.
    r.size_to(2);
    EXPECT_EQ(r(1).x, 5);
    EXPECT_EQ(r(1).caption.bytes, "def");
}

TEST_F(Arrays, ResizeKeepKeepsTheElementsThere) {
    RecordArray<PlatformString> r;
    r.size_to(2);
    r(0) = "a";
    r(1) = "b";
    // Growing from 2 to 4 keeps slots 0 and 1 and gives the new slots empty strings.
    r.resize_keep(4);
    EXPECT_EQ(r(0).bytes, "a");
    EXPECT_EQ(r(1).bytes, "b");
    EXPECT_EQ(r(3).bytes, "");
    // Shrinking to 1 keeps slot 0 and drops the rest. Shrinking to 0 leaves no valid index at all.
    r.resize_keep(1);
    EXPECT_EQ(r(0).bytes, "a");
    EXPECT_EQ(run_until_end([&] { r(1); }), 9);
    r.resize_keep(0);
    EXPECT_EQ(run_until_end([&] { r(0); }), 9);
}

TEST_F(Arrays, ReleaseEmptiesTheArray) {
    NumberArray a;
    create_number_array(a, 4);
    // After release the array behaves like an empty one: count 0 and no index accepted.
    a.release();
    EXPECT_EQ(a.count(), 0);
    EXPECT_EQ(run_until_end([&] { a(0); }), 9);
}

}  // namespace
