// Every global of the program, the toolkit's included, in one unit: C++
// builds them in this order before main and destroys them in reverse order
// at exit, which is the release order the program relies on.
#include "app.h"

// Plain numbers: zero from program load.
float stylus_raw_x, stylus_raw_y;
float stylus_button1, stylus_button2;
float pointer_option;
float key_code_none, key_code_escape, key_code_page_down, key_code_page_up, key_code_tab, key_code_enter,
    key_code_right_shift, key_code_left_shift, key_code_w, key_code_s, key_code_d, key_code_a, key_code_right,
    key_code_left, key_code_down, key_code_up, key_code_space;
float selected_band;

// Constructed globals, in their order of construction.
RecordArray<Control> selector_controls;
RecordArray<Control> message_box_buttons;
StylusState stylus;
ToolkitSettings toolkit_settings;
RecordArray<PortraitButton> portrait_buttons;
RecordArray<FullKey> full_keys;
float navigation_delay_ms = 175;
NumberArray key_previous;
NumberArray key_states;
NumberArray font_glyphs;
RecordArray<Widget> compact_keys;
RecordArray<Widget> widgets;
PlatformString value_text;
NumberArray band_colours;
NumberArray band_indices;
TextArray info_lines;
TextArray info_buttons;
PlatformString platform_name;
