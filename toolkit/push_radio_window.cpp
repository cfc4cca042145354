// Push button, radio button and plain titled window: painters in the manner
// of the grey button and the gradient window, sharing their colours.
#include "painter_parts.h"

namespace {

using namespace painter_parts;

// Fixed colours (PackedColour, red in the low byte).
constexpr float kPushEdge = 0x969696;       // 150, 150, 150
constexpr float kPushFace = 0xC8C8C8;       // 200, 200, 200
constexpr float kRadioGreyed = 0x848484;    // 132, 132, 132
constexpr float kTitleBlue = 0xFF0000;      // 0, 0, 255

// The three nested boxes, each with its own light and dark edge.
void draw_push_boxes(float x, float y, float x2, float y2, const float light[3], const float dark[3], float face) {
    // Each box is inset one pixel more than the last and fills its inside, so each smaller box
    // paints over the middle of the one before. Only the innermost face stays, and the outer pixel
    // ring is left for the caller's frame.
    for (int k = 0; k < 3; ++k) {
        const float inset = static_cast<float>(k + 1);
        draw_3d_box(x + inset, y + inset, x2 - inset, y2 - inset, light[k], dark[k], face);
    }
}

}  // namespace

void draw_push_button(float x, float y, float state, const PlatformString& caption) {
    const float length = get_string_length(caption);
    // The width grows by 6 pixels per caption character plus 10, so a 4-character caption gives x2
    // = x + 34; every button is 18 pixels tall.
    const float x2 = x + 10 + 6 * length;
    const float y2 = y + 18;

    // Any state other than 0 to 4 draws nothing.
    if (state == 0 || state == 2) {
        // State 2 differs only in its slightly lighter face.
        const float light[3] = {kWhite, kWhite, kWhite};
        const float dark[3] = {kPushEdge, kPushEdge, kPushEdge};
        draw_push_boxes(x, y, x2, y2, light, dark, state == 0 ? kPushFace : kGreyFace);
        // The frame comes after the boxes because they fill their insides; with kNoFill it only
        // adds the outer edge and corners.
        draw_rounded_box(x, y, x2, y2, kBlack, kBlack, kNoFill);
        draw_text(caption, x + 5, y + 6, 6, 8, 0, 0, 0, 0, kBlack);
    } else if (state == 1) {
        // Light and dark edges swap places here, and the caption below moves one pixel right and
        // down.
        const float light[3] = {kPushEdge, kPushEdge, kPushEdge};
        const float dark[3] = {kWhite, kWhite, kWhite};
        draw_push_boxes(x, y, x2, y2, light, dark, kPushFace);
        draw_dotted_outline(x + 2, y + 2, x2 - 2, y2 - 2, kBlack);
        draw_rounded_box(x, y, x2, y2, kBlack, kBlack, kNoFill);
        draw_text(caption, x + 6, y + 7, 6, 8, 0, 0, 0, 0, kBlack);
    } else if (state == 3) {
        const float light[3] = {kWhite, kGreyLight2, kGreyFace};
        const float dark[3] = {kPushEdge, kPushEdge, kPushEdge};
        draw_push_boxes(x, y, x2, y2, light, dark, kGreyFace);
        draw_rounded_box(x, y, x2, y2, kGreyedFrame, kGreyedFrame, kNoFill);
        draw_text(caption, x + 5, y + 6, 6, 8, 0, 0, 0, 0, kGreyedCaption);
    } else if (state == 4) {
        const float light[3] = {kWhite, kGreyLight2, kGreyFace};
        // Unlike state 3, the dark edges also fade towards the face, and the dotted outline is
        // drawn last.
        const float dark[3] = {kGreyDark1, kGreyDark2, kGreyFace};
        draw_push_boxes(x, y, x2, y2, light, dark, kGreyFace);
        draw_rounded_box(x, y, x2, y2, kGreyedFrame, kGreyedFrame, kNoFill);
        draw_dotted_outline(x + 2, y + 2, x2 - 2, y2 - 2, kDotted);
        draw_text(caption, x + 5, y + 6, 6, 8, 0, 0, 0, 0, kGreyedCaption);
    }
}

void draw_radio_button(float x, float y, float state, const PlatformString& label) {
    float ring;
    // States 0 and 1 ring in black, 2 and 3 in grey; any other state returns before drawing.
    if (state == 0 || state == 1)
        ring = kBlack;
    else if (state == 2 || state == 3)
        ring = kRadioGreyed;
    else
        return;

    // Centred at (x + 5, y + 3) with radius 5, the circle reaches two rows above y. The white fill
    // goes first so the ring stays on top.
    fill_ellipse(x + 5, y + 3, 5, 5, kWhite);
    draw_ellipse_outline(x + 5, y + 3, 5, 5, ring);
    if (state == 1 || state == 3) fill_ellipse(x + 5, y + 3, 3, 3, ring);
    draw_text(label, x + 12, y, 6, 8, 0, 0, 0, 0, ring);
}

void draw_titled_window(float x1, float y1, float x2, float y2, const PlatformString& title, float fill) {
    fill_rectangle(x1, y1, x2 - x1, y2 - y1, fill);
    draw_rect_outline(x1, y1, x2, y2, kBlack);
    // Both bevels fill again with the window fill, each repainting the inside up to its own inset.
    draw_3d_box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, kWhite, kBlack, fill);
    draw_3d_box(x1 + 2, y1 + 2, x2 - 2, y2 - 2, kWhite, kBlack, fill);

    if (test_string_differs_text(title, "") != 0) {
        // Rows y1 + 3 to y1 + 12 become a white band, and the inner outline starts below it at y1
        // + 13.
        for (int k = 3; k <= 12; ++k) {
            const float row = y1 + static_cast<float>(k);
            stroke_line(x1 + 1, row, x2 - 3, row, kWhite);
        }
        draw_rect_outline(x1 + 3, y1 + 13, x2 - 3, y2 - 3, kBlack);
    } else {
        draw_rect_outline(x1 + 3, y1 + 3, x2 - 3, y2 - 3, kBlack);
    }

    // The title is drawn in either branch, after the band, so it sits on top of it.
    draw_text(title, x1 + 3, y1 + 3, 6, 8, 1, 0, 0, 0, kTitleBlue);
}
