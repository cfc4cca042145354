// What the painter sources share: packing a colour from its components, and
// the grey palette and dotted focus outline of the grey and push buttons.
// Internal to the toolkit sources.
#pragma once

#include <cstdint>

#include "toolkit.h"

namespace painter_parts {

// Fixed colours (PackedColour, red in the low byte).
constexpr float kBlack = 0x000000;          // 0, 0, 0
constexpr float kWhite = 0xFFFFFF;          // 255, 255, 255
constexpr float kGreyFace = 0xCCCCCC;       // 204, 204, 204
constexpr float kGreyLight2 = 0xE5E5E5;     // 229, 229, 229
constexpr float kGreyDark1 = 0x999999;      // 153, 153, 153
constexpr float kGreyDark2 = 0xB2B2B2;      // 178, 178, 178
constexpr float kDotted = 0x283C50;         // 80, 60, 40
constexpr float kGreyedCaption = 0x92A1A1;  // 161, 161, 146
constexpr float kGreyedFrame = 0xBAC7C9;    // 201, 199, 186

// The colour from three components, each wrapped into its 8 bits.
inline float colour_from_components(float r, float g, float b) {
    const uint32_t ri = static_cast<uint32_t>(truncate_to_int(r));
    const uint32_t gi = static_cast<uint32_t>(truncate_to_int(g));
    const uint32_t bi = static_cast<uint32_t>(truncate_to_int(b));
    const uint32_t packed = (ri & 0xFFu) | ((gi << 8) & 0xFF00u) | ((bi << 16) & 0xFF0000u);
    return static_cast<float>(packed);
}

// draw_rounded_box leaves the inside untouched for this fill value.
constexpr float kNoFill = 99;

// Every third pixel of the rectangle (x1, y1)..(x2, y2), top and bottom rows
// first, then the left and right columns.
inline void draw_dotted_outline(float x1, float y1, float x2, float y2, float colour) {
    for (float px = x1; px <= x2; px += 3) {
        put_pixel(px, y1, colour);
        put_pixel(px, y2, colour);
        if (px + 3 == px) break;  // far off any screen; the sum no longer moves
    }
    for (float py = y1; py <= y2; py += 3) {
        put_pixel(x1, py, colour);
        put_pixel(x2, py, colour);
        if (py + 3 == py) break;
    }
}

}  // namespace painter_parts
