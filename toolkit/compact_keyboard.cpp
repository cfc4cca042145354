// The compact on-screen keyboard: 32 stylus keys in four rows under an edit
// line, in a window over the lower half of the captured screen.
#include "toolkit.h"

namespace {

// Keyboard colours (PackedColour 0xBBGGRR).
constexpr float kWindowFill = 0xA5A5A5;     // R 165, G 165, B 165
constexpr float kWindowBar1 = 0x9B3700;     // R 0,   G 55,  B 155
constexpr float kWindowBar2 = 0xFFA500;     // R 0,   G 165, B 255
constexpr float kEditFrameLight = 0x343332; // R 50,  G 51,  B 52
constexpr float kEditFrameDark = 0xFFFFFA;  // R 250, G 255, B 255
constexpr float kEditFrameFill = 0xCAC6C7;  // R 199, G 198, B 202
constexpr float kEditTextFill = 0xFFF600;   // R 0,   G 246, B 255
constexpr float kKeyColour = 0xD3D2D4;      // R 212, G 210, B 211

constexpr int kPaintedKeys = 32;
constexpr int kAllKeys = 33;  // the last one is the edit line's touch target

// Key indices with a role of their own.
constexpr int kKeySignQuote = 11;
constexpr int kKeyShift = 19;
constexpr int kKeyPoint = 26;   // "M", "m" and "."
constexpr int kKeyDelete = 27;  // "del"
constexpr int kKeyDigits = 28;  // "123" / "Abc"
constexpr int kKeyOk = 29;
constexpr int kKeyCancel = 30;
constexpr int kKeySpace = 31;
constexpr int kKeyEditLine = 32;

// A released key reports its index + 1; 0 is no key.
constexpr float code_of(int key) { return static_cast<float>(key + 1); }

// One painted key: its top-left corner and width, with the height set to 20 when the layout is
// built, and its captions for the upper-case, lower-case and digit pages.
struct KeyPlace {
    float x, y, w;
    const char* upper;
    const char* lower;
    const char* digit;
};

// Labels of the shift key and the double quote are set from their codes.
constexpr KeyPlace kKeyTable[kPaintedKeys] = {
    {71, 150, 18, "Q", "q", "1"},  {90, 150, 18, "W", "w", "2"},  {109, 150, 18, "E", "e", "3"},
    {128, 150, 18, "R", "r", "4"}, {147, 150, 18, "T", "t", "5"}, {166, 150, 18, "Y", "y", "6"},
    {185, 150, 18, "U", "u", "7"}, {204, 150, 18, "I", "i", "8"}, {223, 150, 18, "O", "o", "9"},
    {242, 150, 18, "P", "p", "0"}, {80, 171, 18, "A", "a", "!"},  {99, 171, 18, "S", "s", ""},
    {118, 171, 18, "D", "d", "$"}, {137, 171, 18, "F", "f", "%"}, {156, 171, 18, "G", "g", "&"},
    {175, 171, 18, "H", "h", ";"}, {194, 171, 18, "J", "j", "("}, {213, 171, 18, "K", "k", ")"},
    {232, 171, 18, "L", "l", "?"}, {71, 192, 18, "", "", ""},     {90, 192, 18, "Z", "z", "+"},
    {109, 192, 18, "X", "x", "-"}, {128, 192, 18, "C", "c", "*"}, {147, 192, 18, "V", "v", "/"},
    {166, 192, 18, "B", "b", ","}, {185, 192, 18, "N", "n", ":"}, {204, 192, 18, "M", "m", "."},
    {223, 192, 30, "del", "del", "del"},
    {64, 213, 30, "123", "123", "Abc"},
    {229, 213, 36, " ok ", " ok ", " ok "},
    {180, 213, 48, "cancel", "cancel", "cancel"},
    {95, 213, 84, "   space    ", "   space    ", "   space    "},
};

// The edit line's 6 by 8 box is tested in the same way as the painted keys.
bool key_holds_stylus(const Widget& key) { return stylus_in_box(key.x, key.y, key.w, key.h, 0) == 1; }

// Look 0 paints a colour button in the key grey and any other look a grey button; state 3, which
// inactive keys get, gives a flat colour face or a grey button with a greyed caption.
void paint_key(const Widget& key, float painted_state, const PlatformString& label, float look) {
    if (look == 0) {
        draw_colour_button(key.x, key.y, painted_state, label, kKeyColour);
    } else {
        draw_button(key.x, key.y, painted_state, 0, label);
    }
}

}  // namespace

// Fills compact_keys 0 to 32, which the keyboard loop reads on every frame; each painted key
// starts active and released, with its three captions taken from the table.
void build_compact_keyboard_layout() {
    for (int i = 0; i < kPaintedKeys; ++i) {
        const KeyPlace& place = kKeyTable[i];
        Widget& key = compact_keys(static_cast<float>(i));
        key.x = place.x;
        key.y = place.y;
        key.w = place.w;
        key.h = 20;
        key.active = 1;
        key.state = 0;
        key.caption = make_string_from_text(place.upper);
        key.caption_lower = make_string_from_text(place.lower);
        key.caption_digit = make_string_from_text(place.digit);
    }
    compact_keys(kKeySignQuote).caption_digit = make_char_string(34);
    Widget& shift = compact_keys(kKeyShift);
    shift.caption = make_char_string(127);  // the font's shift arrow
    shift.caption_lower = make_char_string(127);
    shift.caption_digit = make_char_string(127);

    // Index 32 shares the text box's corner at 72, 132 and is hit-tested but never painted,
    // because the paint loop stops at 32.
    Widget& edit_line = compact_keys(kKeyEditLine);
    edit_line.x = 72;
    edit_line.y = 132;
    edit_line.w = 6;
    edit_line.h = 8;
    edit_line.active = 1;
    edit_line.state = 0;
    edit_line.caption = make_string_from_text("LSedit$");
}

// Modes 0 and 1 enable every painted key. Modes 2 to 4 leave digits 0 to 9, del, ok and cancel on;
// mode 4 adds the point key, and mode 3 enables indices 19 to 27 (shift, the Z to M row and del),
// while the letters at 10 to 18 stay off.
void set_compact_keys_for_mode(float mode) {
    if (mode == 0 || mode == 1) {
        for (int i = 0; i < kPaintedKeys; ++i) compact_keys(static_cast<float>(i)).active = 1;
        return;
    }
    if (!(mode >= 2 && mode <= 4)) return;  // other modes (NaN too) keep what the last call set
    for (int i = 0; i <= 9; ++i) compact_keys(static_cast<float>(i)).active = 1;
    for (int i = 10; i <= 25; ++i) compact_keys(static_cast<float>(i)).active = 0;
    // In mode 3 the loop below turns this key back on.
    compact_keys(kKeyPoint).active = mode == 4 ? 1 : 0;
    compact_keys(kKeyDelete).active = 1;
    compact_keys(kKeyDigits).active = 0;
    compact_keys(kKeyOk).active = 1;
    compact_keys(kKeyCancel).active = 1;
    compact_keys(kKeySpace).active = 0;
    if (mode == 3) {
        for (int i = kKeyShift; i <= kKeyDelete; ++i) compact_keys(static_cast<float>(i)).active = 1;
    }
}

PlatformString run_compact_keyboard(const PlatformString& start_text, float maximum_length, float mode, float look) {
    PlatformString edit_text = copy_string(start_text);
    // letter_state: 0 no letters, 1 lower case, 2 upper case; digit_state: 2 digits shown.
    float letter_state = 0;
    float digit_state = 0;
    // Modes 0 and 1 open on the upper-case page; modes 2 and 3 show digits with no letter page. In
    // mode 3, shift then moves letter_state from 0 to 2, so letters are painted under the digits.
    if (mode == 0) {
        set_compact_keys_for_mode(0);
        letter_state = 2;
        digit_state = 1;
    } else if (mode == 1) {
        set_compact_keys_for_mode(1);
        letter_state = 2;
        digit_state = 0;
    } else if (mode == 2 || mode == 3) {
        set_compact_keys_for_mode(mode);
        letter_state = 0;
        digit_state = 2;
    }

    for (;;) {
        // Reset on each pass, so a released key acts only in the frame of its release.
        float key_code = 0;
        // The captured backdrop is drawn first so that each frame starts with none of the previous
        // one.
        draw_image(toolkit_settings.backdrop_sprite, 0, 0);
        poll_stylus();

        draw_gradient_window(59, 119, 270, 237, 0, "", kWindowFill, kWindowBar1, kWindowBar2);
        draw_3d_box(65, 126, 265, 146, kEditFrameLight, kEditFrameDark, kEditFrameFill);
        draw_text_box(edit_text, 72, 132, 30, kEditTextFill);

        // A key with letters and digits both on is painted twice, digits on top.
        for (int i = 0; i < kPaintedKeys; ++i) {
            const Widget& key = compact_keys(static_cast<float>(i));
            // An inactive key is painted in state 3 whatever its own state is.
            float painted_state = key.active == 1 ? key.state : 3;
            if (letter_state == 1) paint_key(key, painted_state, key.caption_lower, look);
            if (letter_state == 2) paint_key(key, painted_state, key.caption, look);
            if (digit_state == 2) paint_key(key, painted_state, key.caption_digit, look);
        }

        show_frame();

        // A press holds every active, released key under the stylus, including the edit line.
        if (stylus.pressed == 1) {
            for (int i = 0; i < kAllKeys; ++i) {
                Widget& key = compact_keys(static_cast<float>(i));
                if (key.state == 0 && key.active == 1 && key_holds_stylus(key)) key.state = 1;
            }
        }
        // A release frees every held key. Only a key still under the stylus reports its code, and
        // when several qualify the highest index wins.
        if (stylus.released == 1) {
            for (int i = 0; i < kAllKeys; ++i) {
                Widget& key = compact_keys(static_cast<float>(i));
                if (key.state == 1 && key.active == 1) {
                    if (key_holds_stylus(key)) key_code = code_of(i);
                    key.state = 0;
                }
            }
        }

        // Frames with no release and taps on the edit line change nothing.
        if (key_code == 0 || key_code == code_of(kKeyEditLine)) continue;
        if (key_code == code_of(kKeyShift)) {
            // From upper case the shift goes to lower case, and from any other state, including 0
            // (no letters), it goes to upper case.
            letter_state = letter_state == 2 ? 1 : 2;
        } else if (key_code == code_of(kKeyDelete)) {
            // An empty text stays empty.
            if (get_string_length(edit_text) > 0) edit_text = left_part(edit_text, get_string_length(edit_text) - 1);
        } else if (key_code == code_of(kKeyDigits)) {
            // A digit state other than 2 (0 or 1) switches the digit page on, and 2 switches it
            // off.
            digit_state = digit_state == 2 ? 1 : 2;
        } else if (key_code == code_of(kKeyOk)) {
            return copy_string(edit_text);
        } else if (key_code == code_of(kKeyCancel)) {
            // Cancel drops every edit and hands back the starting text.
            edit_text = copy_string(start_text);
            return copy_string(edit_text);
        } else if (key_code == code_of(kKeySpace)) {
            // Space has no length test: a text may end with blanks past the limit.
            edit_text = join_string_text(edit_text, " ");
        } else if (get_string_length(edit_text) < maximum_length) {
            // Turns the code back into its key index.
            const Widget& key = compact_keys(key_code - 1);
            // The digit page wins when it is shown; with letter_state 0 and no digit page, nothing
            // is added. Each key adds a single character, so with a limit of 3 and "ab", one key
            // is taken and the rest are ignored.
            if (digit_state == 2) {
                edit_text = join_strings(edit_text, key.caption_digit);
            } else if (letter_state == 1) {
                edit_text = join_strings(edit_text, key.caption_lower);
            } else if (letter_state == 2) {
                edit_text = join_strings(edit_text, key.caption);
            }
        }
    }
}
