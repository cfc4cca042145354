// Soak: a long run of random stylus input through the whole calculator,
// its keyboard and its information box included, from a fixed seed. A tap on
// " Quit " returns from the main routine; the run then starts it again, as a
// user starting the program anew would. The frame cap ends the run.
//
// QUORVEL_SOAK_FRAMES sets the number of frames (default 100000; sanitizer
// builds default to 10000 to keep their run short).
#include <gtest/gtest.h>

#include <cstdlib>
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

TEST(Soak, RandomStylusThroughTheWholeProgram) {
    const int frames = soak_frames();
    reset_platform_for_test();
    headless_keep_frames(false);

    RandomInput input;
    while (input.frame < frames + 20) input.add_action();

    store_runtime_settings();
    start_runtime(0, 0, make_string_from_text("quorvel "), 0, make_string_from_text("Zelkonat"));
    headless_set_frame_cap(frames);
    int restarts = 0;
    int end = -1;
    reset_app_globals();
    while ((end = run_until_end([] { run_resistor_calculator(); })) == -1) {
        ++restarts;
        reset_app_globals();
    }

    EXPECT_EQ(end, kHeadlessFrameCapCode) << "the run ended early; last error detail: " << last_error_detail();
    EXPECT_EQ(headless_frame_count(), frames);
    EXPECT_GE(restarts, 1);
    RecordProperty("restarts", restarts);
    headless_keep_frames(true);
}

}  // namespace
