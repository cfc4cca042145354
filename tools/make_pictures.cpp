// Draws the calculator's two pictures and writes them as RGBA PNGs:
//   ZK_resistore.png  the resistor: leads and a body whose four bands lie
//                     under the band outlines the main screen paints over it
//                     (the picture is drawn with its top-left corner at 8, 61)
//   Omega.png         a 12 x 12 ohm sign for the right of the value box
// Transparency is PNG alpha 0; no pixel uses the key colour 0x8000FF.
//
// Usage: make_pictures [output folder]   (default: grafica)
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Picture {
    int w, h;
    std::vector<Rgba> px;
    Picture(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height)) {}
    Rgba& at(int x, int y) { return px[static_cast<size_t>(y * w + x)]; }
    void set(int x, int y, Rgba c) {
        if (x >= 0 && y >= 0 && x < w && y < h) at(x, y) = c;
    }
};

bool write_png(const Picture& pic, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pic.w), static_cast<png_uint_32>(pic.h), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(static_cast<size_t>(pic.w) * 4);
    for (int y = 0; y < pic.h; ++y) {
        for (int x = 0; x < pic.w; ++x) {
            const Rgba& c = pic.px[static_cast<size_t>(y * pic.w + x)];
            row[static_cast<size_t>(x) * 4 + 0] = c.r;
            row[static_cast<size_t>(x) * 4 + 1] = c.g;
            row[static_cast<size_t>(x) * 4 + 2] = c.b;
            row[static_cast<size_t>(x) * 4 + 3] = c.a;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// ---- the resistor ----------------------------------------------------------

// Where the main screen draws the picture; everything below is in screen
// pixels and shifted by this when plotted, so the bands can be written with
// the same coordinates as the outlines painted over them.
constexpr int kOriginX = 8;
constexpr int kOriginY = 61;
constexpr int kResistorW = 152;  // screen x 8..159
constexpr int kResistorH = 42;   // screen y 61..102

struct Point {
    float x, y;
};

// The band outlines as the main screen paints them.
const std::vector<Point> kBands[4] = {
    {{51, 61}, {51, 100}, {57, 100}, {59, 99}, {59, 62}, {54, 61}},
    {{63, 63}, {63, 98}, {66, 98}, {71, 97}, {71, 64}, {65, 64}},
    {{74, 65}, {74, 97}, {76, 97}, {82, 96}, {82, 65}},
    {{98, 64}, {98, 97}, {100, 98}, {104, 98}, {106, 99}, {106, 63}, {102, 63}},
};

float edge_distance(Point p, Point a, Point b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    float ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Inside the outline and at least `inset` from its edges. The picture's bands
// are drawn a little inside the painted outlines, so that however the
// polygon's edge pixels fall, no dark band pixel of the picture peeks out.
bool inside_band(const std::vector<Point>& poly, Point p, float inset) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    if (!in) return false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if (edge_distance(p, poly[j], poly[i]) < inset) return false;
    return true;
}

bool in_rounded_rect(int x, int y, int x1, int y1, int x2, int y2, int r) {
    if (x < x1 || x > x2 || y < y1 || y > y2) return false;
    int cx = x < x1 + r ? x1 + r : (x > x2 - r ? x2 - r : x);
    int cy = y < y1 + r ? y1 + r : (y > y2 - r ? y2 - r : y);
    float dx = static_cast<float>(x - cx), dy = static_cast<float>(y - cy);
    return dx * dx + dy * dy <= static_cast<float>(r * r) + 0.5f;
}

// The body: two end caps joined by a narrower waist, wide enough at every
// band to hold its outline.
bool in_body(int x, int y) {
    return in_rounded_rect(x, y, 42, 61, 63, 100, 7) ||  // left cap (band 0)
           in_rounded_rect(x, y, 93, 62, 114, 100, 7) ||  // right cap (band 3)
           in_rounded_rect(x, y, 58, 63, 73, 98, 2) ||    // shoulder (band 1)
           (x >= 60 && x <= 97 && y >= 65 && y <= 97);     // waist (band 2)
}

Rgba shade(Rgba c, float f) {
    auto ch = [f](uint8_t v) {
        float s = static_cast<float>(v) * f;
        return static_cast<uint8_t>(s > 255 ? 255 : s);
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

Picture draw_resistor() {
    Picture pic(kResistorW, kResistorH);
    auto plot = [&](int sx, int sy, Rgba c) { pic.set(sx - kOriginX, sy - kOriginY, c); };

    // Leads: tinned wire, three pixels thick, through the body's middle.
    const Rgba wire_light{214, 214, 220, 255};
    const Rgba wire{168, 168, 176, 255};
    const Rgba wire_dark{112, 112, 122, 255};
    for (int sx = kOriginX; sx < kOriginX + kResistorW; ++sx) {
        plot(sx, 79, wire_light);
        plot(sx, 80, wire);
        plot(sx, 81, wire_dark);
    }

    // Body: beige, lit from above, with a darker rim.
    const Rgba body{226, 198, 146, 255};
    const Rgba rim{128, 98, 62, 255};
    for (int sy = 58; sy <= 103; ++sy) {
        for (int sx = 40; sx <= 116; ++sx) {
            if (!in_body(sx, sy)) continue;
            bool edge = !in_body(sx - 1, sy) || !in_body(sx + 1, sy) || !in_body(sx, sy - 1) || !in_body(sx, sy + 1);
            float t = static_cast<float>(sy - 61) / 39.0f;
            float light = 1.12f - 0.34f * t;
            if (sy >= 64 && sy <= 67) light += 0.06f;  // a soft highlight along the top
            plot(sx, sy, edge ? rim : shade(body, light));
        }
    }

    // Bands: dark brown, just inside the outlines the screen paints in colour.
    const Rgba band{74, 52, 34, 255};
    for (const auto& poly : kBands) {
        for (int sy = 58; sy <= 103; ++sy)
            for (int sx = 40; sx <= 116; ++sx)
                if (inside_band(poly, {static_cast<float>(sx) + 0.5f, static_cast<float>(sy) + 0.5f}, 0.75f))
                    plot(sx, sy, band);
    }
    return pic;
}

// ---- the ohm sign ------------------------------------------------------------

Picture draw_omega() {
    static const char* const kRows[12] = {
        "....####....",  //
        "..########..",  //
        ".###....###.",  //
        "###......###",  //
        "##........##",  //
        "##........##",  //
        "##........##",  //
        "###......###",  //
        ".###....###.",  //
        "..##....##..",  //
        "####....####",  //
        "####....####",  //
    };
    Picture pic(12, 12);
    const Rgba ink{0, 0, 0, 255};
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (kRows[y][x] == '#') pic.set(x, y, ink);
    return pic;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "grafica";
    bool ok = write_png(draw_resistor(), dir + "/ZK_resistore.png");
    ok = write_png(draw_omega(), dir + "/Omega.png") && ok;
    if (!ok) {
        std::fprintf(stderr, "make_pictures: cannot write the pictures into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
