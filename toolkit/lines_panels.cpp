// Patterned line and rounded panels.
//
// The patterned line walks its own Bresenham steps (the minor coordinate
// steps at p >= 0, unlike the platform's stroke_line) and sets only the
// pixels its style's on/off pattern allows. The rounded box is one polygon of
// twelve arc vertices; a panel is two of them over an optional shadow.
#include "toolkit.h"

namespace {

// On/off patterns per line style; 1 sets the pixel.
constexpr float kSolid[] = {1, 1, 1, 1, 1, 1, 1, 1};
constexpr float kDotted[] = {1, 0, 1, 0, 1, 0, 1, 0};
constexpr float kDashed[] = {1, 1, 0, 0, 1, 1, 0, 0};
constexpr float kLongDash[] = {1, 1, 1, 0, 1, 1, 1, 0};
constexpr float kWideDash[] = {1, 1, 1, 0, 0, 0};

struct LineStyle {
    const float* entries;
    float count;
};
constexpr LineStyle kLineStyles[] = {
    {kSolid, 8}, {kDotted, 8}, {kDashed, 8}, {kLongDash, 8}, {kWideDash, 6},
};

// Fills the pattern of a style and returns its last index. An unknown style
// leaves the pattern empty, so the first lookup ends the program (error 9).
float build_line_pattern(NumberArray& pattern, float style) {
    for (int s = 1; s <= 5; ++s) {
        if (style == s) {
            const LineStyle& chosen = kLineStyles[s - 1];
            create_number_array_from_list(pattern, chosen.count, chosen.entries);
            return chosen.count - 1;
        }
    }
    create_number_array_from_list(pattern, 0, kSolid);
    return 0;
}

float next_pattern_position(float position, float last) {
    position = position + 1;
    return position > last ? 0 : position;
}

}  // namespace

void draw_patterned_line(float x1, float y1, float x2, float y2, float style, float colour) {
    NumberArray pattern;
    const float last = build_line_pattern(pattern, style);

    // The walk always runs toward larger x and the pattern starts at its left end.
    float xa = x1, ya = y1, xb = x2, yb = y2;
    if (x1 > x2) {
        xa = x2, ya = y2, xb = x1, yb = y1;
    }
    const float dx = compute_absolute_value(xb - xa);
    const float dy = compute_absolute_value(yb - ya);
    const float sy = ya <= yb ? 1.0f : -1.0f;

    if (pattern(0) == 1) put_pixel(xa, ya, colour);
    float x = xa, y = ya;
    float position = 1;

    if (dx > dy) {
        // Along x. The walk also stops once it is right of the screen (nothing
        // more can be set) or x no longer moves when stepped (huge values).
        if (xa >= xb) return;
        float p = (dy + dy) - dx;
        const float step_straight = dy + dy;
        const float step_diagonal = (dy - dx) + (dy - dx);
        do {
            const float next = x + 1;
            if (next == x || x >= kScreenWidth) break;
            x = next;
            if (p < 0) {
                p = p + step_straight;
            } else {
                y = y + sy;
                p = p + step_diagonal;
            }
            if (pattern(position) == 1) put_pixel(x, y, colour);
            position = next_pattern_position(position, last);
        } while (x < xb);
    } else {
        // Along y. A step is taken only while it does not pass yb, so a line
        // whose vertical extent is not a whole number ends at its last row
        // instead of searching for yb forever.
        if (ya == yb) return;
        float p = (dx + dx) - dy;
        const float step_straight = dx + dx;
        const float step_diagonal = (dx - dy) + (dx - dy);
        while (sy > 0 ? y + sy <= yb : y + sy >= yb) {
            const float next = y + sy;
            if (next == y) break;
            // Off the screen in the direction of travel, nothing more can be set.
            if (sy > 0 ? y >= kScreenHeight : y <= -1) break;
            y = next;
            if (p < 0) {
                p = p + step_straight;
            } else {
                x = x + 1;
                p = p + step_diagonal;
            }
            if (pattern(position) == 1) put_pixel(x, y, colour);
            position = next_pattern_position(position, last);
        }
    }
}

void fill_rounded_box(float x, float y, float w, float h, float radius, float colour) {
    begin_polygon(0);
    const float left = x + radius;
    const float right = (x + w) - radius;
    const float top = y + radius;
    const float bottom = (y + h) - radius;
    // Counter-clockwise on screen: top-left, bottom-left, bottom-right,
    // top-right, each corner from its first angle in steps of 45 degrees.
    const float centre_x[4] = {left, left, right, right};
    const float centre_y[4] = {top, bottom, bottom, top};
    const float first_angle[4] = {90, 180, 270, 360};
    for (int corner = 0; corner < 4; ++corner) {
        float a = first_angle[corner];
        for (int i = 0; i < 3; ++i) {
            const float vx = centre_x[corner] + radius * compute_cosine_degrees(a);
            const float vy = centre_y[corner] - radius * compute_sine_degrees(a);
            add_polygon_vertex(static_cast<float>(truncate_to_int(vx)), static_cast<float>(truncate_to_int(vy)), 0,
                               0, colour);
            a = a + 45;
        }
    }
    finish_polygon();
}

void draw_rounded_panel(float x, float y, float w, float h, float radius, float border, float inner, float outer,
                        float shadow) {
    if (shadow != 0) {
        // Black at half strength, offset right and down.
        set_blend_mode(-0.5f);
        fill_rounded_box(x + shadow, y + shadow, w, h, radius, 0);
    }
    set_blend_mode(0);
    fill_rounded_box(x, y, w, h, radius, outer);
    fill_rounded_box(x + border, y + border, w + (border * -2), h + (border * -2), radius - border, inner);
}

void draw_rounded_panel_default(float x, float y, float w, float h, float inner, float outer) {
    draw_rounded_panel(x, y, w, h, 24, 4, inner, outer, 0);
}
