// The colour table, the tolerance texts and the two conversions between the
// bands and the value text.
#include <gtest/gtest.h>

#include <string>

#include "app.h"

namespace {

struct Bands {
    float indices[4];
};

class ColourModel : public ::testing::Test {
protected:
    void SetUp() override {
        band_indices.size_to(4);
        band_colours.size_to(4);
    }
    void TearDown() override {
        band_indices.release();
        band_colours.release();
        destroy_string(value_text);
    }
    // Indices and the colours that belong to them.
    static void set_bands(float b0, float b1, float b2, float b3) {
        const float b[4] = {b0, b1, b2, b3};
        for (int i = 0; i < 4; ++i) {
            band_indices(i) = b[i];
            band_colours(i) = band_colour_rgb(b[i]);
        }
    }
};

struct ColourRow {
    float index;
    float packed;
    const char* tolerance;
};

TEST_F(ColourModel, ColourAndToleranceOfEveryIndex) {
    const ColourRow rows[] = {
        {0, 0x000000, "0"},   {1, 3764415, "1"},     {2, 0x0000FF, "2"},    {3, 0x08ADFF, "0"},
        {4, 0x00FFFF, "0"},   {5, 0x02E900, "0.5"},  {6, 0xFF0100, "0.25"}, {7, 0xDF00DF, "0.1"},
        {8, 0x808080, "0.05"}, {9, 0xFFFFFF, "0"},   {10, 3649492, "5"},    {100, 0xC0C0C0, "10"},
        // Between or beyond the rows: no colour, no tolerance.
        {2.5f, 0, ""},        {-1, 0, ""},           {11, 0, ""},           {99, 0, ""},
        {0.5f, 0, ""},        {1000, 0, ""},
    };
    for (const ColourRow& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(band_colour_rgb(row.index), row.packed);
        EXPECT_EQ(tolerance_text(row.index).bytes, row.tolerance);
    }
}

TEST_F(ColourModel, ResetGivesBlackBlackBlackGold) {
    set_bands(7, 8, 100, 5);
    reset_bands();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(band_indices(i), 0);
        EXPECT_EQ(band_colours(i), 0);
    }
    EXPECT_EQ(band_indices(3), 10);
    EXPECT_EQ(band_colours(3), 0x37AFD4);
}

struct WorkedRow {
    float d1, d2, m;
    const char* text;
};

TEST_F(ColourModel, BandsToValueText) {
    const WorkedRow rows[] = {
        {1, 0, 2, "1000"},
        {4, 7, 3, "47000"},
        {0, 1, 0, "1"},
        {0, 5, 2, "500"},
        {0, 0, 0, "0"},
        {0, 0, 2, "000"},
        {9, 9, 9, "99000000000"},
        {4, 7, 10, "4.70"},
        {4, 7, 100, "0.47"},
        {1, 0, 100, "0.10"},
        {9, 9, 10, "9.90"},
        {0, 0, 100, "0.00"},
        // No zeros for multiplier 0; nine for 9.
        {4, 7, 0, "47"},
        {1, 2, 9, "12000000000"},
        {0, 0, 10, "0.00"},
    };
    for (const WorkedRow& row : rows) {
        SCOPED_TRACE(row.text);
        set_bands(row.d1, row.d2, row.m, 10);
        bands_to_value_text();
        EXPECT_EQ(value_text.bytes, row.text);
        // Only the value text changes.
        EXPECT_EQ(band_indices(0), row.d1);
        EXPECT_EQ(band_indices(1), row.d2);
        EXPECT_EQ(band_indices(2), row.m);
        EXPECT_EQ(band_indices(3), 10);
    }
}

struct EntryRow {
    std::string text;
    Bands before;      // indices before the call (colours follow them)
    Bands after;       // indices after the call
    const char* shown; // bands_to_value_text of the result
};

TEST_F(ColourModel, ValueTextToBands) {
    const std::string twelve = "123456789012";
    const std::string thirteen = "1234567890123";
    const std::string hundred_and_two = "12" + std::string(100, 'x');
    const EntryRow rows[] = {
        // The empty text changes nothing, a gold multiplier included.
        {"", {{8, 8, 10, 7}}, {{8, 8, 10, 7}}, "8.80"},
        {"", {{3, 3, 100, 5}}, {{3, 3, 100, 5}}, "0.33"},
        {"5", {{8, 8, 8, 7}}, {{5, 0, 0, 7}}, "50"},
        {"47", {{8, 8, 8, 7}}, {{4, 7, 0, 7}}, "47"},
        {"470", {{8, 8, 8, 7}}, {{4, 7, 1, 7}}, "470"},
        // Any character other than a digit counts 0.
        {"4.7", {{8, 8, 8, 100}}, {{4, 0, 1, 100}}, "400"},
        {"x", {{8, 8, 8, 7}}, {{0, 0, 0, 7}}, "0"},
        {"-7", {{8, 8, 8, 7}}, {{0, 7, 0, 7}}, "7"},
        {"ab5", {{8, 8, 8, 7}}, {{0, 0, 1, 7}}, "00"},
        {"12345678901", {{8, 8, 8, 1}}, {{1, 2, 9, 1}}, "12000000000"},
        // Past the keyboard's eleven characters the length still rules.
        {twelve, {{8, 8, 8, 7}}, {{1, 2, 10, 7}}, "1.20"},
        {hundred_and_two, {{8, 8, 8, 7}}, {{1, 2, 100, 7}}, "0.12"},
        {thirteen, {{8, 8, 8, 7}}, {{1, 2, 11, 7}}, "1.09"},
    };
    for (const EntryRow& row : rows) {
        SCOPED_TRACE("\"" + row.text + "\"");
        const Bands& b = row.before;
        set_bands(b.indices[0], b.indices[1], b.indices[2], b.indices[3]);
        value_text_to_bands(PlatformString(row.text));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(band_indices(i), row.after.indices[i]) << "band " << i;
            // Every colour belongs to its index; the tolerance's is kept.
            EXPECT_EQ(band_colours(i), band_colour_rgb(row.after.indices[i])) << "band " << i;
        }
        bands_to_value_text();
        EXPECT_EQ(value_text.bytes, row.shown);
    }
}

TEST_F(ColourModel, BandsBeforeSizingEndTheProgramWithError9) {
    band_indices.release();
    band_colours.release();
    try {
        reset_bands();
        FAIL() << "reset_bands returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.code, 9);
        EXPECT_EQ(error_registers().last_error_code, 9);
    }
}

}  // namespace
