// Value entry on the real compact keyboard and the information box, driven
// by stylus taps through the whole calculator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator_driver.h"

using namespace calc;

namespace {

// Each test starts from a freshly reset platform, so frames, scripted input and globals from an
// earlier test cannot leak in.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override { reset_platform_for_test(); }

    // The cap is `last_frame` + 1, so `last_frame` is the last frame presented. The run is
    // expected to end by the cap, not by " Quit ".
    std::vector<uint16_t> run_to(int last_frame) {
        EXPECT_EQ(run_calculator(last_frame + 1), kHeadlessFrameCapCode);
        return headless_frame(last_frame);
    }
};

// Taps on the main screen before the value is entered.
enum class Before { nothing, yellow_violet_gold, red_tolerance_selected };

// `d1`, `d2` and `m` are the expected indices of the first three bands after the dialog, and
// `shown` is the value text expected in the box.
struct ValueCase {
    const char* name;
    Before before;
    const char* typed;  // digits tapped on the keyboard
    bool ok;            // " ok ", else "cancel"
    float d1, d2, m;
    const char* shown;
};

// Cancel, and OK with nothing typed, leave the bands as they were, gold multiplier included. A
// typed value keeps only its first two digits, and its length minus two becomes the multiplier, so
// "4750" gives 4, 7 and 2.
const ValueCase kValueCases[] = {
    {"470", Before::nothing, "470", true, 4, 7, 1, "470"},
    {"4750 keeps two digits", Before::nothing, "4750", true, 4, 7, 2, "4700"},
    {"5", Before::nothing, "5", true, 5, 0, 0, "50"},
    {"0047", Before::nothing, "0047", true, 0, 0, 2, "000"},
    // The twelfth digit is refused: with it the multiplier would turn gold.
    {"eleven digits", Before::nothing, "123456789012", true, 1, 2, 9, "12000000000"},
    {"cancel at start", Before::nothing, "", false, 0, 0, 0, "0"},
    {"cancel after typing", Before::nothing, "68", false, 0, 0, 0, "0"},
    {"ok with nothing typed", Before::nothing, "", true, 0, 0, 0, "0"},
    {"cancel after gold", Before::yellow_violet_gold, "123", false, 4, 7, 10, "4.70"},
    {"ok with nothing typed after gold", Before::yellow_violet_gold, "", true, 4, 7, 10, "4.70"},
    {"typed value over gold", Before::yellow_violet_gold, "33", true, 3, 3, 0, "33"},
    // Band 3 stays selected, with "0", "3", "4" and "9" disabled.
    {"470 with the tolerance band selected", Before::red_tolerance_selected, "470", true, 4, 7, 1, "470"},
};

TEST_F(Dialogs, TypedValueSetsTheFirstThreeBands) {
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(c.name);
        // Every case is a whole run of the calculator, so the platform is reset before each one.
        reset_platform_for_test();
        Script s;
        // These defaults are the start screen: band 0 selected and tolerance index 10, which is
        // shown as "5".
        int band_after = 0;
        float tolerance = 10;
        const char* tolerance_shown = "5";
        // Swatch 4 colours band 0, which is selected at start. Ring 1 and swatch 7 follow, then
        // ring 2 and gold, giving indices 4, 7 and 10 ("4.70") with band 2 left selected.
        if (c.before == Before::yellow_violet_gold) {
            s.tap(swatch_centre(swatch_for_digit(4)));
            s.tap(kBandSpot[1]);
            s.tap(swatch_centre(swatch_for_digit(7)));
            s.tap(kBandSpot[2]);
            s.tap(swatch_centre(kSwatchG));
            band_after = 2;
        }
        // Selects the tolerance band and colours it red, which is index 2 and is shown as "2".
        if (c.before == Before::red_tolerance_selected) {
            s.tap(kBandSpot[3]);
            s.tap(swatch_centre(swatch_for_digit(2)));
            band_after = 3;
            tolerance = 2;
            tolerance_shown = "2";
        }
        s.tap(kValueBox);
        // One tap per typed digit. `keyboard_digit` puts '0' on the last key of the top row.
        for (const char* d = c.typed; *d; ++d) s.tap(keyboard_digit(*d));
        s.tap(c.ok ? kKeyboardOk : kKeyboardCancel);
        auto frame = run_to(s.settled());

        EXPECT_FALSE(keyboard_open(frame));
        const float expected[4] = {c.d1, c.d2, c.m, tolerance};
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(band_indices(static_cast<float>(b)), expected[b]) << "band " << b;
            // The painted band must be the table colour of the expected index, converted to the
            // frame's 16-bit format.
            EXPECT_EQ(band_on_screen(frame, b), rgb565(static_cast<uint32_t>(band_colour_rgb(expected[b]))))
                << "band " << b;
        }
        EXPECT_EQ(value_text.bytes, c.shown);
        EXPECT_TRUE(value_box_shows(frame, c.shown));
        // Value entry leaves the tolerance, the selection and the swatches alone.
        EXPECT_TRUE(tolerance_line_shows(frame, tolerance_shown));
        EXPECT_EQ(selected_band, static_cast<float>(band_after));
        Enabling e = enabling_for(band_after);
        for (int w : {kSwatchS, kSwatchG}) {
            EXPECT_EQ(widgets(static_cast<float>(w)).state, static_cast<float>(e.metals)) << "widget " << w;
            EXPECT_EQ(swatch_look(frame, w), e.metals) << "widget " << w;
        }
        // Widgets 15, 18, 19 and 24 are the swatches for the digits 0, 3, 4 and 9 (15 + d).
        for (int w : {15, 18, 19, 24}) {
            EXPECT_EQ(widgets(static_cast<float>(w)).state, static_cast<float>(e.no_tolerance)) << "widget " << w;
            EXPECT_EQ(swatch_look(frame, w), e.no_tolerance) << "widget " << w;
        }
        EXPECT_TRUE(arrow_under(frame, band_after));
    }
}

// The keyboard first shows in the frame where the value-box tap has settled, and not in the frame
// before. The golden image is taken after typing 4 and 7 over a red first band.
TEST_F(Dialogs, KeyboardOpensOverTheScreenOfTheRelease) {
    Script s;
    s.tap(swatch_centre(swatch_for_digit(2)));
    s.tap(kValueBox);
    const int first_keyboard_frame = s.settled();
    s.tap(keyboard_digit('4'));
    s.tap(keyboard_digit('7'));
    auto frame = run_to(s.settled());
    EXPECT_TRUE(keyboard_open(headless_frame(first_keyboard_frame)));
    EXPECT_FALSE(keyboard_open(headless_frame(first_keyboard_frame - 1)));
    EXPECT_TRUE(matches_golden(frame, "dialogs_value_keyboard"));
}

TEST_F(Dialogs, InformationBoxOpensAndClosesOnlyOnOk) {
    Script s;
    s.tap(kInfo);
    const int box = s.settled();
    // A tap inside the box but away from "OK" must leave the box exactly as it was.
    s.tap({100, 100});  // inside the box, not on "OK"
    const int after_stray_tap = s.settled();
    // Press on "OK" and slide off before lifting.
    headless_stylus(s.frame, kInfoOk.x, kInfoOk.y, true);
    headless_stylus(s.frame + 2, 100, 100, true);
    headless_stylus(s.frame + 4, 100, 100, false);
    s.frame += 8;
    const int after_slide_off = s.frame - 1;
    s.tap(kInfoOk);
    const int closed = s.settled();
    s.tap(kInfo);
    const int second_box = s.settled();
    // The cap lies one frame past `second_box`, so that frame is presented.
    run_to(second_box + 1);

    auto first = headless_frame(box);
    EXPECT_TRUE(matches_golden(first, "dialogs_info_box"));
    // The box's window runs from y 50 to 190 (eight lines), x 35 to 285.
    for (int x = 35; x <= 285; ++x) {
        EXPECT_EQ(frame_pixel(first, x, 50), 0) << x;
        EXPECT_EQ(frame_pixel(first, x, 190), 0) << x;
    }
    EXPECT_EQ(frame_pixel(first, 148, 165), rgb565(0x686868)) << "OK's top-left corner";
    EXPECT_EQ(frame_pixel(first, 171, 184), rgb565(0x686868)) << "OK's bottom-right corner";
    EXPECT_EQ(frame_pixel(first, 172, 184), rgb565(0x9B9B9B));
    // Behind the box, the screen of the release frame: " Info " still held.
    EXPECT_EQ(frame_pixel(first, 138, 212), 0);
    EXPECT_EQ(frame_pixel(headless_frame(kFirstMainFrame), 138, 212), rgb565(0x686868));

    // Equal frames show that neither the stray tap nor the slide-off repainted anything.
    EXPECT_EQ(headless_frame(after_stray_tap), first);
    EXPECT_EQ(headless_frame(after_slide_off), first);
    // Closing the box must restore exactly the first main frame.
    EXPECT_EQ(headless_frame(closed), headless_frame(kFirstMainFrame)) << "the main screen is back as it was";
    EXPECT_EQ(headless_frame(second_box), first) << "the same box the second time";

    // The info texts are read after the run ends.
    ASSERT_EQ(info_lines.count(), 8);
    const char* lines[8] = {"Quorvel v.1.0.2", "", " ", "This program help to calculate or find",
                            "the correct value of resistors.", " ", " ", "Quorvel project - see README"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(info_lines(static_cast<float>(i)).bytes, lines[i]) << i;
    ASSERT_EQ(info_buttons.count(), 1);
    EXPECT_EQ(info_buttons(0).bytes, "OK");
}

}  // namespace
