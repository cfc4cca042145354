// Drives the whole calculator on the headless backend: starts the runtime as
// the program's entry does, runs the main routine under a frame cap, and
// reads the main screen's elements back from presented frames.
#pragma once

#include <string>
#include <vector>

#include "app.h"
#include "support.h"

namespace calc {

// set_screen_mode presents five frames during set-up, so the main loop's
// first poll reads frame slot 5 and that frame is presented as number 5.
constexpr int kFirstMainFrame = 5;
// A tap made with script_tap(f, ...) (down at f, up at f + 2) has acted by the
// frame presented as f + 3; taps are spaced 5 slots apart.
constexpr int kTapSpacing = 5;
constexpr int kSettle = 3;

struct Point {
    float x, y;
};

// Tap points of the main screen.
constexpr Point kQuit{272, 222};
constexpr Point kInfo{162, 222};
constexpr Point kClearAll{54, 221};
constexpr Point kValueBox{240, 67};
constexpr Point kBandSpot[4] = {{55, 80}, {67, 80}, {78, 80}, {102, 80}};
// Swatch widget index for "S", "G" and the digits.
constexpr int kSwatchS = 13;
constexpr int kSwatchG = 14;
inline int swatch_for_digit(int d) { return 15 + d; }
// Top-left corners of the 18 x 20 swatches, widgets 13..24.
constexpr float kSwatchX[12] = {61, 87, 23, 49, 75, 101, 127, 23, 49, 75, 101, 127};
constexpr float kSwatchY[12] = {174, 174, 122, 122, 122, 122, 122, 148, 148, 148, 148, 148};
inline Point swatch_centre(int widget) { return {kSwatchX[widget - 13] + 9, kSwatchY[widget - 13] + 10}; }
constexpr uint32_t kSwatchPainted[12] = {0xC8C8C8, 0x34CCF4, 0x6E6E6E, 0x3970BF, 0x0000FF, 0x08ADFF,
                                         0x00FFFF, 0x02E900, 0xFF0100, 0xDF00DF, 0xC8C8C8, 0xFFFFFE};

// The compact keyboard: digit keys sit in its top row, "1" first, "0" last.
inline Point keyboard_digit(char d) {
    int k = d == '0' ? 9 : d - '1';
    return {static_cast<float>(71 + 19 * k + 9), 160};
}
constexpr Point kKeyboardOk{247, 223};
constexpr Point kKeyboardCancel{204, 223};
// The information box's "OK".
constexpr Point kInfoOk{160, 175};

// Scripted taps, kTapSpacing slots apart.
struct Script {
    int frame = 10;
    void tap(Point p) {
        script_tap(frame, p.x, p.y);
        frame += kTapSpacing;
    }
    // The frame by which everything scripted so far has acted.
    int settled() const { return frame - kTapSpacing + kSettle; }
};

// The application's globals as a fresh process has them (the main routine's
// set-up sizes the arrays itself but takes the value text as it finds it).
inline void reset_app_globals() {
    value_text = PlatformString();
    selected_band = 0;
    info_lines.release();
    info_buttons.release();
}

// The program's entry, minus end_program: settings, runtime start, main routine.
// Returns the end code (the frame cap's, or -1 when " Quit " returned).
inline int run_calculator(int frame_cap) {
    reset_app_globals();
    store_runtime_settings();
    start_runtime(0, 0, make_string_from_text("quorvel "), 0, make_string_from_text("Zelkonat"));
    headless_set_frame_cap(frame_cap);
    return run_until_end([] { run_resistor_calculator(); });
}

// How a colour swatch is painted in a frame: 0 normal, 1 held, 3 disabled, -1 other.
inline int swatch_look(const std::vector<uint16_t>& frame, int widget) {
    int i = widget - 13;
    int x = static_cast<int>(kSwatchX[i]), y = static_cast<int>(kSwatchY[i]);
    uint16_t face = rgb565(kSwatchPainted[i]);
    uint16_t border = frame_pixel(frame, x, y), top = frame_pixel(frame, x + 1, y + 1),
             bottom = frame_pixel(frame, x + 1, y + 18);
    if (border == rgb565(0x686868) && top == face && bottom != face) return 0;
    if (border == 0 && top != face && bottom == face) return 1;
    if (border == 0 && top == face && bottom == face) return 3;
    return -1;
}

// The colour a band is painted in (a pixel in the middle of its outline).
inline uint16_t band_on_screen(const std::vector<uint16_t>& frame, int band) {
    return frame_pixel(frame, static_cast<int>(kBandSpot[band].x), static_cast<int>(kBandSpot[band].y));
}

// Whether the selection arrow is painted under a band.
inline bool arrow_under(const std::vector<uint16_t>& frame, int band) {
    constexpr int kArrowX[4] = {55, 67, 78, 102};
    return frame_pixel(frame, kArrowX[band], 106) == rgb565(0x02FFFF);
}

// Compares a rectangle of a frame with the same rectangle of the back buffer.
inline bool same_area(const std::vector<uint16_t>& frame, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (frame_pixel(frame, x, y) != back_pixel(x, y)) return false;
    return true;
}

// Whether the value box shows exactly this text: paints the box as the
// screen does onto the back buffer and compares.
inline bool value_box_shows(const std::vector<uint16_t>& frame, const std::string& text) {
    fill_rectangle(0, 0, 320, 240, 0);
    draw_text_box(make_string_from_text(text.c_str()), 200, 64, 11, 0xFFD2D1);
    return same_area(frame, 200, 63, 272, 74);
}

// Whether the tolerance line reads "Tollerance " + t + "%", centred in 16.
inline bool tolerance_line_shows(const std::vector<uint16_t>& frame, const std::string& t) {
    fill_rectangle(0, 0, 320, 240, 0);
    fill_rectangle(190, 81, 96, 8, 0xA5A5A5);
    std::string line = "Tollerance " + t + "%";
    draw_text(centre_text(make_string_from_text(line.c_str()), 16), 190, 81, 6, 8, 0, 0, 0, 0, 0);
    return same_area(frame, 190, 81, 285, 88);
}

// Whether the compact keyboard is up in a frame (its yellow edit line).
inline bool keyboard_open(const std::vector<uint16_t>& frame) { return frame_pixel(frame, 150, 137) == rgb565(0xFFF600); }

// Whether the information box is up in a frame (both ends of its "OK" border).
inline bool info_box_open(const std::vector<uint16_t>& frame) {
    return frame_pixel(frame, 148, 165) == rgb565(0x686868) && frame_pixel(frame, 171, 184) == rgb565(0x686868);
}

// The swatch states the enabling table gives for a selected band:
// {"S" and "G", "0" "3" "4" "9"}.
struct Enabling {
    int metals, no_tolerance;
};
inline Enabling enabling_for(int band) {
    return {band <= 1 ? 3 : 0, band == 3 ? 3 : 0};
}

}  // namespace calc
