// Bitmap font and text painting: 128 glyphs of 6 x 8 cells, painted one
// put_pixel per lit pixel, nothing cached between frames.
#include <cmath>

#include "toolkit.h"

namespace {

constexpr float kGlyphCount = 128;
constexpr float kGlyphColumns = 6;
constexpr float kGlyphRows = 8;

// Codes 128..255 and the empty text fall back to glyph 0.
float glyph_for(const PlatformString& character) {
    const float code = get_first_char_code(character);
    return code > 127 ? 0 : code;
}

// Whole-number scale factors of a cell; below 1 the cell paints nothing.
float scale_x(float cw) { return std::trunc(cw / 6); }
float scale_y(float ch) { return std::trunc(ch / 8); }

// A block's coordinates only grow with its offset, so once one has passed
// the screen's far edge the rest are off it too; stopping there keeps absurd
// scale factors from spinning through millions of clipped pixels.
bool past_far_edge(float coordinate, int limit) { return truncate_to_int(coordinate) >= limit; }

// The near edge likewise: the first offset in [0, count) whose coordinate
// truncates to 0 or more, found by halving (count when there is none).
// put_pixel would skip every offset before it anyway. A NaN coordinate
// counts as on the screen, as put_pixel truncates it to 0.
template <typename Coordinate>
int first_on_screen(int count, Coordinate coordinate_at) {
    int low = 0;
    int high = count;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (truncate_to_int(coordinate_at(mid)) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// The glyph's 6 x 8 cells, column after column. Touching the last cell once
// makes the array check that the whole glyph lies inside it (error 9
// otherwise), so the painters can then read the cells directly: text is
// most of what a frame paints.
struct GlyphCells {
    const float* first;
    int column_stride;
    int row_stride;
    float at(float column, float row) const {
        return first[static_cast<int>(column) * column_stride + static_cast<int>(row) * row_stride];
    }
};

GlyphCells glyph_cells(float glyph) {
    font_glyphs(glyph, kGlyphColumns - 1, kGlyphRows - 1);
    // An array given a fourth dimension is read at its index 0 there, as a
    // three-index access would.
    const int row_stride = font_glyphs.rank() == 4 ? font_glyphs.extent(3) : 1;
    return GlyphCells{&font_glyphs(glyph, 0, 0), font_glyphs.extent(2) * row_stride, row_stride};
}

void draw_underline(float x, float y, float column, float xs, float ys, float colour) {
    const float row = y + 7 * ys + 2;
    const int screen_row = truncate_to_int(row);
    if (screen_row < 0 || screen_row >= kScreenHeight) return;
    const int width = truncate_to_int(xs);
    const float left = x + column * xs;
    const int first = first_on_screen(width, [&](int k) { return left + static_cast<float>(k); });
    for (int k = first; k < width; ++k) {
        const float px = left + static_cast<float>(k);
        if (past_far_edge(px, kScreenWidth)) break;
        put_pixel(px, row, colour);
    }
}

}  // namespace

void load_bitmap_font() {
    // A missing or short file ends the program inside read_channel_byte.
    open_file_channel(1, "Vexlo.vxq", 1);
    for (float glyph = 0; glyph < kGlyphCount; glyph += 1)
        for (float column = 0; column < kGlyphColumns; column += 1)
            for (float row = 0; row < kGlyphRows; row += 1) font_glyphs(glyph, column, row) = read_channel_byte(1);
    close_file_channel(1);
}

void draw_glyph(const PlatformString& character, float x, float y, float cw, float ch, float italic,
                float underline, float colour) {
    const float xs = scale_x(cw);
    const float ys = scale_y(ch);
    const float glyph = glyph_for(character);
    // The cells are read even when the cell is too small to paint them, so an
    // unsized font still ends the program here.
    const GlyphCells cells = glyph_cells(glyph);
    if (xs < 1 || ys < 1) return;
    const int block_w = truncate_to_int(xs);
    const int block_h = truncate_to_int(ys);
    for (float c = 0; c < kGlyphColumns; c += 1) {
        for (float r = 0; r < kGlyphRows; r += 1) {
            // Only exactly 1 is ink; any other byte is blank.
            if (cells.at(c, r) != 1) continue;
            const float slant = italic == 1 ? xs * (4 - r / 2) : 0;
            const float left = x + slant;
            auto column_at = [&](int dx) { return left + static_cast<float>(dx) + c * xs; };
            auto row_at = [&](int dy) { return y + static_cast<float>(dy) + r * ys; };
            const int first_dy = first_on_screen(block_h, row_at);
            // A block wholly above or below the screen has no column to walk.
            if (first_dy == block_h || past_far_edge(row_at(first_dy), kScreenHeight)) continue;
            for (int dx = first_on_screen(block_w, column_at); dx < block_w; ++dx) {
                const float px = column_at(dx);
                if (past_far_edge(px, kScreenWidth)) break;
                for (int dy = first_dy; dy < block_h; ++dy) {
                    const float py = row_at(dy);
                    if (past_far_edge(py, kScreenHeight)) break;
                    put_pixel(px, py, colour);
                }
            }
        }
        if (underline == 1) draw_underline(x, y, c, xs, ys, colour);
    }
}

void draw_glyph_vertical(const PlatformString& character, float x, float y, float cw, float ch, float /*italic*/,
                         float underline, float colour) {
    const float xs = scale_x(cw);
    const float ys = scale_y(ch);
    const float glyph = glyph_for(character);
    // Read before the size check, as the upright painter does: an unsized
    // font ends the program whatever the cell.
    const GlyphCells cells = glyph_cells(glyph);
    if (xs < 1 || ys < 1) return;
    // Turned glyphs are not scaled: one pixel per ink cell at any cell size.
    for (float c = 0; c < kGlyphColumns; c += 1) {
        for (float r = 0; r < kGlyphRows; r += 1)
            if (cells.at(c, r) == 1) put_pixel(x + 6 - r, y + c, colour);
        // The underline stays where an upright glyph's would be.
        if (underline == 1) draw_underline(x, y, c, xs, ys, colour);
    }
}

void draw_text(const PlatformString& text, float x, float y, float cw, float ch, float shadow, float italic,
               float underline, float vertical, float colour) {
    const float xs = scale_x(cw);
    const float ys = scale_y(ch);
    const int length = truncate_to_int(get_string_length(text));
    for (int n = 0; n < length; ++n) {
        const float i = static_cast<float>(n);
        const PlatformString character = extract_substring(text, i, 1);
        // Each character's shadow goes down just before the character itself.
        if (vertical == 0) {
            const float left = x + i * 6 * xs;
            if (shadow != 0) draw_glyph(character, left + 1, y + 1, cw, ch, italic, underline, 0);
            draw_glyph(character, left, y, cw, ch, italic, underline, colour);
        } else {
            const float top = y + i * 6 * ys;
            if (shadow != 0) draw_glyph_vertical(character, x - 1, top + 1, cw, ch, italic, underline, 0);
            draw_glyph_vertical(character, x, top, cw, ch, italic, underline, colour);
        }
    }
}

void draw_text_portrait(const PlatformString& text, float x, float y, float cw, float ch, float shadow,
                        float italic, float underline, float colour) {
    draw_text(text, 319 - y, x, cw, ch, shadow, italic, underline, 90, colour);
}
