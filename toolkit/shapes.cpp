// Drawing primitives: outlines, bevelled boxes, triangles, an octagon,
// gradients, circles and ellipses, a textured beam, colour splitting and the
// portrait-screen variants.
//
// Everything is drawn at once through the platform's stroke_line, put_pixel,
// fill_rectangle and polygon calls; nothing is kept between calls. All
// arithmetic is single precision in the order written (float literals only),
// because the pixel results depend on the exact rounding of running sums.
// The platform truncates coordinates and colours toward zero itself, so the
// float expressions are handed over as they are.
#include "painter_parts.h"

namespace {

using painter_parts::colour_from_components;

// A row walk moving down the screen has nothing more to draw once it is
// below the last row, and a float that no longer changes when 1 is added
// would never reach its end; both stop the walk without changing a pixel.
bool row_walk_done(float y, float next) { return next == y || y >= kScreenHeight; }

// Colour-only polygons take texture position (0, 0) at every vertex.
void add_colour_vertex(float x, float y, float colour) { add_polygon_vertex(x, y, 0, 0, colour); }

}  // namespace

// ---------------------------------------------------------------------------
// Outlines and boxes
// ---------------------------------------------------------------------------

void draw_rect_outline(float x1, float y1, float x2, float y2, float colour) {
    stroke_line(x1, y1, x2, y1, colour);  // top
    stroke_line(x2, y1, x2, y2, colour);  // right
    stroke_line(x2, y2, x1, y2, colour);  // bottom
    stroke_line(x1, y2, x1, y1, colour);  // left
}

void draw_triangle_outline(float x1, float y1, float x2, float y2, float x3, float y3, float colour) {
    stroke_line(x1, y1, x2, y2, colour);
    stroke_line(x2, y2, x3, y3, colour);
    stroke_line(x3, y3, x1, y1, colour);
}

void draw_3d_box(float x1, float y1, float x2, float y2, float light, float dark, float fill) {
    fill_rectangle(x1, y1, x2 - x1, y2 - y1, fill);
    stroke_line(x1, y1, x2, y1, light);  // top
    stroke_line(x2, y1, x2, y2, dark);   // right
    stroke_line(x2, y2, x1, y2, dark);   // bottom
    stroke_line(x1, y2, x1, y1, light);  // left
}

void draw_rounded_box(float x1, float y1, float x2, float y2, float light, float dark, float fill) {
    // 99 is the "no fill" marker: the inside keeps what is under it.
    if (fill != 99) fill_rectangle(x1 + 1, y1 + 1, (x2 - x1) - 1, (y2 - y1) - 1, fill);
    stroke_line(x1 + 2, y1, x2 - 2, y1, light);  // top
    stroke_line(x1, y1 + 2, x1, y2 - 2, light);  // left
    stroke_line(x2, y1 + 2, x2, y2 - 2, dark);   // right
    stroke_line(x1 + 2, y2, x2 - 2, y2, dark);   // bottom
    // Inner corner pixels; the outer corners stay unpainted, which rounds them.
    put_pixel(x1 + 1, y1 + 1, light);
    put_pixel(x1 + 1, y2 - 1, light);
    put_pixel(x2 - 1, y1 + 1, dark);
    put_pixel(x2 - 1, y2 - 1, dark);
}

void plot_if_flag(float x, float y, float flag, float colour) {
    if (flag == 1) put_pixel(x, y, colour);
}

// ---------------------------------------------------------------------------
// Filled polygons
// ---------------------------------------------------------------------------

void fill_triangle(float x1, float y1, float x2, float y2, float x3, float y3, float colour) {
    begin_polygon(0);
    add_colour_vertex(x1, y1, colour);
    add_colour_vertex(x2, y2, colour);
    add_colour_vertex(x3, y3, colour);
    finish_polygon();
}

void fill_octagon(float cx, float cy, float r, float colour) {
    // The near half offsets are r * -0.5 added to the centre; the far ones
    // are r added back to those, which rounds differently from cx + r/2.
    const float x_near = cx + r * -0.5f;
    const float y_near = cy + r * -0.5f;
    const float x_far = r + x_near;
    const float y_far = r + y_near;
    begin_polygon(0);
    add_colour_vertex(x_near, cy - r, colour);
    add_colour_vertex(cx - r, y_near, colour);
    add_colour_vertex(cx - r, y_far, colour);
    add_colour_vertex(x_near, cy + r, colour);
    add_colour_vertex(x_far, cy + r, colour);
    add_colour_vertex(cx + r, y_far, colour);
    add_colour_vertex(cx + r, y_near, colour);
    add_colour_vertex(x_far, cy - r, colour);
    finish_polygon();
}

void add_arc_vertices(float cx, float cy, float start_angle, float end_angle, float r, float colour) {
    const float step = (end_angle - start_angle) * 0.5f;
    const bool forward = step >= 0;
    float angle = start_angle;
    // The end is allowed a small overshoot, compared in double precision.
    const double last_forward = static_cast<double>(end_angle) + 0.00001;
    const double last_backward = static_cast<double>(end_angle) - 0.00001;
    while (forward ? static_cast<double>(angle) <= last_forward : static_cast<double>(angle) >= last_backward) {
        add_colour_vertex(compute_cosine_degrees(angle) * r + cx, cy - compute_sine_degrees(angle) * r, colour);
        const float next = angle + step;
        // Equal angles give a step of 0: one vertex at the start, then stop.
        // A step too small to move a large angle stops the same way.
        if (next == angle) break;
        angle = next;
    }
}

// ---------------------------------------------------------------------------
// Gradients
// ---------------------------------------------------------------------------

void fill_vertical_gradient_rgb(float x1, float y1, float x2, float y2, float r1, float g1, float b1, float r2,
                                float g2, float b2) {
    const float k = 1 / (y2 - y1);
    const float step_r = k * (r2 - r1);
    const float step_g = k * (g2 - g1);
    const float step_b = k * (b2 - b1);
    if (y2 < y1) return;
    // Running single-precision sums: a component may land one below its exact
    // value before truncation, and that is the colour drawn.
    float r = r1, g = g1, b = b1;
    float y = y1;
    while (y <= y2) {
        stroke_line(x1, y, x2, y, colour_from_components(r, g, b));
        b = b + step_b;
        g = g + step_g;
        r = r + step_r;
        const float next = y + 1;
        if (row_walk_done(y, next)) break;
        y = next;
    }
}

void fill_vertical_gradient(float x1, float y1, float x2, float y2, float colour1, float colour2) {
    float r1, g1, b1, r2, g2, b2;
    split_colour(colour1, r1, g1, b1);
    split_colour(colour2, r2, g2, b2);
    fill_vertical_gradient_rgb(x1, y1, x2, y2, r1, g1, b1, r2, g2, b2);
}

void fill_circle_vertical_gradient(float cx, float cy, float r, float r1, float g1, float b1, float r2, float g2,
                                   float b2) {
    // Each row's span solves the quadratic of the line from cx - r to cx + r
    // against the circle.
    const float m = cx - r;
    const float o = (cx + r) - m;
    const float e = m - cx;
    const float u = o * o + o * o;
    const float v = o * (1 / u);
    const float a = o * e + o * e;
    const float b = e * e;
    const float k = 1 / (r + r);
    const float step_r = k * (r2 - r1);
    const float step_g = k * (g2 - g1);
    const float step_b = k * (b2 - b1);
    if (cy + r < cy - r) return;
    if (u == 0) {
        // The quadratic divides by zero here: a radius of 0, or one too small
        // to move cx. Such a circle is its centre pixel, in the first colour.
        put_pixel(cx, cy, colour_from_components(r1, g1, b1));
        return;
    }
    float cr = r1, cg = g1, cb = b1;
    float y = cy - r;
    while (y <= cy + r) {
        const float d = y - cy;
        const float l = (b + d * d) - r * r;
        const float s = compute_square_root(a * a - u * (l + l));
        const float left = m + v * (-a - s);
        const float right = m + v * (s - a);
        stroke_line(left, y, right, y, colour_from_components(cr, cg, cb));
        cb = cb + step_b;
        cg = cg + step_g;
        cr = cr + step_r;
        const float next = y + 1;
        if (row_walk_done(y, next)) break;
        y = next;
    }
}

// ---------------------------------------------------------------------------
// Ellipses
// ---------------------------------------------------------------------------

void fill_ellipse(float cx, float cy, float rx, float ry, float colour) {
    if (ry < -ry) return;
    const float q = rx / ry;
    float i = -ry;
    while (i <= ry) {
        // The half width is kept as a whole number before it is used.
        const float h = static_cast<float>(truncate_to_int(compute_square_root(ry * ry - i * i) * q));
        const float row_a = i + ((cy - ry) + ry);
        const float row_b = ry + (i + (cy - ry));
        stroke_line(cx - h, row_a, cx + h, row_b, colour);
        const float next = i + 1;
        if (next == i || row_a >= kScreenHeight) break;
        i = next;
    }
}

namespace {

void plot_ellipse_points(float cx, float cy, float x, float y, float colour) {
    put_pixel(cx + x, cy + y, colour);
    put_pixel(cx + x, cy - y, colour);
    put_pixel(cx - x, cy - y, colour);
    put_pixel(cx - x, cy + y, colour);
}

}  // namespace

void draw_ellipse_outline(float cx, float cy, float rx, float ry, float colour) {
    const float a = rx * rx;
    const float b = ry * ry;
    float x = 0;
    float y = ry;
    float px = 0;
    float py = ry * (a + a);
    // The last additions are made in double precision and the result kept
    // as a float, as the decision values always have been.
    float p = static_cast<float>(static_cast<double>(b - a * ry) + static_cast<double>(a / 4) + 0.5);
    plot_ellipse_points(cx, cy, x, y, colour);

    // Region 1: y steps when p is not negative. A radius so large that x no
    // longer moves when stepped would never get out; stop there.
    while (py > px) {
        if (x + 1 == x) break;
        x = x + 1;
        px = px + (b + b);
        if (p < 0) {
            p = p + (b + px);
        } else {
            y = y - 1;
            py = py - (a + a);
            p = p + ((b + px) - py);
        }
        plot_ellipse_points(cx, cy, x, y, colour);
    }

    const float a_y = a * (y - 1) * (y - 1);
    const float a_b = a * b;
    const double xh = static_cast<double>(x) + 0.5;
    p = static_cast<float>(static_cast<double>(b) * xh * xh + static_cast<double>(a_y) - static_cast<double>(a_b) +
                           0.5);

    // Region 2: x steps only when p is negative (p = 0 keeps x). The same
    // stop for a y too large to move.
    while (y > 0) {
        if (y - 1 == y) break;
        y = y - 1;
        py = py - (a + a);
        if (p >= 0) {
            p = p + (a - py);
        } else {
            x = x + 1;
            px = px + (b + b);
            p = p + ((a + px) - py);
        }
        plot_ellipse_points(cx, cy, x, y, colour);
    }
}

// ---------------------------------------------------------------------------
// Textured beam
// ---------------------------------------------------------------------------

void draw_textured_beam(float slot, float x1, float y1, float x2, float y2, float width, float colour, float alpha) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float len = compute_square_root(dx * dx + dy * dy);
    if (len < 0.1) return;
    // Half the width, across the segment.
    const float nx = (dy * width) / (len + len);
    const float ny = -((dx * width) / (len + len));
    const float nx2 = nx + nx;
    const float ny2 = ny + ny;

    // A glow twice as wide at half the alpha...
    set_blend_mode(alpha * 0.5f);
    begin_polygon(slot);
    add_polygon_vertex(x1 + nx2, y1 + ny2, 0, 0, colour);
    add_polygon_vertex(x1 - nx2, y1 - ny2, 0, 31, colour);
    add_polygon_vertex(x2 - nx2, y2 - ny2, 31, 31, colour);
    add_polygon_vertex(x2 + nx2, y2 + ny2, 31, 0, colour);
    finish_polygon();

    // ...under the core at the full alpha.
    set_blend_mode(alpha);
    begin_polygon(slot);
    add_polygon_vertex(x1 + nx, y1 + ny, 0, 0, colour);
    add_polygon_vertex(x1 - nx, y1 - ny, 0, 31, colour);
    add_polygon_vertex(x2 - nx, y2 - ny, 31, 31, colour);
    add_polygon_vertex(x2 + nx, y2 + ny, 31, 0, colour);
    finish_polygon();

    // Later drawing in the same frame should not inherit the beam's glow.
    set_blend_mode(0);
}

// ---------------------------------------------------------------------------
// Colours and small helpers
// ---------------------------------------------------------------------------

void split_colour(float colour, float& r, float& g, float& b) {
    // Bits above the 24th are ignored, so -1 splits into 255, 255, 255.
    const int c = truncate_to_int(colour);
    r = static_cast<float>(c & 0xFF);
    g = static_cast<float>((c >> 8) & 0xFF);
    b = static_cast<float>((c >> 16) & 0xFF);
}

float always_zero() { return 0; }

// ---------------------------------------------------------------------------
// Portrait variants: portrait (x, y) is landscape (319 - y, x)
// ---------------------------------------------------------------------------

void plot_portrait(float x, float y, float colour) { put_pixel(319 - y, x, colour); }

void draw_line_portrait(float x1, float y1, float x2, float y2, float colour) {
    stroke_line(319 - y1, x1, 319 - y2, x2, colour);
}

void draw_rect_outline_portrait(float x1, float y1, float x2, float y2, float colour) {
    draw_rect_outline(319 - y2, x1, 319 - y1, x2, colour);
}

void fill_rect_portrait(float x1, float y1, float x2, float y2, float colour) {
    fill_rectangle(319 - y2, x1, (319 - y1) - (319 - y2), x2 - x1, colour);
}

void draw_3d_box_portrait(float x1, float y1, float x2, float y2, float light, float dark, float fill) {
    // Turned by 90 degrees the lit edges would face the wrong way: swap them.
    draw_3d_box(319 - y2, x1, 319 - y1, x2, dark, light, fill);
}
