// Stylus poll, rectangle hit tests, busy waits and the screen backdrop.
//
// Every loop of the program (the main screen's and each dialog's) polls the
// one `stylus` record, so edges survive a hand-over between loops: only
// previous_button links one poll to the next.
#include "toolkit.h"

void poll_stylus() {
    stylus.pressed = 0;
    stylus.released = 0;
    stylus.held = 0;
    read_pointer_state(stylus_raw_x, stylus_raw_y, stylus_button1, stylus_button2);
    stylus.portrait_x = stylus_raw_y;
    stylus.portrait_y = 319 - stylus_raw_x;
    stylus.x = stylus_raw_x;
    stylus.y = stylus_raw_y;
    if (stylus_button1 == 1) {
        if (stylus.previous_button == 0) {
            stylus.pressed = 1;
        } else if (stylus.previous_button == 1) {
            stylus.held = 1;
        }
    }
    if (stylus_button1 == 0 && stylus.previous_button == 1) stylus.released = 1;
    stylus.previous_button = stylus_button1;
}

void clear_stylus_state() {
    stylus.portrait_x = 0;
    stylus.portrait_y = 0;
    stylus.x = 0;
    stylus.y = 0;
    stylus.pressed = 0;
    stylus.released = 0;
    stylus.held = 0;
}

// test_boxes_overlap truncates every value toward zero, which is the
// toolkit's convention for fractional coordinates too.
float stylus_in_box(float x, float y, float w, float h, float mode) {
    if (mode == 1) {
        // The turned screen's boxes sit 14 pixels lower than where they are tested.
        return test_boxes_overlap(stylus.portrait_x, stylus.portrait_y, 1, 1, x, y - 14, w, h);
    }
    return test_boxes_overlap(stylus.x, stylus.y, 1, 1, x, y, w, h);
}

float point_in_box(float px, float py, float bx, float by, float bw, float bh) {
    return test_boxes_overlap(px, py, 2, 2, bx, by, bw, bh) == 1 ? 1.0f : 0.0f;
}

// The waits present no frame, so the quit checks do not run while they spin.
// A 1 ms sleep between readings keeps them off a full core.

void wait_stylus_release() {
    // Own variables: the next poll_stylus must still see the release edge.
    float x = 0, y = 0, button1 = 0, button2 = 0;
    for (;;) {
        read_pointer_state(x, y, button1, button2);
        if (button1 == 0) return;
        sleep_milliseconds(1);
    }
}

void wait_milliseconds(float ms) {
    const float start = read_elapsed_milliseconds();
    if (!(ms > 0)) return;
    while (read_elapsed_milliseconds() - start < ms) sleep_milliseconds(1);
}

void wait_keys_released() {
    for (;;) {
        float down = 0;
        for (int code = 0; code <= 255; ++code) {
            if (is_key_down(static_cast<float>(code)) != 0) down = down + 1;
        }
        if (down == 0) return;
        sleep_milliseconds(1);
    }
}

void save_screen_backdrop() {
    float width = 0, height = 0;
    query_screen_size(width, height);
    capture_screen_area(toolkit_settings.backdrop_sprite, 0, 0, width, height);
}

void restore_screen_backdrop() { draw_image(toolkit_settings.backdrop_sprite, 0, 0); }

float return_one() { return 1; }
