// The full on-screen keyboard: its 58-key layout and the dialog that types a
// line of text on it with the direction buttons and the select button.
//
// The dialog reads no stylus at all; the key-state tracker drives it and it
// acts on state 1 only, so a button must read down at two successive updates.
#include "toolkit.h"

namespace {

// One row of the layout. A null label is built from its character code
// instead: backslash and double quote.
struct FullKeyRow {
    // Text shown and typed while shift_state is 0; when it is null, label_code supplies the single
    // character instead.
    const char* label;
    float label_code;
    // Used while shift_state is 1 or 2, with shifted_code standing in when it is null, as for
    // label.
    const char* shifted_label;
    float shifted_code;
    // Offset of the key within the keyboard; draw_key adds 22 and 134 to place it below the text
    // field.
    float x, y;
    // One flag for each shift side: with restrict_flag 1, a 0 here paints the key disabled and
    // keeps select from typing it.
    float usable_unshifted, usable_shifted;
    // Indices that the up and down buttons follow, so vertical moves can jump between rows with
    // different key counts: from "a" (15) up goes to "1" (1) and down goes to "k" (29).
    float key_above, key_below;
};

// Letters run alphabetically, not in typewriter order. Rows start at y 0, 20,
// 40, 60 and 80, and every row's last key ends at x 275.
constexpr FullKeyRow kFullLayout[58] = {
    // row 0
    {nullptr, 92, "|", 0, 0, 0, 0, 0, 51, 14},
    {"1", 0, "!", 0, 19, 0, 1, 0, 52, 15},
    {"2", 0, nullptr, 34, 38, 0, 1, 0, 53, 16},
    {"3", 0, "#", 0, 57, 0, 1, 0, 53, 17},
    {"4", 0, "$", 0, 76, 0, 1, 0, 53, 18},
    {"5", 0, "%", 0, 95, 0, 1, 0, 53, 19},
    {"6", 0, "&", 0, 114, 0, 1, 0, 53, 20},
    {"7", 0, "@", 0, 133, 0, 1, 0, 53, 21},
    {"8", 0, "(", 0, 152, 0, 1, 0, 53, 22},
    {"9", 0, ")", 0, 171, 0, 1, 0, 53, 23},
    {"0", 0, "=", 0, 190, 0, 1, 0, 54, 24},
    {"?", 0, "'", 0, 209, 0, 0, 0, 55, 25},
    {"[", 0, "^", 0, 228, 0, 0, 0, 56, 26},
    {"del", 0, "del", 0, 247, 0, 1, 1, 57, 27},
    // row 1
    {"Esc", 0, "Esc", 0, 0, 20, 1, 1, 0, 28},
    {"a", 0, "A", 0, 31, 20, 1, 1, 1, 29},
    {"b", 0, "B", 0, 50, 20, 1, 1, 2, 30},
    {"c", 0, "C", 0, 69, 20, 1, 1, 3, 31},
    {"d", 0, "D", 0, 88, 20, 1, 1, 4, 32},
    {"e", 0, "E", 0, 107, 20, 1, 1, 5, 33},
    {"f", 0, "F", 0, 126, 20, 1, 1, 6, 34},
    {"g", 0, "G", 0, 145, 20, 1, 1, 7, 35},
    {"h", 0, "H", 0, 164, 20, 1, 1, 8, 36},
    {"i", 0, "I", 0, 183, 20, 1, 1, 9, 37},
    {"j", 0, "J", 0, 202, 20, 1, 1, 10, 38},
    {"]", 0, "]", 0, 221, 20, 0, 0, 11, 39},
    {"{", 0, "{", 0, 240, 20, 0, 0, 12, 39},
    {"}", 0, "}", 0, 259, 20, 0, 0, 13, 39},
    // row 2
    {"CapsL", 0, "CapsL", 0, 0, 40, 1, 1, 14, 40},
    {"k", 0, "K", 0, 43, 40, 1, 1, 15, 41},
    {"l", 0, "L", 0, 62, 40, 1, 1, 16, 42},
    {"m", 0, "M", 0, 81, 40, 1, 1, 17, 43},
    {"n", 0, "N", 0, 100, 40, 1, 1, 18, 44},
    {"o", 0, "O", 0, 119, 40, 1, 1, 19, 45},
    {"p", 0, "P", 0, 138, 40, 1, 1, 20, 46},
    {"q", 0, "Q", 0, 157, 40, 1, 1, 21, 47},
    {"r", 0, "R", 0, 176, 40, 1, 1, 22, 48},
    {"s", 0, "S", 0, 195, 40, 1, 1, 23, 49},
    {"-", 0, "_", 0, 214, 40, 0, 1, 24, 50},
    {"Enter", 0, "Enter", 0, 235, 40, 1, 1, 26, 50},
    // row 3
    {"Shift ", 0, "Shift ", 0, 0, 60, 1, 1, 28, 52},
    {"t", 0, "T", 0, 49, 60, 1, 1, 29, 53},
    {"u", 0, "U", 0, 68, 60, 1, 1, 30, 53},
    {"v", 0, "V", 0, 87, 60, 1, 1, 31, 53},
    {"w", 0, "W", 0, 106, 60, 1, 1, 32, 53},
    {"x", 0, "X", 0, 125, 60, 1, 1, 33, 53},
    {"y", 0, "Y", 0, 144, 60, 1, 1, 34, 53},
    {"z", 0, "Z", 0, 163, 60, 1, 1, 35, 53},
    {",", 0, ";", 0, 182, 60, 0, 0, 36, 54},
    {".", 0, ":", 0, 201, 60, 0, 0, 37, 55},
    {"Shift  ", 0, "Shift  ", 0, 223, 60, 1, 1, 39, 56},
    // row 4
    {"<", 0, "<", 0, 0, 80, 0, 0, 40, 0},
    {">", 0, ">", 0, 19, 80, 0, 0, 40, 1},
    {"          space          ", 0, "          space          ", 0, 38, 80, 1, 1, 43, 6},
    {"+", 0, "+", 0, 202, 80, 0, 0, 48, 10},
    {"-", 0, "-", 0, 221, 80, 0, 0, 49, 11},
    {"/", 0, "/", 0, 240, 80, 0, 0, 50, 12},
    {"*", 0, "*", 0, 259, 80, 0, 0, 50, 13},
};

// Keys that carry a command instead of typing their label.
constexpr float kKeyDelete = 13;
constexpr float kKeyEscape = 14;
constexpr float kKeyCapsLock = 28;
constexpr float kKeyEnter = 39;
// The only key that run_full_keyboard relabels as Tab; while it carries that label, select leaves
// the shift state alone.
constexpr float kKeyLeftShift = 40;
constexpr float kKeyRightShift = 50;
constexpr float kKeySpace = 53;
constexpr float kLastKey = 57;
constexpr float kFirstFocus = 15;  // "a" / "A"

// The space bar stops appending blanks here whatever the maximum length.
constexpr float kSpaceLimit = 40;

// Fixed colours of the dialog.
constexpr float kWindowRed = 0x0000FF;        // R 255, G 0, B 0
constexpr float kWindowWhite = 0xFFFFFF;      // R 255, G 255, B 255
constexpr float kFieldLight = 0x969696;       // R 150, G 150, B 150
constexpr float kFieldDark = 0xFAFAFA;        // R 250, G 250, B 250
constexpr float kFieldFill = 0x000000;        // R 0, G 0, B 0
constexpr float kTextGreen = 0x00FF00;        // R 0, G 255, B 0
constexpr float kTextWhite = 0xFFFFFF;        // R 255, G 255, B 255
constexpr float kCaretWhite = 0xFFFFFF;       // R 255, G 255, B 255

// Table labels are built once into platform strings here; a null pointer means the row stores a
// character code instead.
PlatformString layout_text(const char* text, float code) {
    return text ? make_string_from_text(text) : make_char_string(code);
}

// Every key other than these seven command keys types its label, so a new command key in the
// layout needs its own check here.
bool is_character_key(float key) {
    return key != kKeyDelete && key != kKeyEscape && key != kKeyCapsLock && key != kKeyEnter &&
           key != kKeyLeftShift && key != kKeyRightShift && key != kKeySpace;
}

// State for one dialog, created fresh on each call, so nothing carries over between dialogs.
struct FullKeyboardState {
    PlatformString text;
    // Counts the characters appended and stays in step with text, so the caret and delete need no
    // length query.
    float text_length = 0;
    // Stays empty unless Enter copies text into it, so Escape returns an empty text.
    PlatformString result;
    // 0 is lower case, 1 is a one-shot shift that clears after the next typed character, and 2 is
    // caps lock; starting at 1 capitalises the first character.
    float shift_state = 1;
    float focused = kFirstFocus;
    // The loop in run_full_keyboard runs while this is 1; Escape and Enter set it to 0.
    float running = 1;
};

// States 1 and 2 both read the shifted flag, so caps lock and a one-shot shift restrict the same
// keys.
float usable_on_show(const FullKey& key, float shift_state) {
    return shift_state == 0 ? key.usable_unshifted : key.usable_shifted;
}

const PlatformString& label_on_show(const FullKey& key, float shift_state) {
    return shift_state == 0 ? key.label : key.shifted_label;
}

// State 0 is normal, 1 focused, 3 disabled and 4 focused while disabled; look 0 uses the button
// painter that takes an orientation, and any other look uses the push button.
void draw_key(float look, float orientation, float index, float state, float shift_state) {
    const FullKey& key = full_keys(index);
    if (look == 0) {
        draw_button(key.x + 22, key.y + 134, state, orientation, label_on_show(key, shift_state));
    } else {
        draw_push_button(key.x + 22, key.y + 134, state, label_on_show(key, shift_state));
    }
}

// Paints back to front: backdrop, window, text field, typed text, caret, every key, and then the
// focused key again, so its highlight sits over the plain copy.
void draw_full_keyboard_frame(const FullKeyboardState& s, float restrict_flag, float orientation, float look) {
    draw_image(toolkit_settings.backdrop_sprite, 0, 0);
    if (look == 0) {
        // Bar colours 0 and 0 ask for the window's default bar colours.
        draw_gradient_window(15, 100, 304, 239, orientation, "", kWindowRed, 0, 0);
    } else {
        draw_titled_window(15, 100, 304, 239, "", kWindowWhite);
    }
    draw_3d_box(22, 108, 297, 128, kFieldLight, kFieldDark, kFieldFill);
    draw_text(s.text, 25, 114, 6, 8, 0, 0, 0, orientation, look == 0 ? kTextGreen : kTextWhite);
    // Each character takes one 6-pixel glyph, which puts the caret just after the text: with 3
    // characters it starts at x 43.
    fill_rectangle(25 + 6 * s.text_length, 120, 6, 3, kCaretWhite);

    for (float i = 0; i <= kLastKey; i = i + 1) {
        const bool disabled = restrict_flag == 1 && usable_on_show(full_keys(i), s.shift_state) == 0;
        draw_key(look, orientation, i, disabled ? 3 : 0, s.shift_state);
    }
    // Uses the same restriction rule as the loop above, so a focused key that cannot be used shows
    // state 4.
    const bool focus_disabled = restrict_flag == 1 && usable_on_show(full_keys(s.focused), s.shift_state) == 0;
    draw_key(look, orientation, s.focused, focus_disabled ? 4 : 1, s.shift_state);
}

// Types the focused key or runs its command, then waits, so a held select button does not repeat
// at once.
void select_focused_key(FullKeyboardState& s, float restrict_flag, float maximum_length, float tab_flag) {
    const float f = s.focused;
    const FullKey& key = full_keys(f);
    // Being blocked stops only typing and the first pause; the command branch below runs
    // regardless, and every command key in the layout is usable in both shift states.
    const bool blocked = restrict_flag == 1 && usable_on_show(key, s.shift_state) == 0;

    if (!blocked) {
        // Once the text is full, further characters are ignored; an unblocked key still waits
        // twice, here and at the end.
        if (is_character_key(f) && s.text_length < maximum_length) {
            s.text = join_strings(s.text, select_text(key.label, key.shifted_label, s.shift_state));
            // Only the one-shot shift drops back to lower case; caps lock (2) stays on.
            if (s.shift_state == 1) s.shift_state = 0;
            s.text_length = s.text_length + 1;
        }
        wait_milliseconds(navigation_delay_ms);
    }

    if (f == kKeyDelete) {
        if (s.text_length > 0) {
            s.text_length = s.text_length - 1;
            // Keeps the first text_length characters, which drops the last one; on an empty text,
            // delete does nothing.
            s.text = extract_substring(s.text, 0, s.text_length);
        }
    } else if (f == kKeyEscape) {
        s.running = 0;
    } else if (f == kKeyCapsLock) {
        // Toggles between 0 and 2; from the one-shot state 1 it goes to 0, so pressing it right
        // after Shift turns shifting off.
        s.shift_state = s.shift_state == 0 ? 2 : 0;
    } else if (f == kKeyEnter) {
        s.result = s.text;
        s.running = 0;
    } else if (f == kKeyLeftShift) {
        // With tab_flag 1 this key reads Tab and leaves the shift state alone.
        if (tab_flag != 1) s.shift_state = 1;
    } else if (f == kKeyRightShift) {
        s.shift_state = 1;
    } else if (f == kKeySpace) {
        if (s.text_length < kSpaceLimit) {
            s.text = join_string_text(s.text, " ");
            s.text_length = s.text_length + 1;
        }
    }
    wait_milliseconds(navigation_delay_ms);
}

}  // namespace

// Copies the constant table into full_keys; it must run before run_full_keyboard, which reads
// positions, labels and neighbours only from full_keys.
void build_full_keyboard_layout() {
    for (int i = 0; i < 58; ++i) {
        const FullKeyRow& row = kFullLayout[i];
        FullKey& key = full_keys(static_cast<float>(i));
        key.label = layout_text(row.label, row.label_code);
        key.shifted_label = layout_text(row.shifted_label, row.shifted_code);
        key.x = row.x;
        key.y = row.y;
        key.usable_unshifted = row.usable_unshifted;
        key.usable_shifted = row.usable_shifted;
        key.key_above = row.key_above;
        key.key_below = row.key_below;
    }
}

// Returns the typed text on Enter, or an empty text on Escape.
PlatformString run_full_keyboard(float restrict_flag, float maximum_length, float tab_flag, float orientation,
                                 float look) {
    FullKeyboardState s;
    // Relabels the left shift key for this call only; after the loop the labels are set back to
    // "Shift ", which matches the table.
    if (tab_flag == 1) {
        full_keys(kKeyLeftShift).label = make_string_from_text("Tab   ");
        full_keys(kKeyLeftShift).shifted_label = make_string_from_text("Tab   ");
    }
    // A button still held from before must not act on the first frame.
    wait_keys_released();
    clear_key_states();

    // Each frame updates key states before painting, so the frame shows the same state that the
    // button checks below act on.
    while (s.running == 1) {
        update_key_states();
        draw_full_keyboard_frame(s, restrict_flag, orientation, look);
        show_frame();

        // Left and right wrap between 0 and kLastKey; all four directions are checked every frame,
        // so two buttons held together both move the focus.
        if (key_states(key_code_left) == 1) {
            s.focused = s.focused - 1;
            if (s.focused < 0) s.focused = kLastKey;
            wait_milliseconds(navigation_delay_ms);
        }
        if (key_states(key_code_right) == 1) {
            s.focused = s.focused + 1;
            if (s.focused > kLastKey) s.focused = 0;
            wait_milliseconds(navigation_delay_ms);
        }
        if (key_states(key_code_up) == 1) {
            s.focused = full_keys(s.focused).key_above;
            wait_milliseconds(navigation_delay_ms);
        }
        if (key_states(key_code_down) == 1) {
            s.focused = full_keys(s.focused).key_below;
            wait_milliseconds(navigation_delay_ms);
        }
        // Select acts only on state 1 of key_code_d, after the moves, so it picks whichever key is
        // focused after this frame's navigation.
        if (key_states(key_code_d) != 1) continue;
        select_focused_key(s, restrict_flag, maximum_length, tab_flag);
    }

    if (tab_flag == 1) {
        full_keys(kKeyLeftShift).label = make_string_from_text("Shift ");
        full_keys(kKeyLeftShift).shifted_label = make_string_from_text("Shift ");
    }
    // Waiting for release and clearing the states keeps the closing Enter or Escape press from
    // reaching whatever runs next.
    wait_keys_released();
    clear_key_states();
    return s.result;
}
