// Soak: a long run of random stylus input through the whole calculator,
// its keyboard and its information box included, from a fixed seed. A tap on
// " Quit " returns from the main routine; the run then starts it again, as a
// user starting the program anew would. The frame cap ends the run.
// Throughout, whatever screen is up, the bands, the selected band, the
// swatches and the value box must agree with each other.
//
// QUORVEL_SOAK_FRAMES sets the number of frames (default 100000; sanitizer
// builds default to 10000 to keep their run short).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>

#include "calculator_driver.h"

using namespace calc;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultFrames = 10000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kDefaultFrames = 10000;
#else
constexpr int kDefaultFrames = 100000;
#endif
#else
constexpr int kDefaultFrames = 100000;
#endif

int soak_frames() {
    const char* env = std::getenv("QUORVEL_SOAK_FRAMES");
    if (env && std::atoi(env) > 0) return std::atoi(env);
    return kDefaultFrames;
}

// Places worth aiming at: every main-screen widget, every keyboard key, the
// information box's "OK"; the rest of the taps land anywhere.
const Point kTargets[] = {
    // main screen
    kInfo, kClearAll, kValueBox, kBandSpot[0], kBandSpot[1], kBandSpot[2], kBandSpot[3], {217, 170},
    {70, 184}, {96, 184}, {32, 132}, {58, 132}, {84, 132}, {110, 132}, {136, 132}, {32, 158}, {58, 158},
    {84, 158}, {110, 158}, {136, 158},
    // keyboard: digits, a few letters (unusable in digit mode), del, 123, ok, cancel, space, edit line
    {80, 160}, {99, 160}, {118, 160}, {137, 160}, {156, 160}, {175, 160}, {194, 160}, {213, 160}, {232, 160},
    {251, 160}, {89, 181}, {165, 181}, {80, 202}, {238, 202}, {79, 223}, kKeyboardOk, kKeyboardCancel,
    {137, 223}, {75, 136},
    // information box
    kInfoOk,
};

struct RandomInput {
    std::mt19937 rng{20090521};
    int frame = 10;

    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    Point anywhere() { return {static_cast<float>(between(0, 319)), static_cast<float>(between(0, 239))}; }

    void stylus(Point p, bool down) { headless_stylus(frame, p.x, p.y, down); }

    void add_action() {
        int pick = between(0, 99);
        if (pick < 50) {  // aimed tap
            Point p = kTargets[between(0, static_cast<int>(std::size(kTargets)) - 1)];
            stylus(p, true);
            frame += between(1, 3);
            stylus(p, false);
        } else if (pick < 51) {  // " Quit ": the run restarts the calculator
            stylus(kQuit, true);
            frame += between(1, 3);
            stylus(kQuit, false);
        } else if (pick < 80) {  // tap anywhere
            Point p = anywhere();
            stylus(p, true);
            frame += between(1, 4);
            stylus(p, false);
        } else if (pick < 95) {  // drag through a few points, lifted at the last
            Point p = anywhere();
            stylus(p, true);
            for (int moves = between(1, 3); moves > 0; --moves) {
                frame += between(1, 3);
                p = anywhere();
                stylus(p, true);
            }
            frame += between(1, 3);
            stylus(p, false);
        } else {  // a pause
            frame += between(5, 40);
        }
        frame += between(1, 3);
    }
};

// The colour code: each index a band can carry and the colour it is painted in.
struct BandColour {
    float index, packed;
};
constexpr BandColour kBandColours[] = {
    {0, 0x000000}, {1, 0x3970BF}, {2, 0x0000FF}, {3, 0x08ADFF}, {4, 0x00FFFF},  {5, 0x02E900},
    {6, 0xFF0100}, {7, 0xDF00DF}, {8, 0x808080}, {9, 0xFFFFFF}, {10, 0x37AFD4}, {100, 0xC0C0C0},
};

bool one_of(float v, std::initializer_list<float> allowed) {
    for (float a : allowed)
        if (v == a) return true;
    return false;
}

// The indices each band can reach: digits on the first two, a power of ten,
// gold or silver on the multiplier, and never black, orange, yellow or white
// on the tolerance.
bool reachable(int band, float index) {
    if (band == 3) return one_of(index, {1, 2, 5, 6, 7, 8, 10, 100});
    if (band == 2) return one_of(index, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100});
    return one_of(index, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
}

float colour_of(float index) {
    for (const BandColour& c : kBandColours)
        if (c.index == index) return c.packed;
    return -1;
}

// The value the first three bands stand for, as the value box writes it:
// two digits and the multiplier's zeros, or two decimals for gold and silver.
std::string encoded_value(float d1, float d2, float m) {
    const float n = d1 * 10 + d2;
    if (m < 10) return std::to_string(static_cast<int>(n)) + std::string(static_cast<size_t>(m), '0');
    char text[16];
    std::snprintf(text, sizeof text, "%4.2f", static_cast<double>(n / m));
    return text;
}

std::string number_text(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// What a user relies on whenever the screen is up: the first broken rule, or
// the empty text when every rule holds.
std::string broken_invariant() {
    if (!one_of(selected_band, {0, 1, 2, 3})) return "selected band " + number_text(selected_band);
    float index[4];
    for (int b = 0; b < 4; ++b) {
        index[b] = band_indices(static_cast<float>(b));
        if (!reachable(b, index[b])) return "band " + std::to_string(b) + " index " + number_text(index[b]);
        if (band_colours(static_cast<float>(b)) != colour_of(index[b]))
            return "band " + std::to_string(b) + " colour differs from that of index " + number_text(index[b]);
    }
    const Enabling e = enabling_for(static_cast<int>(selected_band));
    for (int w = 13; w <= 24; ++w) {
        const bool restricted_metal = w == kSwatchS || w == kSwatchG;
        const bool restricted_tol = w == 15 || w == 18 || w == 19 || w == 24;
        const bool disabled = (restricted_metal && e.metals == 3) || (restricted_tol && e.no_tolerance == 3);
        const float state = widgets(static_cast<float>(w)).state;
        // An enabled swatch may be held down at the moment.
        if (disabled ? state != 3 : !(state == 0 || state == 1))
            return "swatch widget " + std::to_string(w) + " state " + number_text(state) + " with band " +
                   number_text(selected_band) + " selected";
    }
    // Empty only at start and after "Clear ALL", which both leave black,
    // black, black and gold; every other change rebuilds the value.
    if (value_text.bytes.empty()) {
        if (index[0] != 0 || index[1] != 0 || index[2] != 0 || index[3] != 10)
            return "empty value box over bands that are not cleared";
    } else if (value_text.bytes != encoded_value(index[0], index[1], index[2])) {
        return "value box \"" + value_text.bytes + "\" where the bands encode \"" +
               encoded_value(index[0], index[1], index[2]) + "\"";
    }
    return "";
}

TEST(Soak, RandomStylusThroughTheWholeProgram) {
    const int frames = soak_frames();
    reset_platform_for_test();
    headless_keep_frames(false);

    RandomInput input;
    while (input.frame < frames + 20) input.add_action();

    store_runtime_settings();
    start_runtime(0, 0, make_string_from_text("quorvel "), 0, make_string_from_text("Zelkonat"));
    headless_set_frame_cap(frames);

    // Every frame after a start's set-up frames, main screen or dialog, is
    // checked; the first broken rule is kept for the report.
    int main_from = kFirstMainFrame;
    int checked = 0, broken = 0;
    std::string first_broken;
    auto check = [&](const char* where, int frame) {
        const std::string why = broken_invariant();
        if (why.empty()) return;
        if (broken++ == 0) first_broken = where + std::to_string(frame) + ": " + why;
    };
    headless_on_present([&] {
        const int presented = headless_frame_count() - 1;
        if (presented < main_from) return;
        ++checked;
        check("frame ", presented);
    });

    int restarts = 0;
    int end = -1;
    reset_app_globals();
    while ((end = run_until_end([] { run_resistor_calculator(); })) == -1) {
        check("\" Quit \" returned after frame ", headless_frame_count() - 1);
        ++restarts;
        reset_app_globals();
        main_from = headless_frame_count() + kFirstMainFrame;
    }
    // Unless the cap fell into a start's set-up.
    if (headless_frame_count() >= main_from) check("at the end, after frame ", headless_frame_count() - 1);
    headless_on_present(nullptr);

    EXPECT_EQ(end, kHeadlessFrameCapCode) << "the run ended early; last error detail: " << last_error_detail();
    EXPECT_EQ(headless_frame_count(), frames);
    EXPECT_GE(restarts, 1);
    EXPECT_EQ(broken, 0) << "first: " << first_broken;
    EXPECT_GT(checked, frames / 2);
    RecordProperty("restarts", restarts);
    headless_keep_frames(true);
}

}  // namespace
