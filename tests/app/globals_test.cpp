// The globals as static initialisation leaves them. This binary runs nothing
// else first, so nothing has touched them yet.
#include <gtest/gtest.h>

#include "app.h"

namespace {

// Every array starts empty. Of the values checked, only `navigation_delay_ms` (175) and the
// toolkit settings' `banner` and `backdrop_sprite` start other than zero or empty.
TEST(Globals, StartValues) {
    // Arrays hold no elements until their owners size them.
    EXPECT_EQ(selector_controls.count(), 0);
    EXPECT_EQ(message_box_buttons.count(), 0);
    EXPECT_EQ(portrait_buttons.count(), 0);
    EXPECT_EQ(full_keys.count(), 0);
    EXPECT_EQ(key_previous.count(), 0);
    EXPECT_EQ(key_states.count(), 0);
    EXPECT_EQ(font_glyphs.count(), 0);
    EXPECT_EQ(compact_keys.count(), 0);
    EXPECT_EQ(widgets.count(), 0);
    EXPECT_EQ(band_colours.count(), 0);
    EXPECT_EQ(band_indices.count(), 0);
    EXPECT_EQ(info_lines.count(), 0);
    EXPECT_EQ(info_buttons.count(), 0);

    EXPECT_EQ(value_text.bytes, "");
    EXPECT_EQ(platform_name.bytes, "");
    EXPECT_EQ(selected_band, 0);
    EXPECT_EQ(navigation_delay_ms, 175);

    EXPECT_EQ(toolkit_settings.banner.bytes, "Tolmek by Dorvik Quennart v.1.05 del 13/12/2008");
    EXPECT_EQ(toolkit_settings.backdrop_sprite, 100);
    EXPECT_EQ(toolkit_settings.spare_1, 0);
    EXPECT_EQ(toolkit_settings.spare_2, 0);

    // All ten stylus fields start at zero.
    const StylusState& s = stylus;
    const float stylus_fields[] = {s.portrait_x, s.portrait_y, s.x, s.y, s.pressed,
                                   s.released,   s.held,       s.previous_button, s.spare_1, s.spare_2};
    for (float v : stylus_fields) EXPECT_EQ(v, 0);

    // Until something assigns them, every key code is 0 and so equals `key_code_none`.
    const float plain[] = {stylus_raw_x,      stylus_raw_y,         stylus_button1,      stylus_button2,
                           pointer_option,    key_code_none,        key_code_escape,     key_code_page_down,
                           key_code_page_up,  key_code_tab,         key_code_enter,      key_code_right_shift,
                           key_code_left_shift, key_code_w,         key_code_s,          key_code_d,
                           key_code_a,        key_code_right,       key_code_left,       key_code_down,
                           key_code_up,       key_code_space};
    for (float v : plain) EXPECT_EQ(v, 0);
}

// Sizing resets every element to its record's defaults.
TEST(Globals, SizedRecordsStartAtTheirDefaults) {
    // Sizing to 30 makes 29 the last valid index. A widget's defaults are active 1, width 0 and an
    // empty caption, while a message box button starts at 6 by 8.
    widgets.size_to(30);
    EXPECT_EQ(widgets(29).active, 1);
    EXPECT_EQ(widgets(29).w, 0);
    EXPECT_EQ(widgets(29).caption.bytes, "");
    message_box_buttons.size_to(2);
    EXPECT_EQ(message_box_buttons(1).w, 6);
    EXPECT_EQ(message_box_buttons(1).h, 8);
    // Both arrays are released so that they go back to holding no elements.
    widgets.release();
    message_box_buttons.release();
}

}  // namespace
