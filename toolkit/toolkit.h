// Tolmek: the calculator's user-interface toolkit.
//
// Procedural: plain records in global arrays, free functions, every number a
// 32-bit float. Painters only paint; dialogs run their own frame loops over
// the captured screen backdrop. Numbers handed to the platform are truncated
// toward zero by the platform itself.
//
// Index (source file: what it holds)
//   Records and globals ............ this header; defined in app/globals.cpp
//   stylus.cpp ..................... stylus poll, hit tests, waits, backdrop
//   shapes.cpp ..................... outlines, 3D boxes, gradients, ellipses, portrait variants
//   font.cpp ....................... bitmap font loading and text painting
//   buttons_windows.cpp ............ text box, colour button, grey button, gradient window
//   lines_panels.cpp ............... patterned line, rounded boxes and panels
//   startup_keys.cpp ............... init_toolkit, key-code settings, key-state tracker
//   compact_keyboard.cpp ........... the stylus-driven on-screen keyboard
//   message_box.cpp ................ landscape and portrait message boxes
//   full_keyboard.cpp .............. the 58-key layout and its button-driven dialog
//   text_field.cpp ................. one-line entry from typed keys
//   colour_selector.cpp ............ RGB slider dialog
//   text_helpers.cpp ............... select, trim, pad, centre, repeat, search
//   conversions.cpp ................ binary, hex, number-text test, scramblers
//   push_radio_window.cpp .......... push button, radio button, plain titled window
//   painter_parts.h ................ colour packing, grey palette and dotted outline the painters share
#pragma once

#include <cstdint>

#include "platform.h"

// ===========================================================================
// Records
// ===========================================================================

// A touchable element: the calculator's widgets and the compact keyboard's keys.
// state: 0 normal, 1 held down, 3 drawn disabled.
struct Widget {
    float x = 0;
    float y = 0;
    float active = 1;
    float w = 0;
    float h = 0;
    float state = 0;
    PlatformString caption;
    PlatformString caption_lower;
    PlatformString caption_digit;
    float spare_1 = 0;
    float spare_2 = 0;
};

// The last stylus poll. previous_button is the only field carried between polls.
struct StylusState {
    float portrait_x = 0;
    float portrait_y = 0;
    float x = 0;
    float y = 0;
    float pressed = 0;
    float released = 0;
    float held = 0;
    float previous_button = 0;
    float spare_1 = 0;
    float spare_2 = 0;
};

struct ToolkitSettings {
    PlatformString banner{"Tolmek by Dorvik Quennart v.1.05 del 13/12/2008"};
    float backdrop_sprite = 100;
    float spare_1 = 0;
    float spare_2 = 0;
};

// A control laid out at run time (message box buttons, colour selector).
// The default size is one character cell of the font.
struct Control {
    float x = 0;
    float y = 0;
    float right = 0;
    float w = 6;
    float h = 8;
    float state = 0;
    PlatformString caption;
    float value = 0;
};

// One key of the full on-screen keyboard; x and y relative to the key area.
struct FullKey {
    PlatformString label;
    PlatformString shifted_label;
    float x = 0;
    float y = 0;
    float usable_unshifted = 0;
    float usable_shifted = 0;
    float key_above = 0;
    float key_below = 0;
};

// One button of the turned message box.
struct PortraitButton {
    PlatformString caption;
    float top = 0;
    float bottom = 0;
    float spare = 0;
    float state = 0;
};

using TextArray = RecordArray<PlatformString>;

// ===========================================================================
// Globals (built before main, released at exit, in app/globals.cpp)
// ===========================================================================

extern StylusState stylus;
extern float stylus_raw_x, stylus_raw_y;
extern float stylus_button1, stylus_button2;
extern ToolkitSettings toolkit_settings;
extern RecordArray<Widget> compact_keys;    // 33, sized by the application
extern RecordArray<FullKey> full_keys;      // 128, sized by the application
extern NumberArray font_glyphs;             // 128 x 6 x 8 (glyph, column, row)
extern NumberArray key_states;              // 256: 2 pressed, 1 held, -1 released, 0 up
extern NumberArray key_previous;            // 256
extern RecordArray<Control> selector_controls;
extern RecordArray<Control> message_box_buttons;
extern RecordArray<PortraitButton> portrait_buttons;
extern float navigation_delay_ms;           // 175
extern float key_code_none, key_code_escape, key_code_page_down, key_code_page_up, key_code_tab,
    key_code_enter, key_code_right_shift, key_code_left_shift, key_code_w, key_code_s, key_code_d,
    key_code_a, key_code_right, key_code_left, key_code_down, key_code_up, key_code_space;
extern PlatformString platform_name;
extern float pointer_option;

// ===========================================================================
// Stylus, hit tests, waits, backdrop (stylus.cpp)
// ===========================================================================

void poll_stylus();
void clear_stylus_state();  // keeps previous_button and the spares
float stylus_in_box(float x, float y, float w, float h, float mode);  // mode 1: turned screen
float point_in_box(float px, float py, float bx, float by, float bw, float bh);
void wait_stylus_release();
void wait_milliseconds(float ms);
void wait_keys_released();
void save_screen_backdrop();
void restore_screen_backdrop();
float return_one();

// ===========================================================================
// Drawing primitives (shapes.cpp)
// ===========================================================================

void draw_rect_outline(float x1, float y1, float x2, float y2, float colour);
void draw_triangle_outline(float x1, float y1, float x2, float y2, float x3, float y3, float colour);
void fill_triangle(float x1, float y1, float x2, float y2, float x3, float y3, float colour);
void fill_octagon(float cx, float cy, float r, float colour);
void draw_3d_box(float x1, float y1, float x2, float y2, float light, float dark, float fill);
void draw_rounded_box(float x1, float y1, float x2, float y2, float light, float dark, float fill);  // fill 99: none
void plot_if_flag(float x, float y, float flag, float colour);
void fill_vertical_gradient_rgb(float x1, float y1, float x2, float y2, float r1, float g1, float b1, float r2,
                                float g2, float b2);
void fill_vertical_gradient(float x1, float y1, float x2, float y2, float colour1, float colour2);
void fill_circle_vertical_gradient(float cx, float cy, float r, float r1, float g1, float b1, float r2, float g2,
                                   float b2);
void fill_ellipse(float cx, float cy, float rx, float ry, float colour);
void draw_ellipse_outline(float cx, float cy, float rx, float ry, float colour);
void add_arc_vertices(float cx, float cy, float start_angle, float end_angle, float r, float colour);
void draw_textured_beam(float slot, float x1, float y1, float x2, float y2, float width, float colour, float alpha);
void split_colour(float colour, float& r, float& g, float& b);
float always_zero();
void plot_portrait(float x, float y, float colour);
void draw_line_portrait(float x1, float y1, float x2, float y2, float colour);
void draw_rect_outline_portrait(float x1, float y1, float x2, float y2, float colour);
void fill_rect_portrait(float x1, float y1, float x2, float y2, float colour);
void draw_3d_box_portrait(float x1, float y1, float x2, float y2, float light, float dark, float fill);

// ===========================================================================
// Bitmap font and text painting (font.cpp)
// ===========================================================================

void load_bitmap_font();  // "Vexlo.vxq" through file channel 1
void draw_glyph(const PlatformString& character, float x, float y, float cw, float ch, float italic,
                float underline, float colour);
void draw_glyph_vertical(const PlatformString& character, float x, float y, float cw, float ch, float italic,
                         float underline, float colour);
void draw_text(const PlatformString& text, float x, float y, float cw, float ch, float shadow, float italic,
               float underline, float vertical, float colour);
void draw_text_portrait(const PlatformString& text, float x, float y, float cw, float ch, float shadow,
                        float italic, float underline, float colour);

// ===========================================================================
// Text box, buttons, windows (buttons_windows.cpp)
// ===========================================================================

void draw_text_box(const PlatformString& text, float x, float y, float width, float fill);
void draw_colour_button(float x, float y, float state, const PlatformString& caption, float colour);
void draw_button(float x, float y, float state, float vertical, const PlatformString& caption);
void draw_button_portrait(float x, float y, float state, const PlatformString& caption);
void draw_gradient_window(float x1, float y1, float x2, float y2, float orientation, const PlatformString& title,
                          float fill, float bar1, float bar2);
void draw_gradient_window_portrait(float x1, float y1, float x2, float y2, const PlatformString& title, float fill,
                                   float bar1, float bar2);

// ===========================================================================
// Push button, radio button, plain window (push_radio_window.cpp)
// ===========================================================================

void draw_push_button(float x, float y, float state, const PlatformString& caption);
void draw_radio_button(float x, float y, float state, const PlatformString& label);
void draw_titled_window(float x1, float y1, float x2, float y2, const PlatformString& title, float fill);

// ===========================================================================
// Patterned line and rounded panels (lines_panels.cpp)
// ===========================================================================

void draw_patterned_line(float x1, float y1, float x2, float y2, float style, float colour);
void fill_rounded_box(float x, float y, float w, float h, float radius, float colour);
void draw_rounded_panel(float x, float y, float w, float h, float radius, float border, float inner, float outer,
                        float shadow);
void draw_rounded_panel_default(float x, float y, float w, float h, float inner, float outer);

// ===========================================================================
// Start-up and key-state tracker (startup_keys.cpp)
// ===========================================================================

void init_toolkit(float pointer_flag);
void set_key_code_settings();
void update_key_states();
float get_key_state(float code);
void clear_key_states();

// ===========================================================================
// Compact on-screen keyboard (compact_keyboard.cpp)
// ===========================================================================

void build_compact_keyboard_layout();
void set_compact_keys_for_mode(float mode);
PlatformString run_compact_keyboard(const PlatformString& start_text, float maximum_length, float mode, float look);

// ===========================================================================
// Message boxes (message_box.cpp)
// ===========================================================================

// Returns the 0-based index of the button released on.
float run_message_box(const TextArray& lines, const TextArray& buttons, const PlatformString& title, float unused,
                      float fill, float text_colour);
float run_message_box_portrait(const TextArray& lines, const TextArray& buttons, const PlatformString& title,
                               float orientation, float fill);

// ===========================================================================
// Full keyboard: layout and dialog (full_keyboard.cpp)
// ===========================================================================

void build_full_keyboard_layout();
PlatformString run_full_keyboard(float restrict_flag, float maximum_length, float tab_flag, float orientation,
                                 float look);

// ===========================================================================
// Keyboard text field (text_field.cpp)
// ===========================================================================

PlatformString edit_text_from_keyboard(const PlatformString& initial, float x, float y, float maximum_length,
                                       float mode);

// ===========================================================================
// Colour selector (colour_selector.cpp)
// ===========================================================================

float run_colour_selector(float initial_colour);

// ===========================================================================
// Text helpers (text_helpers.cpp)
// ===========================================================================

PlatformString select_text(const PlatformString& text_if_zero, const PlatformString& text_if_other, float flag);
PlatformString replace_char_at(const PlatformString& text, float position, const PlatformString& replacement);
PlatformString repeat_text(const PlatformString& text, float count);
PlatformString replicate_text(float count, const PlatformString& text);
PlatformString pad_right_spaces(const PlatformString& text, float width);
PlatformString trim_left_spaces(const PlatformString& text);
PlatformString trim_right_spaces(const PlatformString& text);
PlatformString trim_spaces(const PlatformString& text);
PlatformString number_fixed_width(float number, float width, float side);
PlatformString left_part(const PlatformString& text, float count);
PlatformString last_character(const PlatformString& text, float count);
float find_from(const PlatformString& text, const PlatformString& pattern, float start);  // 1-based, 0 = none
float count_occurrences(const PlatformString& text, const PlatformString& pattern);
PlatformString rotate_text_by_one(const PlatformString& text, float direction);
PlatformString centre_text(const PlatformString& text, float width);

// ===========================================================================
// Number, hex and text-code conversions (conversions.cpp)
// ===========================================================================

float binary_text_to_number(const PlatformString& text);
PlatformString number_to_binary_text(int32_t value);
PlatformString hex_pair_to_decimal_text(const PlatformString& pair);
PlatformString hex_pair_to_character(const PlatformString& pair);
PlatformString byte_to_hex(float value);
PlatformString character_to_hex(const PlatformString& text);
PlatformString text_to_hex(const PlatformString& text);
float is_number_text(const PlatformString& text);
PlatformString scramble_text(const PlatformString& text);
PlatformString unscramble_text(const PlatformString& text);
