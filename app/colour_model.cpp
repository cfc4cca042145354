// The four-band resistor: colour indices, their screen colours and tolerance
// texts, and the conversions between the bands and the value text.
//
// Indices: 0..9 black..white, 10 gold, 100 silver. Bands 0 and 1 are the
// digits, band 2 the multiplier (10^m, gold 0.1, silver 0.01), band 3 the
// tolerance.
#include "app.h"

namespace {

struct BandColour {
    float index;
    float packed;  // r + g*256 + b*65536
    const char* tolerance;
};

// Looked up by exact equality, in this order.
const BandColour band_colour_table[] = {
    {0, 0x000000, "0"},       // black   0, 0, 0
    {1, 0x3970BF, "1"},       // brown   191, 112, 57
    {2, 0x0000FF, "2"},       // red     255, 0, 0
    {3, 0x08ADFF, "0"},       // orange  255, 173, 8
    {4, 0x00FFFF, "0"},       // yellow  255, 255, 0
    {5, 0x02E900, "0.5"},     // green   0, 233, 2
    {6, 0xFF0100, "0.25"},    // blue    0, 1, 255
    {7, 0xDF00DF, "0.1"},     // violet  223, 0, 223
    {8, 0x808080, "0.05"},    // grey    128, 128, 128
    {9, 0xFFFFFF, "0"},       // white   255, 255, 255
    {10, 0x37AFD4, "5"},      // gold    212, 175, 55
    {100, 0xC0C0C0, "10"},    // silver  192, 192, 192
};

constexpr float gold_colour = 0x37AFD4;  // 212, 175, 55

const BandColour* find_band_colour(float index) {
    for (const BandColour& row : band_colour_table) {
        if (index == row.index) return &row;
    }
    return nullptr;
}

// "0".."9" give their digit; any other character parses as 0.
float character_value(const PlatformString& text, float k) {
    return parse_number_text(extract_substring(text, k, 1));
}

}  // namespace

// An index outside the table (2.5, -1, 11, 99) has colour 0.
float band_colour_rgb(float index) {
    const BandColour* row = find_band_colour(index);
    return row ? row->packed : 0;
}

PlatformString tolerance_text(float index) {
    const BandColour* row = find_band_colour(index);
    return row ? make_string_from_text(row->tolerance) : PlatformString();
}

// Black, black, black, gold.
void reset_bands() {
    band_colours(0) = 0;
    band_colours(1) = 0;
    band_colours(2) = 0;
    band_colours(3) = gold_colour;
    band_indices(0) = 0;
    band_indices(1) = 0;
    band_indices(2) = 0;
    band_indices(3) = 10;
}

// Only the first two characters are read; the rest counts through the length
// alone, which becomes the multiplier. The tolerance band is never touched.
void value_text_to_bands(PlatformString value) {
    const float length = get_string_length(value);
    if (length == 0) return;
    band_indices(0) = length == 1 ? parse_number_text(value) : character_value(value, 0);
    band_indices(1) = length == 1 ? 0 : character_value(value, 1);
    band_indices(2) = length <= 2 ? 0 : length - 2;
    band_colours(0) = band_colour_rgb(band_indices(0));
    band_colours(1) = length == 1 ? 0 : band_colour_rgb(band_indices(1));
    band_colours(2) = length <= 2 ? 0 : band_colour_rgb(band_indices(2));
}

// Digit form: two digits and m zeros. Gold and silver: the quotient with
// two decimals, at least four characters wide.
void bands_to_value_text() {
    const float d1 = band_indices(0);
    const float d2 = band_indices(1);
    const float m = band_indices(2);
    if (m < 10) {
        const float n = d1 * 10 + d2;
        // Read from position 1 of ten zeros, so m = 9 still finds nine.
        const PlatformString zeros = extract_substring("0000000000", 1, m);
        value_text = join_number_string(n, zeros);
        return;
    }
    value_text = format_fixed_decimals(4, 2, (d1 * 10 + d2) / m);
}
