// The 320x240 RGB565 back buffer and its primitives: blend mode, pixels,
// lines, rectangles and triangle-fan polygons. Every write is clipped to the
// screen and goes through the blend mode. Coordinates arrive as floats and
// are truncated toward zero (saturating), so absurd values stay defined; the
// primitives clip before they iterate, so a huge line or polygon costs no
// more than one that fills the screen.
//
// Polygon fill rule: a pixel (x, y) is inside a triangle when its centre
// (x + 0.5, y + 0.5) is; a centre exactly on an edge belongs to the triangle
// only when that edge is a top edge (horizontal, inside below it) or a left
// edge (inside to its right). Triangles sharing an edge therefore never both
// take, or both leave, a pixel on it: a fan of them covers each pixel of the
// polygon once. The square with corners (0,0), (10,0), (10,10), (0,10)
// covers columns 0..9 and rows 0..9.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "backend.h"
#include "platform.h"

namespace {

// Integer arithmetic wide enough for edge functions of saturated vertices.
using Wide = __int128;

uint16_t g_back[kScreenWidth * kScreenHeight];

enum class BlendKind { opaque, translucent, additive };
BlendKind g_blend_kind = BlendKind::opaque;
int g_blend_weight = 0;  // f, 0..255

struct PolygonVertex {
    long long x, y;  // truncated screen position
    float tx, ty;    // texture position
    int r, g, b;     // vertex colour, 0..255 each
};
// More vertices than any shape needs; later ones are ignored so a runaway
// caller cannot grow memory without bound.
constexpr size_t kMaxPolygonVertices = 4096;
std::vector<PolygonVertex> g_polygon;
int g_polygon_slot = 0;

uint16_t colour_from_number(float colour) {
    return packed_to_rgb565(static_cast<uint32_t>(truncate_to_int(colour)));
}

inline uint16_t blend_one(uint16_t old, uint16_t c) {
    const int f = g_blend_weight;
    int nr = c >> 11, ng = (c >> 5) & 63, nb = c & 31;
    int orr = old >> 11, og = (old >> 5) & 63, ob = old & 31;
    int r, g, b;
    if (g_blend_kind == BlendKind::translucent) {
        r = nr * f / 256 + orr * (256 - f) / 256;
        g = ng * f / 256 + og * (256 - f) / 256;
        b = nb * f / 256 + ob * (256 - f) / 256;
    } else {
        r = std::min(31, orr + nr * f / 256);
        g = std::min(63, og + ng * f / 256);
        b = std::min(31, ob + nb * f / 256);
    }
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

inline void write_pixel(int x, int y, uint16_t c) {
    uint16_t& dst = g_back[y * kScreenWidth + x];
    dst = g_blend_kind == BlendKind::opaque ? c : blend_one(dst, c);
}

long long floor_div(Wide a, Wide b) {  // b > 0
    Wide q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return static_cast<long long>(std::clamp<Wide>(q, -(Wide(1) << 62), Wide(1) << 62));
}
long long ceil_div(Wide a, Wide b) {  // b > 0
    Wide q = a / b;
    if ((a % b != 0) && (a > 0)) ++q;
    return static_cast<long long>(std::clamp<Wide>(q, -(Wide(1) << 62), Wide(1) << 62));
}
long long floor_half(long long v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }
long long ceil_half(long long v) { return v >= 0 ? (v + 1) / 2 : -((-v) / 2); }

// floor without a library call (the baseline x86-64 target has no rounding
// instruction); arguments stay far inside the long long range.
inline long long floor_to_int(double v) {
    v = std::clamp(v, -1e15, 1e15);
    long long i = static_cast<long long>(v);
    return (static_cast<double>(i) > v) ? i - 1 : i;
}

inline int clamp_channel(double v) {
    return static_cast<int>(std::clamp<long long>(floor_to_int(v + 0.5), 0, 255));
}

// One edge p->q in doubled coordinates, for the sample row sy:
// E(sx) = dx * (sy - py) - dy * (sx - px) must be >= bias.
struct Edge {
    long long px, py, dx, dy;
    int bias;
};

Edge make_edge(const PolygonVertex& p, const PolygonVertex& q) {
    Edge e{2 * p.x, 2 * p.y, 2 * (q.x - p.x), 2 * (q.y - p.y), 1};
    bool top = e.dy == 0 && e.dx > 0;
    bool left = e.dy < 0;
    if (top || left) e.bias = 0;
    return e;
}

Wide edge_value(const Edge& e, long long sx, long long sy) {
    return Wide(e.dx) * (sy - e.py) - Wide(e.dy) * (sx - e.px);
}

// Narrows [lo, hi] (pixel columns) to the samples of row sy on the inner
// side of the edge.
void clip_span_to_edge(const Edge& e, long long sy, long long& lo, long long& hi) {
    Wide k = Wide(e.dx) * (sy - e.py) + Wide(e.dy) * e.px;  // E = k - dy * sx
    if (e.dy == 0) {
        if (k < e.bias) hi = lo - 1;
    } else if (e.dy > 0) {
        long long m = floor_div(k - e.bias, e.dy);  // largest allowed sx
        hi = std::min(hi, floor_half(m - 1));
    } else {
        long long m = ceil_div(e.bias - k, -Wide(e.dy));  // smallest allowed sx
        lo = std::max(lo, ceil_half(m - 1));
    }
}

void fill_triangle_span(PolygonVertex a, PolygonVertex b, PolygonVertex c, const SlotImage* texture) {
    Wide area = Wide(b.x - a.x) * (c.y - a.y) - Wide(b.y - a.y) * (c.x - a.x);
    if (area == 0) return;  // degenerate: no pixel centre is strictly inside
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    const Edge eab = make_edge(a, b), ebc = make_edge(b, c), eca = make_edge(c, a);

    long long min_y = std::min({a.y, b.y, c.y}), max_y = std::max({a.y, b.y, c.y});
    long long min_x = std::min({a.x, b.x, c.x}), max_x = std::max({a.x, b.x, c.x});
    long long row_first = std::max<long long>(0, min_y);
    long long row_last = std::min<long long>(kScreenHeight - 1, max_y - 1);
    long long col_first = std::max<long long>(0, min_x);
    long long col_last = std::min<long long>(kScreenWidth - 1, max_x - 1);
    if (row_first > row_last || col_first > col_last) return;

    const bool flat = !texture && a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b &&
                      a.b == c.b;
    const uint16_t flat_colour =
        packed_to_rgb565(static_cast<uint32_t>(a.r | (a.g << 8) | (a.b << 16)));
    // Doubled area: the barycentric weights are edge values over it.
    const double area_d = static_cast<double>(area) * 4.0;

    for (long long y = row_first; y <= row_last; ++y) {
        const long long sy = 2 * y + 1;
        long long lo = col_first, hi = col_last;
        clip_span_to_edge(eab, sy, lo, hi);
        clip_span_to_edge(ebc, sy, lo, hi);
        clip_span_to_edge(eca, sy, lo, hi);
        if (lo > hi) continue;
        uint16_t* row = g_back + y * kScreenWidth;
        if (flat) {
            fill_row(row + lo, flat_colour, static_cast<int>(hi - lo + 1));
            continue;
        }
        // Weights of a, b and c at the span's first sample, and their step.
        double wa = static_cast<double>(edge_value(ebc, 2 * lo + 1, sy)) / area_d;
        double wb = static_cast<double>(edge_value(eca, 2 * lo + 1, sy)) / area_d;
        const double step_a = static_cast<double>(-2 * ebc.dy) / area_d;
        const double step_b = static_cast<double>(-2 * eca.dy) / area_d;
        for (long long x = lo; x <= hi; ++x, wa += step_a, wb += step_b) {
            const double wc = 1.0 - wa - wb;
            int r = clamp_channel(wa * a.r + wb * b.r + wc * c.r);
            int g = clamp_channel(wa * a.g + wb * b.g + wc * c.g);
            int bl = clamp_channel(wa * a.b + wb * b.b + wc * c.b);
            if (texture) {
                double u = wa * a.tx + wb * b.tx + wc * c.tx;
                double v = wa * a.ty + wb * b.ty + wc * c.ty;
                long long tu = std::clamp<long long>(floor_to_int(u + 0.5), 0, texture->width - 1);
                long long tv = std::clamp<long long>(floor_to_int(v + 0.5), 0, texture->height - 1);
                size_t at = static_cast<size_t>(tv * texture->width + tu);
                if (!texture->opaque[at]) continue;
                uint16_t t = texture->pixels[at];
                r = widen5(t >> 11) * r / 255;
                g = widen6((t >> 5) & 63) * g / 255;
                bl = widen5(t & 31) * bl / 255;
            }
            write_pixel(static_cast<int>(x), static_cast<int>(y),
                        packed_to_rgb565(static_cast<uint32_t>(r | (g << 8) | (bl << 16))));
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Core internals
// ---------------------------------------------------------------------------

void blend_row(uint16_t* dst, const uint16_t* src, int n) {
    if (g_blend_kind == BlendKind::opaque) {
        std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint16_t));
    } else {
        for (int i = 0; i < n; ++i) dst[i] = blend_one(dst[i], src[i]);
    }
}

void fill_row(uint16_t* dst, uint16_t colour, int n) {
    if (g_blend_kind == BlendKind::opaque) {
        // 32 bytes at a time (two vector stores): the compiler does not
        // widen a plain 16-bit fill loop, and rows are most of a frame.
        uint16_t block[16];
        for (uint16_t& b : block) b = colour;
        int i = 0;
        for (; i + 16 <= n; i += 16) std::memcpy(dst + i, block, sizeof block);
        for (; i < n; ++i) dst[i] = colour;
    } else {
        for (int i = 0; i < n; ++i) dst[i] = blend_one(dst[i], colour);
    }
}

void reset_screen_state() {
    std::memset(g_back, 0, sizeof g_back);
    g_blend_kind = BlendKind::opaque;
    g_blend_weight = 0;
    g_polygon.clear();
    g_polygon_slot = 0;
}

// ---------------------------------------------------------------------------
// Public operations
// ---------------------------------------------------------------------------

uint16_t packed_to_rgb565(uint32_t packed) {
    uint32_t r = packed & 0xFF, g = (packed >> 8) & 0xFF, b = (packed >> 16) & 0xFF;
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

uint16_t* back_buffer() { return g_back; }

void set_blend_mode(float a) {
    if (a == 0.0f) {
        g_blend_kind = BlendKind::opaque;
        g_blend_weight = 0;
        return;
    }
    int f = truncate_to_int(a * 255.0f);
    if (a < 0.0f) {
        g_blend_kind = BlendKind::translucent;
        f = -f;
    } else {
        g_blend_kind = BlendKind::additive;
    }
    // Weights beyond 255 would make the translucent formula negative.
    g_blend_weight = std::clamp(f, 0, 255);
}

void put_pixel(float x, float y, float colour) {
    int px = truncate_to_int(x), py = truncate_to_int(y);
    if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) return;
    write_pixel(px, py, colour_from_number(colour));
}

void fill_rectangle(float x, float y, float w, float h, float colour) {
    long long ix = truncate_to_int(x), iy = truncate_to_int(y);
    long long iw = truncate_to_int(w), ih = truncate_to_int(h);
    if (iw == 0 || ih == 0) return;
    long long x0 = iw > 0 ? ix : ix + iw + 1, x1 = iw > 0 ? ix + iw - 1 : ix;
    long long y0 = ih > 0 ? iy : iy + ih + 1, y1 = ih > 0 ? iy + ih - 1 : iy;
    x0 = std::max<long long>(x0, 0);
    y0 = std::max<long long>(y0, 0);
    x1 = std::min<long long>(x1, kScreenWidth - 1);
    y1 = std::min<long long>(y1, kScreenHeight - 1);
    if (x0 > x1 || y0 > y1) return;
    const uint16_t c = colour_from_number(colour);
    for (long long row = y0; row <= y1; ++row) {
        fill_row(g_back + row * kScreenWidth + x0, c, static_cast<int>(x1 - x0 + 1));
    }
}

// Bresenham from the first end: after k steps along the major axis the minor
// coordinate has moved round(m * k / M) steps, halves rounding down (the
// decision term must be above 0 to step). Computing the state at the first
// on-screen step directly lets the loop start and stop at the screen's edges.
void stroke_line(float x1, float y1, float x2, float y2, float colour) {
    const long long ax = truncate_to_int(x1), ay = truncate_to_int(y1);
    const long long bx = truncate_to_int(x2), by = truncate_to_int(y2);
    const uint16_t c = colour_from_number(colour);
    const long long dx = bx - ax, dy = by - ay;
    if (dy == 0 && ay >= 0 && ay < kScreenHeight) {  // a row: the gradients' and boxes' case
        long long left = std::max<long long>(0, std::min(ax, bx));
        long long right = std::min<long long>(kScreenWidth - 1, std::max(ax, bx));
        if (left <= right) fill_row(g_back + ay * kScreenWidth + left, c, static_cast<int>(right - left + 1));
        return;
    }
    const bool x_major = std::llabs(dx) > std::llabs(dy);
    const long long major_len = x_major ? std::llabs(dx) : std::llabs(dy);
    const long long minor_len = x_major ? std::llabs(dy) : std::llabs(dx);
    const long long major_step = (x_major ? dx : dy) < 0 ? -1 : 1;
    const long long minor_step = (x_major ? dy : dx) < 0 ? -1 : 1;
    const long long major0 = x_major ? ax : ay, minor0 = x_major ? ay : ax;
    const long long major_size = x_major ? kScreenWidth : kScreenHeight;
    const long long minor_size = x_major ? kScreenHeight : kScreenWidth;

    long long k_first, k_last;
    if (major_step > 0) {
        k_first = std::max<long long>(0, -major0);
        k_last = std::min(major_len, major_size - 1 - major0);
    } else {
        k_first = std::max<long long>(0, major0 - (major_size - 1));
        k_last = std::min(major_len, major0);
    }
    if (k_first > k_last) return;
    // Minor steps taken so far, and the decision term before the next step:
    // 2m(k + 1) - M - 2M n, which stays within (-2M, 2m] from here on.
    long long n = major_len == 0
                      ? 0
                      : static_cast<long long>((Wide(2) * minor_len * k_first + major_len - 1) / (Wide(2) * major_len));
    long long d = static_cast<long long>(Wide(2) * minor_len * (k_first + 1) - major_len - Wide(2) * major_len * n);
    long long major = major0 + major_step * k_first;
    long long minor = minor0 + minor_step * n;
    for (long long k = k_first;; ++k) {
        if (minor >= 0 && minor < minor_size) {
            if (x_major) {
                write_pixel(static_cast<int>(major), static_cast<int>(minor), c);
            } else {
                write_pixel(static_cast<int>(minor), static_cast<int>(major), c);
            }
        }
        if (k == k_last) break;
        if (d > 0) {
            minor += minor_step;
            d -= 2 * major_len;
        }
        d += 2 * minor_len;
        major += major_step;
    }
}

void begin_polygon(float slot) {
    g_polygon.clear();
    g_polygon_slot = truncate_to_int(slot);
}

void add_polygon_vertex(float x, float y, float tx, float ty, float colour) {
    if (g_polygon.size() >= kMaxPolygonVertices) return;
    uint32_t packed = static_cast<uint32_t>(truncate_to_int(colour));
    PolygonVertex v{truncate_to_int(x),
                    truncate_to_int(y),
                    std::isfinite(tx) ? tx : 0.0f,
                    std::isfinite(ty) ? ty : 0.0f,
                    static_cast<int>(packed & 0xFF),
                    static_cast<int>((packed >> 8) & 0xFF),
                    static_cast<int>((packed >> 16) & 0xFF)};
    g_polygon.push_back(v);
}

void finish_polygon() {
    // Slot 0 is never a texture: the program passes it for plain colour.
    const SlotImage* texture = g_polygon_slot == 0 ? nullptr : find_slot_image(g_polygon_slot);
    for (size_t i = 1; i + 1 < g_polygon.size(); ++i) {
        fill_triangle_span(g_polygon[0], g_polygon[i], g_polygon[i + 1], texture);
    }
    g_polygon.clear();
}
