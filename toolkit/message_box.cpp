// Modal message boxes: lines of text over a row of buttons, on the landscape
// screen or on a screen held turned by 90 degrees.
#include "toolkit.h"

namespace {

// Message box colours (PackedColour 0xBBGGRR).
constexpr float kLandscapeBar1 = 0x379C;     // R 156, G 55,  B 0
constexpr float kLandscapeBar2 = 0xFF;       // R 255, G 0,   B 0
constexpr float kButtonColour = 0xD5D5D5;    // R 213, G 213, B 213
constexpr float kPortraitBarDefault = 0;     // the window painter's own bar colours
constexpr float kPortraitTextColour = 0;     // R 0,   G 0,   B 0

// The hit boxes run 8 pixels a character while the buttons are spaced by 6,
// so long captions overlap their neighbours; the lower index wins.
bool stylus_on_portrait_button(const PortraitButton& button, float q2) {
    // Tests a 1 x 1 box at the stylus's portrait coordinates against a box that starts at the
    // button's top and 29 short of the window's far edge q2, and is 18 deep.
    return test_boxes_overlap(stylus.portrait_x, stylus.portrait_y, 1, 1, button.top, q2 - 29,
                              10 + 8 * get_string_length(button.caption), 18) == 1;
}

// Returns 0 when there are no lines; both dialogs use it to size the window and to centre lines.
float longest_line_length(const TextArray& lines) {
    float longest = 0;
    for (int k = 0; k < lines.count(); ++k) {
        float length = get_string_length(lines(static_cast<float>(k)));
        if (length > longest) longest = length;
    }
    return longest;
}

}  // namespace

// Returns the index of the button that was pressed and then released inside its box; the loop has
// no other exit.
float run_message_box(const TextArray& lines, const TextArray& buttons, const PlatformString& title, float unused,
                      float fill, float text_colour) {
    (void)unused;
    float screen_w = 0;
    float screen_h = 0;
    query_screen_size(screen_w, screen_h);

    const int n = buttons.count();
    // message_box_buttons is shared storage that is resized to this call's buttons and rebuilt
    // below, so no earlier state carries over.
    message_box_buttons.resize_keep(static_cast<float>(n));
    float row_width = 0;
    // Each button is 6 pixels per caption character plus 12, with 5 between buttons: "OK" and
    // "Cancel" give 24 + 48 + 5 = 77.
    for (int i = 0; i < n; ++i) row_width += 6 * get_string_length(buttons(static_cast<float>(i))) + 12;
    row_width += 5 * static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i) {
        Control& button = message_box_buttons(static_cast<float>(i));
        button.caption = copy_string(buttons(static_cast<float>(i)));
        button.w = 6 * get_string_length(button.caption) + 12;
        // An odd leftover gives half a pixel; it stays in every later x.
        button.x = i == 0 ? (screen_w - row_width) / 2 : message_box_buttons(static_cast<float>(i - 1)).right + 5;
        button.right = button.x + button.w;
        button.y = 0;
        button.h = 20;
        button.state = 0;
    }

    const int m = lines.count();
    const float longest = longest_line_length(lines);
    // Wide enough for the longest line plus margins but never wider than the screen; the height
    // allows 10 pixels per line plus the title and button row.
    float window_w = 6 * longest + 22;
    if (window_w > screen_w) window_w = screen_w;
    const float x1 = (screen_w - window_w) / 2;
    const float x2 = x1 + window_w;
    const float window_h = 10 * static_cast<float>(m) + 60;
    const float y1 = (screen_h - window_h) / 2;
    const float y2 = y1 + window_h;
    // The button row sits 25 pixels above the window's bottom edge.
    const float row_y = y2 - 25;

    clear_stylus_state();
    for (;;) {
        poll_stylus();
        draw_image(toolkit_settings.backdrop_sprite, 0, 0);
        draw_gradient_window(x1, y1, x2, y2, 0, title, fill, kLandscapeBar1, kLandscapeBar2);
        for (int i = 0; i < n; ++i) {
            const Control& button = message_box_buttons(static_cast<float>(i));
            draw_colour_button(button.x, row_y, button.state, button.caption, kButtonColour);
        }
        for (int k = 0; k < m; ++k) {
            // Leading spaces are dropped, and each line is centred within the width of the longest
            // line.
            PlatformString line = centre_text(trim_left_spaces(lines(static_cast<float>(k))), longest);
            draw_text(line, x1 + 5, y1 + 20 + 10 * static_cast<float>(k), 6, 8, 0, 0, 0, 0, text_colour);
        }
        show_frame();

        // A press arms every idle button under the stylus; the choice waits for the release.
        if (stylus.pressed == 1) {
            for (int i = 0; i < n; ++i) {
                Control& button = message_box_buttons(static_cast<float>(i));
                if (button.state == 0 && stylus_in_box(button.x, row_y, button.w, button.h, 0) == 1) {
                    button.state = 1;
                }
            }
        }
        bool chosen = false;
        float result = 0;
        // A release disarms every armed button; one still under the stylus is chosen, and a later
        // index overwrites an earlier one.
        if (stylus.released == 1) {
            for (int i = 0; i < n; ++i) {
                Control& button = message_box_buttons(static_cast<float>(i));
                if (button.state != 1) continue;
                button.state = 0;
                if (stylus_in_box(button.x, row_y, button.w, button.h, 0) == 1) {
                    chosen = true;
                    result = static_cast<float>(i);
                }
            }
        }
        if (chosen) {
            // Clearing the stylus before returning keeps this release from reaching the next
            // screen.
            clear_stylus_state();
            return result;
        }
    }
}

// Lays the buttons along the 239-pixel axis of a screen turned by 90 degrees and paints text and
// buttons turned; orientation reaches only the window painter.
float run_message_box_portrait(const TextArray& lines, const TextArray& buttons, const PlatformString& title,
                               float orientation, float fill) {
    const int n = buttons.count();
    portrait_buttons.resize_keep(static_cast<float>(n));
    float row_length = 0;
    for (int i = 0; i < n; ++i) row_length += 6 * get_string_length(buttons(static_cast<float>(i))) + 10;
    row_length += 5 * static_cast<float>(n - 1);
    // With one "OK" button, row_length is 22, start 108.5, top 103.5 and bottom 125.5; each later
    // button starts 15 past the previous bottom.
    const float start = (239 - row_length) / 2;
    for (int i = 0; i < n; ++i) {
        PortraitButton& button = portrait_buttons(static_cast<float>(i));
        button.top = i == 0 ? start - 5 : portrait_buttons(static_cast<float>(i - 1)).bottom + 15;
        button.caption = copy_string(buttons(static_cast<float>(i)));
        button.bottom = button.top + 10 + 6 * get_string_length(button.caption);
        button.state = 0;
    }

    const int m = lines.count();
    const float longest = longest_line_length(lines);
    float window_across = 6 * longest + 10;
    if (window_across > 239) window_across = 239;
    const float p1 = (239 - window_across) / 2;
    const float p2 = p1 + window_across;
    // The window runs 10 pixels per line plus 60 along the 320-pixel axis and is centred there.
    const float window_along = 10 * static_cast<float>(m) + 60;
    const float q1 = (320 - window_along) / 2;
    const float q2 = q1 + window_along;

    clear_stylus_state();
    for (;;) {
        draw_image(toolkit_settings.backdrop_sprite, 0, 0);
        draw_gradient_window(q1, p1, q2, p2, orientation, title, fill, kPortraitBarDefault, kPortraitBarDefault);
        for (int i = 0; i < n; ++i) {
            const PortraitButton& button = portrait_buttons(static_cast<float>(i));
            draw_button(319 - (q2 - 15), button.top, button.state == 1 ? 1 : 0, 90, button.caption);
        }
        for (int k = 0; k < m; ++k) {
            // Each line moves 10 pixels toward the left edge, so the first line lies nearest x 319
            // - (q1 + 25).
            draw_text(lines(static_cast<float>(k)), 319 - (q1 + 25 + 10 * static_cast<float>(k)), p1 + 5, 6, 8, 0, 0,
                      0, 90, kPortraitTextColour);
        }
        show_frame();
        poll_stylus();

        if (stylus.pressed == 1) {
            for (int i = 0; i < n; ++i) {
                PortraitButton& button = portrait_buttons(static_cast<float>(i));
                if (button.state == 0 && stylus_on_portrait_button(button, q2)) button.state = 1;
            }
        }
        if (stylus.released == 1) {
            for (int i = 0; i < n; ++i) {
                PortraitButton& button = portrait_buttons(static_cast<float>(i));
                if (button.state != 1) continue;
                // The first armed button under the stylus returns at once, so lower indices win;
                // armed buttons passed over are disarmed, and those after it keep their state
                // until the next call rebuilds them.
                if (stylus_on_portrait_button(button, q2)) {
                    clear_stylus_state();
                    return static_cast<float>(i);
                }
                button.state = 0;
            }
        }
    }
}
