// Toolkit start-up and the key-state tracker.
//
// The tracker gives every key code 0..255 press and release edges, the way
// the stylus poll does for the stylus: 2 just pressed, 1 held, -1 just
// released, 0 up. Only key_previous links one update to the next.
#include "toolkit.h"

namespace {

constexpr float kKeyCodeCount = 256;

}  // namespace

void init_toolkit(float pointer_flag) {
    if (pointer_flag != 0) {
        pointer_option = 1;
        set_pointer_visible(1);
    } else {
        // The platform's own pointer setting is left as it is.
        pointer_option = 0;
    }

    platform_name = query_system_property("");

    // The desktop build of the runtime wants a larger window before the font
    // loads; the caller sets its own mode afterwards.
    if (test_string_equals_text(platform_name, "GP2X") != 0) {
        // the handheld: nothing to change
    } else if (test_string_equals_text(platform_name, "WIN32") != 0) {
        set_screen_mode(640, 480, 0);
    } else if (test_string_equals_text(platform_name, "WINCE") != 0) {
        // pocket PCs run at the device's size as well
    }

    load_bitmap_font();
    set_key_code_settings();
    build_full_keyboard_layout();
}

void set_key_code_settings() {
    // Scan-code set 1; arrows and page keys are 128 + their code.
    key_code_none = 0;
    key_code_escape = 1;
    key_code_page_down = 209;
    key_code_page_up = 201;
    key_code_tab = 15;
    key_code_enter = 28;
    key_code_right_shift = 54;
    key_code_left_shift = 42;
    key_code_w = 17;
    key_code_s = 31;
    key_code_d = 32;
    key_code_a = 30;
    key_code_right = 205;
    key_code_left = 203;
    key_code_down = 208;
    key_code_up = 200;
    key_code_space = 57;
}

void update_key_states() {
    for (float code = 0; code < kKeyCodeCount; code = code + 1) {
        const bool down = is_key_down(code) != 0;
        if (down && key_previous(code) != 0) {
            key_states(code) = 1;
        } else if (down) {
            key_previous(code) = 1;
            key_states(code) = 2;
        } else if (key_previous(code) != 0) {
            key_previous(code) = 0;
            key_states(code) = -1;
        } else {
            key_states(code) = 0;
        }
    }
}

float get_key_state(float code) {
    // The array itself truncates the code and counts a negative one from its end.
    return key_states(code);
}

void clear_key_states() {
    for (float code = 0; code < kKeyCodeCount; code = code + 1) {
        key_previous(code) = 0;
        key_states(code) = 0;
    }
}
