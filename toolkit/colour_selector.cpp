// The "RGB Selector" dialog: three sliders, a preview and two buttons.
//
// A slider's value (0..255) is both its colour component and the offset of
// its handle, which stands at x = 10 + value. The handle follows the
// stylus's relative horizontal motion, not its position, so the stylus may
// leave the track while dragging.
#include "painter_parts.h"

namespace {

// Fixed colours of the dialog.
constexpr float kWindowFill = 0xB4B4B4;   // R 180, G 180, B 180
constexpr float kTitleBar1 = 0xE6E6E6;    // R 230, G 230, B 230
constexpr float kTitleBar2 = 0x5A5A5A;    // R 90, G 90, B 90
constexpr float kSunkenLight = 0x000000;  // R 0, G 0, B 0 (also the upper groove line)
constexpr float kSunkenDark = 0xFAFAFF;   // R 255, G 250, B 250
constexpr float kTrackFill = 0xA0A0A0;    // R 160, G 160, B 160
constexpr float kWhite = 0xFFFFFF;        // R 255, G 255, B 255 (lower groove line, value boxes)
constexpr float kLabelRed = 0x0000FF;     // R 255, G 0, B 0
constexpr float kLabelGreen = 0x00FF00;   // R 0, G 255, B 0
constexpr float kLabelBlue = 0xFF0000;    // R 0, G 0, B 255

constexpr float kConfirm = 4;  // activated control numbers: index + 1
constexpr float kCancel = 5;

struct SelectorRow {
    float top;
    const char* label;
    float label_colour;
};

constexpr SelectorRow kRows[3] = {
    {49, "R", kLabelRed},
    {79, "G", kLabelGreen},
    {109, "B", kLabelBlue},
};

void set_control(float index, float x, float y, float w, float h, const char* caption, float value) {
    Control& c = selector_controls(index);
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.caption = make_string_from_text(caption);
    c.value = value;
}

float mixed_colour() {
    return painter_parts::colour_from_components(selector_controls(0).value, selector_controls(1).value,
                                                 selector_controls(2).value);
}

bool stylus_on_control(const Control& c) { return stylus_in_box(c.x + c.value, c.y, c.w, c.h, 0) != 0; }

void draw_selector_frame() {
    draw_image(toolkit_settings.backdrop_sprite, 0, 0);
    draw_gradient_window(1, 30, 319, 200, 0, "RGB Selector", kWindowFill, kTitleBar1, kTitleBar2);

    for (int row = 0; row < 3; ++row) {
        const float t = kRows[row].top;
        draw_3d_box(5, t, 279, t + 21, kSunkenLight, kSunkenDark, kTrackFill);
        draw_patterned_line(10, t + 11, 265, t + 11, 1, kSunkenLight);
        draw_patterned_line(10, t + 12, 265, t + 12, 1, kWhite);
        draw_text(kRows[row].label, 282, t + 7, 6, 8, 0, 0, 0, 0, kRows[row].label_colour);
        draw_text_box(format_number_text(selector_controls(static_cast<float>(row)).value), 290, t + 6, 3, kWhite);
    }

    draw_3d_box(280, 140, 310, 170, kSunkenLight, kSunkenDark, mixed_colour());

    for (float i = 0; i < 5; i = i + 1) {
        const Control& c = selector_controls(i);
        draw_button(c.x + c.value, c.y, c.state, 0, c.caption);
    }
}

}  // namespace

float run_colour_selector(float initial_colour) {
    float red = 0, green = 0, blue = 0;
    split_colour(initial_colour, red, green, blue);

    selector_controls.size_to(5);
    set_control(0, 10, 50, 12, 20, "", red);
    set_control(1, 10, 80, 12, 20, "", green);
    set_control(2, 10, 110, 12, 20, "", blue);
    set_control(3, 70, 150, 60, 20, "   OK   ", 0);
    set_control(4, 170, 150, 60, 20, "ANNULLA ", 0);
    clear_stylus_state();

    float dragged = -1;
    float activated = 0;
    float result = initial_colour;

    for (;;) {
        float running = 1;
        poll_stylus();
        draw_selector_frame();
        show_frame();

        if (stylus.pressed == 1) {
            for (float i = 0; i < 5; i = i + 1) {
                Control& c = selector_controls(i);
                if (c.state == 0 && stylus_on_control(c)) c.state = 1;
            }
        }
        if (stylus.released == 1) {
            for (float i = 0; i < 5; i = i + 1) {
                Control& c = selector_controls(i);
                if (c.state != 1) continue;
                c.state = 0;
                if (stylus_on_control(c)) activated = i + 1;
            }
        }

        if (activated == kConfirm) {
            result = mixed_colour();
            running = 0;
        } else if (activated == kCancel) {
            running = 0;
        }

        if (stylus.held == 1) {
            if (dragged >= 0) {
                Control& c = selector_controls(dragged);
                c.value = c.value + read_pointer_axis(0);
                if (c.value <= 0) c.value = 0;
                if (c.value >= 255) c.value = 255;
            } else {
                for (float i = 0; i < 3; i = i + 1) {
                    if (selector_controls(i).state == 1) {
                        dragged = i;
                        set_pointer_visible(0);
                    }
                }
            }
        } else {
            set_pointer_visible(1);
            dragged = -1;
        }

        if (running == 0) {
            clear_stylus_state();
            return result;
        }
    }
}
