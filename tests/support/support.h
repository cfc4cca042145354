// Shared helpers for the tests: program ends as values, scripted taps,
// pixels, and exact golden-image comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "headless.h"
#include "platform.h"

// Runs fn and returns the code end_program ended it with, or -1 when fn
// returned normally.
int run_until_end(const std::function<void()>& fn);

// Fresh platform state for a test: headless_reset, error registers cleared,
// file base directory back to the test binary's folder, no media pack.
void reset_platform_for_test();

// Sizes the toolkit's arrays as the calculator's set-up does and runs
// init_toolkit(1), which loads the font from the build's Vexlo.vxq.
void prepare_toolkit_for_test();

// A tap: stylus down at (x, y) in frame slot `frame`, lifted `hold` slots later.
void script_tap(int frame, float x, float y, int hold = 2);

// Colours and pixels (RGB565).
uint16_t rgb565(uint32_t packed);
uint16_t back_pixel(int x, int y);
std::vector<uint16_t> back_buffer_copy();
uint16_t frame_pixel(const std::vector<uint16_t>& frame, int x, int y);
// Every pixel of the back buffer that is not `background`, as (x, y) pairs in
// row-major order; handy for "exactly these pixels" checks.
std::vector<std::pair<int, int>> painted_pixels(uint16_t background = 0);

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

// The whole back buffer in one colour, opaque.
void fill_screen(float colour = 0);
// Fills the screen with `background`, runs draw and returns the back buffer.
std::vector<uint16_t> render_frame(const std::function<void()>& draw, float background = 0);
// painted_pixels as a set, for comparing with an expected set of pixels.
PixelSet painted_pixel_set(uint16_t background = 0);
// Every back-buffer pixel that shows this packed colour.
PixelSet pixels_of(float colour);

// Compares a 320x240 frame with tests/golden/<name>.png exactly. On a
// mismatch writes <name>_actual.png and <name>_diff.png (wrong pixels in
// magenta) under the build's test-artifacts folder and names the first wrong
// pixel. QUORVEL_UPDATE_GOLDEN=1 rewrites the golden instead; a missing
// golden fails.
::testing::AssertionResult matches_golden(const std::vector<uint16_t>& frame, const std::string& name);

// ---- Files --------------------------------------------------------------------

// One entry of a ZIP archive made for a test; stored instead of deflated when
// `store` is set.
struct PackEntry {
    std::string name;
    std::vector<unsigned char> data;
    bool store = false;
};
// The bytes of a PNG file of w x h pixels, given row by row as RGB bytes, or
// RGBA with `alpha`.
std::vector<unsigned char> encode_png(int w, int h, const std::vector<unsigned char>& pixels, bool alpha);
// Writes a ZIP archive with libzip (the kind of file the media pack is).
void write_pack(const std::string& path, const std::vector<PackEntry>& entries);

// Runs fn with the file access of an ordinary user. When the tests run as
// root, whose rights would read a file of mode 000, the thread's filesystem
// identity is "nobody" for the call.
void with_ordinary_file_access(const std::function<void()>& fn);
