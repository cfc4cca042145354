// One-line text entry from typed keys, over the saved screen backdrop.
#include "toolkit.h"

namespace {

constexpr float kCodeBackspace = 8;
constexpr float kCodeEnter = 10;
constexpr float kCodeRestore = 207;  // puts the initial text back
constexpr float kKeyPauseMs = 300;  // debounces the keys; no frame is shown meanwhile

constexpr float kFieldFill = 0x64FAFA;  // R 250, G 250, B 100

// Mode 1 takes digits only, mode 2 takes space and letters, and any other mode adds digits and
// punctuation.
const char* accepted_characters(float mode) {
    if (mode == 1) return "0123456789";
    if (mode == 2) return " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,.-+_'!()=$/%[]";
}

}  // namespace

PlatformString edit_text_from_keyboard(const PlatformString& initial, float x, float y, float maximum_length,
                                       float mode) {
    PlatformString text = copy_string(initial);
    const PlatformString accepted = make_string_from_text(accepted_characters(mode));
    float editing = 1;

    // Each pass redraws the backdrop that save_screen_backdrop captured, handles at most one typed
    // key, then draws the field over it and shows the frame; only Enter ends the loop.
    while (editing == 1) {
        draw_image(toolkit_settings.backdrop_sprite, 0, 0);

        const PlatformString key = read_typed_key();
        if (get_string_length(key) != 0) {
            const float c = get_first_char_code(key);
            if (c == kCodeBackspace) {
                const float length = get_string_length(text);
                // Backspace on an empty text does nothing.
                if (length > 0) text = extract_substring(text, 0, length - 1);
            } else if (c == kCodeEnter) {
                editing = 0;
            } else if (c < 32 || c > 126) {
                if (c == kCodeRestore) text = copy_string(initial);
            } else if (get_string_length(text) < maximum_length &&
                       find_substring(accepted, make_char_string(c), 0) >= 0) {
                // A typed character is added only while the text is shorter than maximum_length
                // and the character is in the accepted set.
                append_text_to_string(text, make_char_string(c));
            }
            // The pause follows every key, Enter included.
            wait_milliseconds(kKeyPauseMs);
        }

        draw_text_box(text, x, y, maximum_length, kFieldFill);
        show_frame();
    }
    return copy_string(text);
}
