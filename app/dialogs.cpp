// The two actions of the main screen that open a modal dialog: typing a
// value on the compact keyboard, and the information box.
#include "app.h"

namespace {

constexpr float kValueMaxLength = 11;
constexpr float kDigitsOnlyMode = 2;
constexpr float kColourButtonLook = 0;

constexpr float kInfoBoxFill = 0x9B9B9B;  // 155, 155, 155
constexpr float kInfoTextColour = 0;      // 0, 0, 0

struct InfoLine {
    float element;
    const char* text;
};

// Element 1 stays empty. The blank lines hold one space, not the empty text.
constexpr InfoLine kInfoLines[] = {
    {0, "Quorvel v.1.0.2"},
    {2, " "},
    {3, "This program help to calculate or find"},
    {4, "the correct value of resistors."},
    {5, " "},
    {6, " "},
    {7, "Quorvel project - see README"},
};

}  // namespace

void enter_value_text() {
    value_text = run_compact_keyboard(make_string_from_text(""), kValueMaxLength, kDigitsOnlyMode, kColourButtonLook);
    value_text_to_bands(copy_string(value_text));
    // Show the value as the bands now encode it, not as typed.
    bands_to_value_text();
}

void show_information_box() {
    info_lines.size_to(8);
    info_buttons.size_to(1);
    for (const InfoLine& line : kInfoLines) info_lines(line.element) = make_string_from_text(line.text);
    info_buttons(0) = make_string_from_text("OK");
    run_message_box(info_lines, info_buttons, make_string_from_text("Information"), 0, kInfoBoxFill, kInfoTextColour);
}
