// Text box, colour button, grey button and gradient window: one call paints
// one element, from its arguments alone, into the frame being built.
#include "painter_parts.h"

namespace {

using namespace painter_parts;

// Fixed colours (PackedColour, red in the low byte).
constexpr float kTextBoxShade = 0xBEBEBE;     // 190, 190, 190
constexpr float kColourButtonFrame = 0x686868;  // 104, 104, 104
constexpr float kHeldLight = 0x00CAFF;        // 255, 202, 0
constexpr float kHeldDark = 0x02B6E7;         // 231, 182, 2
constexpr float kDefaultBar1 = 0xFFCA00;      // 0, 202, 255
constexpr float kDefaultBar2 = 0xE7B602;      // 2, 182, 231

struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb split(float colour) {
    Rgb c;
    split_colour(colour, c.r, c.g, c.b);
    return c;
}

float pack(const Rgb& c) { return colour_from_components(c.r, c.g, c.b); }

// Horizontal lines from `from` to `to`, one per row. Single-precision running
// sums on purpose: a shade from 213 down by 100 ends on 112, and the screens
// were designed with that look.
void shade_rows(float left, float right, float first_row, int rows, const Rgb& from, const Rgb& to, float factor) {
    const Rgb step{(to.r - from.r) * factor, (to.g - from.g) * factor, (to.b - from.b) * factor};
    Rgb run = from;
    for (int k = 0; k < rows; ++k) {
        const float row = first_row + static_cast<float>(k);
        stroke_line(left, row, right, row, pack(run));
        run.r += step.r;
        run.g += step.g;
        run.b += step.b;
    }
}

void draw_grey_boxes(float x, float y, float x2, float y2, bool held) {
    if (held) {
        draw_3d_box(x + 1, y + 1, x2 - 1, y2 - 1, kHeldLight, kHeldDark, kGreyFace);
        draw_3d_box(x + 2, y + 2, x2 - 2, y2 - 2, kHeldLight, kHeldDark, kGreyFace);
    } else {
        draw_3d_box(x + 1, y + 1, x2 - 1, y2 - 1, kWhite, kGreyDark1, kGreyFace);
        draw_3d_box(x + 2, y + 2, x2 - 2, y2 - 2, kGreyLight2, kGreyDark2, kGreyFace);
    }
    draw_3d_box(x + 3, y + 3, x2 - 3, y2 - 3, kGreyFace, kGreyFace, kGreyFace);
}

}  // namespace

void draw_text_box(const PlatformString& text, float x, float y, float width, float fill) {
    // Dark top-left, light bottom-right: a sunken field.
    draw_3d_box(x, y - 1, x + 6 * width + 6, y + 10, kBlack, kTextBoxShade, fill);
    draw_text(text, x + 3, y + 2, 6, 8, 0, 0, 0, 0, kBlack);
}

void draw_colour_button(float x, float y, float state, const PlatformString& caption, float colour) {
    const Rgb face = split(colour);
    // Components of 100 or more darken by 100; darker ones stay as they are.
    const Rgb dark{face.r >= 100 ? face.r - 100 : face.r, face.g >= 100 ? face.g - 100 : face.g,
                   face.b >= 100 ? face.b - 100 : face.b};
    const float caption_colour = (face.r >= 130 || face.g >= 130 || face.b >= 130) ? kBlack : kWhite;

    float frame = 0, caption_x = 0, caption_y = 0;
    Rgb top, bottom;
    if (state == 0) {
        frame = kColourButtonFrame;
        top = face;
        bottom = dark;
        caption_x = x + 5;
        caption_y = y + 6;
    } else if (state == 1) {
        frame = kBlack;
        top = dark;
        bottom = face;
        caption_x = x + 6;
        caption_y = y + 7;
    } else if (state == 3) {
        frame = kBlack;
        top = face;
        bottom = face;
        caption_x = x + 6;
        caption_y = y + 7;
    } else {
        return;
    }

    const float length = get_string_length(caption);
    fill_rectangle(x, y, 12 + 6 * length, 20, frame);
    shade_rows(x + 1, x + 10 + 6 * length, y + 1, 18, top, bottom, 1.0f / 17.0f);
    draw_text(caption, caption_x, caption_y, 6, 8, 0, 0, 0, 0, caption_colour);
}

void draw_button(float x, float y, float state, float vertical, const PlatformString& caption) {
    const float length = get_string_length(caption);
    float x2, y2;
    if (vertical == 0) {
        x2 = x + 10 + 6 * length;
        y2 = y + 18;
    } else {
        x2 = x + 16;
        y2 = y + 10 + 8 * length;
    }

    if (state == 0) {
        draw_grey_boxes(x, y, x2, y2, false);
        // Drawn last, the frame's inner corner pixels round off the boxes.
        draw_rounded_box(x, y, x2, y2, kBlack, kBlack, kNoFill);
        draw_text(caption, x + 5, y + 6, 6, 8, 0, 0, 0, vertical, kBlack);
    } else if (state == 1) {
        draw_rounded_box(x, y, x2, y2, kBlack, kBlack, 1);
        draw_grey_boxes(x, y, x2, y2, true);
        draw_dotted_outline(x + 2, y + 2, x2 - 2, y2 - 2, kDotted);
        draw_text(caption, x + 6, y + 7, 6, 8, 0, 0, 0, vertical, kBlack);
    } else if (state == 2) {
        draw_rounded_box(x, y, x2, y2, kBlack, kBlack, 1);
        draw_grey_boxes(x, y, x2, y2, false);
        draw_text(caption, x + 5, y + 6, 6, 8, 0, 0, 0, vertical, kBlack);
    } else if (state == 3) {
        draw_grey_boxes(x, y, x2, y2, false);
        draw_text(caption, x + 5, y + 6, 6, 8, 0, 0, 0, vertical, kGreyedCaption);
    } else if (state == 4) {
        draw_rounded_box(x, y, x2, y2, kGreyedFrame, kGreyedFrame, 1);
        draw_grey_boxes(x, y, x2, y2, false);
        draw_dotted_outline(x + 2, y + 2, x2 - 2, y2 - 2, kDotted);
        draw_text(caption, x + 5, y + 6, 6, 8, 0, 0, 0, vertical, kGreyedCaption);
    } else {
        // Any other state is an image face: the slot numbered by the state.
        draw_rounded_box(x, y, x2, y2, kBlack, kBlack, 1);
        draw_grey_boxes(x, y, x2, y2, false);
        const int slot = truncate_to_int(state);
        // A number naming no slot of the store gets the plain face.
        if (slot >= 0 && slot < kImageSlots) draw_image(static_cast<float>(slot), x + 3, y + 3);
    }
}

void draw_button_portrait(float x, float y, float state, const PlatformString& caption) {
    draw_button(319 - y, x, state, 90, caption);
}

void draw_gradient_window(float x1, float y1, float x2, float y2, float orientation, const PlatformString& title,
                          float fill, float bar1, float bar2) {
    // 0 asks for the default, so black can not be a bar colour.
    if (bar1 == 0) bar1 = kDefaultBar1;
    if (bar2 == 0) bar2 = kDefaultBar2;

    fill_rectangle(x1, y1, x2 - x1, y2 - y1, fill);
    draw_rect_outline(x1, y1, x2, y2, kBlack);
    draw_3d_box(x1 + 1, y1 + 1, x2 - 1, y2 - 1, bar1, bar2, fill);
    draw_3d_box(x1 + 2, y1 + 2, x2 - 2, y2 - 2, bar1, bar2, fill);

    if (test_string_differs_text(title, "") != 0) {
        if (orientation == 0) {
            shade_rows(x1 + 1, x2 - 1, y1 + 1, 13, split(bar1), split(bar2), 1.0f / 12.0f);
            draw_rect_outline(x1 + 3, y1 + 13, x2 - 3, y2 - 3, kBlack);
        } else {
            // A bar down the right side, read with the screen turned.
            for (int k = 3; k <= 12; ++k) {
                const float bar_x = x2 - static_cast<float>(k);
                stroke_line(bar_x, y1 + 1, bar_x, y2 - 1, bar1);
            }
            draw_rect_outline(x1 + 3, y1 + 3, x2 - 13, y2 - 3, kBlack);
        }
    } else {
        draw_rect_outline(x1 + 3, y1 + 3, x2 - 3, y2 - 3, kBlack);
    }

    if (orientation == 0)
        draw_text(title, x1 + 3, y1 + 4, 6, 8, 0, 0, 0, 0, kWhite);
    else
        draw_text(title, x2 - 10, y1 + 4, 6, 8, 1, 0, 0, orientation, kWhite);
}

void draw_gradient_window_portrait(float x1, float y1, float x2, float y2, const PlatformString& title, float fill,
                                   float bar1, float bar2) {
    draw_gradient_window(319 - y2, x1, 319 - y1, x2, 90, title, fill, bar1, bar2);
}
