// Feeds arbitrary bytes to the image loader as a PNG or BMP file, then draws
// whatever it kept, plainly and as a polygon texture: nothing may crash,
// read out of bounds or allocate beyond the dimension cap.
#include <cstddef>
#include <cstdint>

#include "platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr float kSlot = 1;
    load_image_from_memory(data, size, kSlot);
    int w = 0, h = 0;
    if (!image_slot_info(1, w, h)) return 0;
    draw_image(kSlot, -1, -1);
    begin_polygon(kSlot);
    add_polygon_vertex(0, 0, 0, 0, 0xFFFFFF);
    add_polygon_vertex(40, 0, static_cast<float>(w), 0, 0xFFFFFF);
    add_polygon_vertex(40, 40, static_cast<float>(w), static_cast<float>(h), 0xFFFFFF);
    finish_polygon();
    clear_all_image_slots();
    return 0;
}
