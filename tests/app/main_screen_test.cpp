// The main screen as a user meets it: scripted stylus input through the
// whole calculator on the headless backend, checked on presented frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator_driver.h"

using namespace calc;

namespace {

// Each test starts from a freshly reset platform, so frames and scripted input from an earlier
// test cannot leak in.
class MainScreen : public ::testing::Test {
protected:
    void SetUp() override { reset_platform_for_test(); }

    // Runs until the frame cap; the cap ending the run is the expected end.
    std::vector<uint16_t> run_to(int last_frame) {
        EXPECT_EQ(run_calculator(last_frame + 1), kHeadlessFrameCapCode);
        // The frame cap also leaves its code in the error registers, which shows that no other
        // error ended the run.
        EXPECT_EQ(error_registers().last_error_code, kHeadlessFrameCapCode);
        return headless_frame(last_frame);
    }

    // Checks both the painted look and the state of every swatch. "S" and "G" follow `metals`, the
    // swatches for 0, 3, 4 and 9 follow `no_tolerance`, and the rest must always look and read
    // normal (0). The arrow must show under the selected band only.
    static void expect_enabling(const std::vector<uint16_t>& frame, int band) {
        Enabling e = enabling_for(band);
        for (int w = 13; w <= 24; ++w) {
            bool restricted_metal = w == kSwatchS || w == kSwatchG;
            bool restricted_tol = w == 15 || w == 18 || w == 19 || w == 24;
            int expected = restricted_metal ? e.metals : restricted_tol ? e.no_tolerance : 0;
            EXPECT_EQ(swatch_look(frame, w), expected) << "swatch widget " << w << ", band " << band;
            EXPECT_EQ(widgets(static_cast<float>(w)).state, static_cast<float>(expected)) << "widget " << w;
        }
        for (int b = 0; b < 4; ++b) EXPECT_EQ(arrow_under(frame, b), b == band) << "arrow under band " << b;
    }
};

TEST_F(MainScreen, StartsWithBlackBandsGoldToleranceAndFirstBandSelected) {
    // Frame 7 is two frames into the main loop, after the start screen has been painted.
    auto frame = run_to(kFirstMainFrame + 2);

    EXPECT_TRUE(matches_golden(frame, "main_screen_start"));
    EXPECT_EQ(band_on_screen(frame, 0), rgb565(0x000000));
    EXPECT_EQ(band_on_screen(frame, 1), rgb565(0x000000));
    EXPECT_EQ(band_on_screen(frame, 2), rgb565(0x000000));
    EXPECT_EQ(band_on_screen(frame, 3), rgb565(0x37AFD4));
    expect_enabling(frame, 0);
    EXPECT_TRUE(value_box_shows(frame, ""));
    EXPECT_TRUE(tolerance_line_shows(frame, "5"));
    EXPECT_EQ(selected_band, 0);
    EXPECT_EQ(value_text.bytes, "");
}

// The scan covers x 40 to 120 and y 55 to 110, the whole area of the bands and their outlines.
TEST_F(MainScreen, PictureBandsLieUnderThePaintedOutlines) {
    auto frame = run_to(kFirstMainFrame);
    // The picture's own dark band colour must never show around the outlines.
    const uint16_t picture_band = rgb565(74 + 52 * 256 + 34 * 65536);
    for (int y = 55; y <= 110; ++y)
        for (int x = 40; x <= 120; ++x)
            EXPECT_NE(frame_pixel(frame, x, y), picture_band) << "at " << x << ", " << y;
}

TEST_F(MainScreen, RingTapsSelectTheBandAndSwitchTheSwatches) {
    struct Case {
        std::vector<int> rings;
        int selected;
    };
    // The last case selects the tolerance band and then goes back to band 0, which must restore
    // the start enabling.
    const Case cases[] = {
        {{3}, 3},     // tolerance: "S", "G" on; "0", "3", "4", "9" off
        {{2}, 2},     // multiplier: all twelve on
        {{1}, 1},     // second digit: like the first
        {{3, 0}, 0},  // and back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("last ring " + std::to_string(c.selected));
        reset_platform_for_test();
        Script s;
        for (int r : c.rings) s.tap(kBandSpot[r]);
        auto frame = run_to(s.settled());
        EXPECT_EQ(selected_band, static_cast<float>(c.selected));
        expect_enabling(frame, c.selected);
    }
}

TEST_F(MainScreen, SwatchesColourTheSelectedBandAndRebuildTheValue) {
    struct Step {
        enum { ring, swatch, clear } kind;
        int which;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float d1, d2, m, tol;
        const char* value;
        const char* tolerance;
    };
    // After Clear ALL the first three bands are black, so brown tolerance gives value "0" and
    // tolerance "1", while gold as multiplier gives "0.00". The yellow violet orange case colours
    // band 1 before band 0, which shows that the order of colouring does not matter.
    const Case cases[] = {
        {"red first digit", {{Step::swatch, swatch_for_digit(2)}}, 2, 0, 0, 10, "20", "5"},
        {"brown tolerance after Clear ALL",
         {{Step::clear, 0}, {Step::ring, 3}, {Step::swatch, swatch_for_digit(1)}},
         0, 0, 0, 1, "0", "1"},
        {"gold multiplier after Clear ALL",
         {{Step::clear, 0}, {Step::ring, 2}, {Step::swatch, kSwatchG}},
         0, 0, 10, 10, "0.00", "5"},
        {"silver tolerance", {{Step::ring, 3}, {Step::swatch, kSwatchS}}, 0, 0, 0, 100, "0", "10"},
        {"yellow violet orange",
         {{Step::ring, 1},
          {Step::swatch, swatch_for_digit(7)},
          {Step::ring, 0},
          {Step::swatch, swatch_for_digit(4)},
          {Step::ring, 2},
          {Step::swatch, swatch_for_digit(3)}},
         4, 7, 3, 10, "47000", "5"},
        {"grey and white",
         {{Step::swatch, swatch_for_digit(8)}, {Step::ring, 1}, {Step::swatch, swatch_for_digit(9)}},
         8, 9, 0, 10, "89", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_platform_for_test();
        Script s;
        for (const Step& st : c.steps) {
            if (st.kind == Step::ring) s.tap(kBandSpot[st.which]);
            if (st.kind == Step::swatch) s.tap(swatch_centre(st.which));
            if (st.kind == Step::clear) s.tap(kClearAll);
        }
        auto frame = run_to(s.settled());
        const float expected[4] = {c.d1, c.d2, c.m, c.tol};
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(band_indices(static_cast<float>(b)), expected[b]) << "band " << b;
            EXPECT_EQ(band_on_screen(frame, b), rgb565(static_cast<uint32_t>(band_colour_rgb(expected[b]))))
                << "band " << b;
        }
        EXPECT_EQ(value_text.bytes, c.value);
        EXPECT_TRUE(value_box_shows(frame, c.value));
        EXPECT_TRUE(tolerance_line_shows(frame, c.tolerance));
    }
}

TEST_F(MainScreen, PressThatSlidesOffASwatchChangesNothing) {
    const Point red = swatch_centre(swatch_for_digit(2));
    // The press made at frame 10 first shows as held in frame 11, and the lift at 14 shows as
    // normal from frame 15. Frame 18 equal to frame 9 shows that nothing else changed.
    headless_stylus(10, red.x, red.y, true);
    headless_stylus(12, 150, 190, true);
    headless_stylus(14, 150, 190, false);
    run_to(18);
    EXPECT_EQ(swatch_look(headless_frame(10), swatch_for_digit(2)), 0);
    EXPECT_EQ(swatch_look(headless_frame(11), swatch_for_digit(2)), 1);
    EXPECT_EQ(swatch_look(headless_frame(14), swatch_for_digit(2)), 1);
    EXPECT_EQ(swatch_look(headless_frame(15), swatch_for_digit(2)), 0);
    EXPECT_EQ(band_indices(0), 0);
    EXPECT_EQ(value_text.bytes, "");
    EXPECT_EQ(headless_frame(18), headless_frame(9));
}

TEST_F(MainScreen, PressOutsideThatSlidesOntoASwatchChangesNothing) {
    const Point red = swatch_centre(swatch_for_digit(2));
    // A press that starts outside never holds the swatch it slides onto, so the swatch stays
    // normal in every frame and no band changes.
    headless_stylus(10, 150, 190, true);
    headless_stylus(12, red.x, red.y, true);
    headless_stylus(14, red.x, red.y, false);
    run_to(18);
    for (int f = 10; f <= 18; ++f) EXPECT_EQ(swatch_look(headless_frame(f), swatch_for_digit(2)), 0) << f;
    EXPECT_EQ(band_indices(0), 0);
    EXPECT_EQ(headless_frame(18), headless_frame(9));
}

// With band 0 selected, "S" and "G" are disabled. They must keep the disabled look in every frame
// from the first main one, and taps on them change nothing.
TEST_F(MainScreen, DisabledSwatchIgnoresTaps) {
    Script s;
    s.tap(swatch_centre(kSwatchS));
    s.tap(swatch_centre(kSwatchG));
    run_to(s.settled());
    for (int f = kFirstMainFrame; f <= s.settled(); ++f) {
        EXPECT_EQ(swatch_look(headless_frame(f), kSwatchS), 3) << f;
        EXPECT_EQ(swatch_look(headless_frame(f), kSwatchG), 3) << f;
    }
    EXPECT_EQ(band_indices(0), 0);
    EXPECT_EQ(value_text.bytes, "");
}

// Multiplier green (5) with black digits shows as "000000", and tolerance red shows as "2". Clear
// ALL then returns to bands 0, 0, 0, 10, an empty value and tolerance "5", but band 2 stays
// selected.
TEST_F(MainScreen, ClearAllKeepsTheSelectedBandAndEmptiesTheValue) {
    Script s;
    s.tap(kBandSpot[2]);
    s.tap(swatch_centre(swatch_for_digit(5)));
    s.tap(kBandSpot[3]);
    s.tap(swatch_centre(swatch_for_digit(2)));
    s.tap(kBandSpot[2]);
    const int before_clear = s.settled();
    s.tap(kClearAll);
    auto frame = run_to(s.settled());

    auto before = headless_frame(before_clear);
    EXPECT_TRUE(value_box_shows(before, "000000"));
    EXPECT_TRUE(tolerance_line_shows(before, "2"));
    EXPECT_EQ(selected_band, 2);
    expect_enabling(frame, 2);
    const float expected[4] = {0, 0, 0, 10};
    for (int b = 0; b < 4; ++b) EXPECT_EQ(band_indices(static_cast<float>(b)), expected[b]);
    EXPECT_EQ(band_on_screen(frame, 2), rgb565(0));
    EXPECT_EQ(band_on_screen(frame, 3), rgb565(0x37AFD4));
    EXPECT_TRUE(value_box_shows(frame, ""));
    EXPECT_TRUE(tolerance_line_shows(frame, "5"));
}

TEST_F(MainScreen, HiddenKeypadKeyDoesNothingVisible) {
    Script s;
    // The three points are the middle and two opposite corners of hidden widget 11 (x 209..226, y
    // 161..180). Every frame must equal frame 9, so not even a hold is painted.
    s.tap({217, 170});
    s.tap({209, 161});
    s.tap({226, 180});
    run_to(s.settled());
    for (int f = 10; f <= s.settled(); ++f) EXPECT_EQ(headless_frame(f), headless_frame(9)) << "frame " << f;
}

TEST_F(MainScreen, ValueBoxAnswersOnlyInsideItsTouchArea) {
    struct Case {
        Point at;
        bool opens;
    };
    // The touch area spans x 205 to 276 and y 64 to 71. The cases sit on its edges and one pixel
    // or more outside them.
    const Case cases[] = {
        {{205, 64}, true},  {{276, 71}, true},  {{276, 64}, true},  {{240, 67}, true},
        {{204, 67}, false}, {{200, 67}, false}, {{240, 72}, false}, {{240, 74}, false},
        {{277, 67}, false}, {{240, 63}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.at.x)) + ", " + std::to_string(static_cast<int>(c.at.y)));
        reset_platform_for_test();
        Script s;
        s.tap(c.at);
        // The keyboard must be closed in the frame before the tap settles and, for the points
        // inside, open by the frame after it.
        auto frame = run_to(s.settled() + 1);
        EXPECT_FALSE(keyboard_open(headless_frame(s.settled() - 1)));
        EXPECT_EQ(keyboard_open(frame), c.opens);
    }
}

// Every other widget that takes part in hit tests, with its rectangle and what
// a release on it does. The value box has its own test above.
enum class Effect { quit, info, keypad, clear, swatch, ring };
struct Target {
    int index;
    float x, y, w, h;
    Effect effect;
};
// The rings 26 to 29 stand for bands 0 to 3. The value box, widget 25, is kept out of the table
// and is added by `widgets_at`.
const Target kTargets[] = {
    {0, 248, 212, 48, 20, Effect::quit},    {1, 138, 212, 48, 20, Effect::info},
    {11, 209, 161, 18, 20, Effect::keypad}, {12, 21, 211, 66, 20, Effect::clear},
    {13, 61, 174, 18, 20, Effect::swatch},  {14, 87, 174, 18, 20, Effect::swatch},
    {15, 23, 122, 18, 20, Effect::swatch},  {16, 49, 122, 18, 20, Effect::swatch},
    {17, 75, 122, 18, 20, Effect::swatch},  {18, 101, 122, 18, 20, Effect::swatch},
    {19, 127, 122, 18, 20, Effect::swatch}, {20, 23, 148, 18, 20, Effect::swatch},
    {21, 49, 148, 18, 20, Effect::swatch},  {22, 75, 148, 18, 20, Effect::swatch},
    {23, 101, 148, 18, 20, Effect::swatch}, {24, 127, 148, 18, 20, Effect::swatch},
    {26, 51, 62, 9, 37, Effect::ring},      {27, 63, 64, 9, 33, Effect::ring},
    {28, 74, 66, 9, 30, Effect::ring},      {29, 98, 64, 9, 34, Effect::ring},
};

// The edges are inclusive, so the last pixel is x + w - 1: swatch 13 covers x 61 to 78.
bool inside_rect(Point p, float x, float y, float w, float h) {
    return p.x >= x && p.x <= x + w - 1 && p.y >= y && p.y <= y + h - 1;
}

// Which active widgets (the value box's touch area included) hold a point.
std::vector<int> widgets_at(Point p) {
    // Serves only to prove that each test point lies in exactly one widget, or in none.
    std::vector<int> out;
    for (const Target& t : kTargets)
        if (inside_rect(p, t.x, t.y, t.w, t.h)) out.push_back(t.index);
    if (inside_rect(p, 205, 64, 72, 8)) out.push_back(25);
    return out;
}

// The value text that swatch widget `w` gives when it colours the multiplier
// of black, black bands.
std::string multiplier_value(int w) {
    // With black first and second bands, the leading zero digit is dropped, so digit swatch d
    // gives "0" followed by d zeros: widget 18 (digit 3) gives "0000". "S" and "G" give "0.00".
    if (w == kSwatchS || w == kSwatchG) return "0.00";
    return "0" + std::string(static_cast<size_t>(w - swatch_for_digit(0)), '0');
}

// Taps on each corner pixel and one pixel beyond it across and down. The
// widgets lie at least two pixels apart, so every point beyond a corner
// touches no widget at all.
TEST_F(MainScreen, EveryWidgetAnswersUpToItsEdgesAndNotBeyond) {
    struct Case {
        const Target* target;
        Point at;
        bool inside;
    };
    std::vector<Case> cases;
    for (const Target& t : kTargets) {
        const float right = t.x + t.w - 1, bottom = t.y + t.h - 1;
        for (Point corner : {Point{t.x, t.y}, Point{right, t.y}, Point{t.x, bottom}, Point{right, bottom}}) {
            // Steps one pixel beyond the corner, across for one case and down for the other.
            const float out_x = corner.x == t.x ? corner.x - 1 : corner.x + 1;
            const float out_y = corner.y == t.y ? corner.y - 1 : corner.y + 1;
            cases.push_back({&t, corner, true});
            cases.push_back({&t, {out_x, corner.y}, false});
            cases.push_back({&t, {corner.x, out_y}, false});
        }
    }

    for (const Case& c : cases) {
        const Target& t = *c.target;
        const int band = t.index - 26;  // for the rings
        // Adding 2 modulo 4 selects another band beforehand (0 to 2, 3 to 1), so that a ring tap
        // visibly moves the selection.
        const int other_band = (band + 2) % 4;
        SCOPED_TRACE("widget " + std::to_string(t.index) + (c.inside ? " inside at " : " outside at ") +
                     std::to_string(static_cast<int>(c.at.x)) + ", " + std::to_string(static_cast<int>(c.at.y)));
        // A precondition on the geometry: without it a miss could come from a neighbouring widget.
        ASSERT_EQ(widgets_at(c.at), c.inside ? std::vector<int>{t.index} : std::vector<int>{});
        reset_platform_for_test();
        Script s;
        // A state in which the widget is enabled and its action shows.
        if (t.effect == Effect::clear) s.tap(swatch_centre(swatch_for_digit(5)));  // green first band, 50
        // Selecting the multiplier enables all twelve swatches, "S" and "G" included.
        if (t.effect == Effect::swatch) s.tap(kBandSpot[2]);  // multiplier: all twelve enabled
        if (t.effect == Effect::ring) s.tap(kBandSpot[other_band]);

        // Only the press is scripted. The run is capped right after that frame, and the widget's
        // state shows whether it was held.
        if (t.effect == Effect::keypad) {
            // Its action does nothing, so only the hold on the press shows.
            headless_stylus(s.frame, c.at.x, c.at.y, true);
            run_to(s.frame);
            EXPECT_EQ(widgets(11).state, c.inside ? 1 : 0);
            continue;
        }
        s.tap(c.at);
        // Runs without `run_to`, because a tap on " Quit " ends the run with -1 instead of the
        // frame cap.
        const int end = run_calculator(s.settled() + 1);
        if (t.effect == Effect::quit) {
            EXPECT_EQ(end, c.inside ? -1 : kHeadlessFrameCapCode) << "-1: the main routine returned";
            continue;
        }
        ASSERT_EQ(end, kHeadlessFrameCapCode);
        const auto frame = headless_frame(s.settled());
        switch (t.effect) {
            case Effect::info:
                EXPECT_EQ(info_box_open(frame), c.inside);
                break;
            case Effect::clear:
                EXPECT_TRUE(value_box_shows(frame, c.inside ? "" : "50"));
                EXPECT_EQ(band_on_screen(frame, 0), rgb565(c.inside ? 0x000000 : 0x02E900));
                break;
            case Effect::swatch: {
                const int i = t.index - kSwatchS;
                // Widget 13 ("S") maps to index 100, widget 14 ("G") to index 10, and digit swatch
                // 15 + d to index d.
                const float index = i == 0 ? 100 : i == 1 ? 10 : static_cast<float>(i - 2);
                EXPECT_TRUE(value_box_shows(frame, c.inside ? multiplier_value(t.index) : ""));
                EXPECT_EQ(band_indices(2), c.inside ? index : 0);
                break;
            }
            case Effect::ring:
                EXPECT_EQ(selected_band, static_cast<float>(c.inside ? band : other_band));
                EXPECT_TRUE(arrow_under(frame, c.inside ? band : other_band));
                break;
            default:
                break;
        }
    }
}

// The table's widgets never overlap, so the rules for overlapping ones are
// tried on widgets moved on top of each other after set-up.
TEST_F(MainScreen, PressHoldsEveryWidgetUnderItAndTheHighestReleasedInsideWins) {
    // After set-up the widgets are moved, and `press_test` and `release_test` are called directly
    // with stylus values set by hand, so no frames are involved.
    run_to(kFirstMainFrame);
    auto place = [](int index, float x, float y, float w, float h) {
        Widget& wd = widgets(static_cast<float>(index));
        wd.x = x;
        wd.y = y;
        wd.w = w;
        wd.h = h;
    };
    place(12, 49, 122, 40, 20);  // "Clear ALL", wider than swatch "1" beneath it
    place(13, 49, 122, 18, 20);  // "S", disabled while band 0 is selected
    place(5, 49, 122, 18, 20);   // a hidden keypad key, inactive
    ASSERT_EQ(widgets(13).state, 3);
    auto poll = [](float x, float y, float pressed, float released) {
        stylus.x = x;
        stylus.y = y;
        stylus.pressed = pressed;
        stylus.released = released;
    };
    auto held = [] {
        std::vector<int> out;
        for (int i = 0; i < 30; ++i)
            if (widgets(static_cast<float>(i)).state == 1) out.push_back(i);
        return out;
    };

    // The point (55, 130) lies in widgets 12, 16, 13 and 5. Only 12 and 16 become held: disabled
    // 13 keeps state 3, and inactive 5 is skipped.
    poll(55, 130, 1, 0);
    press_test();
    EXPECT_EQ(held(), (std::vector<int>{12, 16}));
    EXPECT_EQ(widgets(13).state, 3);
    poll(55, 130, 0, 0);  // still down: nothing is released
    // While the stylus is still down, `release_test` gives 0 and the holds remain.
    EXPECT_EQ(release_test(), 0);
    EXPECT_EQ(held(), (std::vector<int>{12, 16}));
    poll(55, 130, 0, 1);
    // The result is the widget index plus 1, so 17 means widget 16. Releasing clears every hold.
    EXPECT_EQ(release_test(), 17) << "both released inside: swatch \"1\" (index 16) wins";
    EXPECT_TRUE(held().empty());

    poll(55, 130, 1, 0);
    press_test();
    // x 80 lies inside "Clear ALL" (49..88) but outside swatch "1" (49..66), so the result is 12 +
    // 1.
    poll(80, 130, 0, 1);  // inside "Clear ALL" only
    EXPECT_EQ(release_test(), 13);
    EXPECT_TRUE(held().empty());

    poll(55, 130, 1, 0);
    press_test();
    // A release outside every held widget gives 0, yet the holds are still cleared.
    poll(150, 130, 0, 1);  // outside both
    EXPECT_EQ(release_test(), 0);
    EXPECT_TRUE(held().empty());
    EXPECT_EQ(widgets(13).state, 3);
}

TEST_F(MainScreen, QuitReturnsZeroInTheFrameOfItsRelease) {
    script_tap(10, kQuit.x, kQuit.y);
    store_runtime_settings();
    start_runtime(0, 0, make_string_from_text("quorvel "), 0, make_string_from_text("Zelkonat"));
    headless_set_frame_cap(100);
    float result = -1;
    // The main routine returns 0 on its own, and `run_until_end` reports that return as -1.
    EXPECT_EQ(run_until_end([&] { result = run_resistor_calculator(); }), -1)
        << "the main routine returns; it does not end the program itself";
    EXPECT_EQ(result, 0);
    // Pressed at 10 and released at the poll of frame 12, which is still
    // presented (with " Quit " held) before the routine returns.
    EXPECT_EQ(headless_frame_count(), 13);
    EXPECT_EQ(frame_pixel(headless_frame(10), 248, 212), rgb565(0x686868));
    EXPECT_EQ(frame_pixel(headless_frame(12), 248, 212), 0) << "held look: black border";
}

TEST_F(MainScreen, QuitPressThatSlidesOffKeepsRunning) {
    // The press slides off " Quit " before the lift, so the run goes on to the cap. Frame 19 equal
    // to frame 9 shows that nothing stayed changed.
    headless_stylus(10, kQuit.x, kQuit.y, true);
    headless_stylus(12, 200, 222, true);
    headless_stylus(14, 200, 222, false);
    EXPECT_EQ(run_calculator(20), kHeadlessFrameCapCode);
    EXPECT_EQ(headless_frame(19), headless_frame(9));
}

}  // namespace
