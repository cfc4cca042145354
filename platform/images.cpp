// Numbered image slots: loading PNG and BMP files, drawing, and capturing
// the back buffer.
//
// Slots 0..65535 are held sparsely: only filled slots take memory. A file
// that is missing, truncated, corrupt, hostile or too large for the memory
// left leaves its slot empty. The decoders refuse any image wider or taller
// than kMaxImageSide before they allocate, and PNG goes through libpng's
// simplified API from memory, so libpng's error longjmps stay inside libpng
// and never cross our frames.
#include <png.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

#include "backend.h"
#include "platform.h"

namespace {

constexpr int kMaxImageSide = 4096;
// Image files larger than this are refused unread.
constexpr size_t kMaxImageFileBytes = 64u << 20;

// The colour key of images without alpha: R 0xFF, G 0x00, B 0x80
// (PackedColour 0x8000FF).
constexpr uint8_t kKeyRed = 0xFF, kKeyGreen = 0x00, kKeyBlue = 0x80;
// PNG pixels this transparent or more are not drawn.
constexpr uint8_t kMaxTransparentAlpha = 4;

std::unordered_map<int, std::unique_ptr<SlotImage>> g_slots;

bool valid_slot(int slot) { return slot >= 0 && slot < kImageSlots; }

uint16_t rgb_to_565(uint8_t r, uint8_t g, uint8_t b) {
    return packed_to_rgb565(static_cast<uint32_t>(r | (g << 8) | (b << 16)));
}

std::unique_ptr<SlotImage> new_image(int w, int h) {
    auto img = std::make_unique<SlotImage>();
    img->width = w;
    img->height = h;
    img->pixels.assign(static_cast<size_t>(w) * h, 0);
    img->opaque.assign(static_cast<size_t>(w) * h, 0);
    return img;
}

void note_opacity(SlotImage& img) {
    img.fully_opaque = std::all_of(img.opaque.begin(), img.opaque.end(), [](uint8_t o) { return o != 0; });
}

// ---------------------------------------------------------------------------
// PNG
// ---------------------------------------------------------------------------

bool is_png(const std::vector<unsigned char>& d) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return d.size() >= 8 && std::memcmp(d.data(), sig, 8) == 0;
}

std::unique_ptr<SlotImage> decode_png(const std::vector<unsigned char>& data) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) {
        png_image_free(&png);
        return nullptr;
    }
    if (png.width < 1 || png.height < 1 || png.width > kMaxImageSide || png.height > kMaxImageSide) {
        png_image_free(&png);
        return nullptr;
    }
    const bool has_alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_RGBA;
    const int w = static_cast<int>(png.width), h = static_cast<int>(png.height);
    std::vector<uint8_t> rgba;
    try {
        rgba.resize(static_cast<size_t>(w) * h * 4);
    } catch (const std::bad_alloc&) {
        png_image_free(&png);
        throw;
    }
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return nullptr;
    }
    auto img = new_image(w, h);
    for (size_t i = 0; i < img->pixels.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        bool transparent = has_alpha ? p[3] <= kMaxTransparentAlpha
                                     : (p[0] == kKeyRed && p[1] == kKeyGreen && p[2] == kKeyBlue);
        img->pixels[i] = rgb_to_565(p[0], p[1], p[2]);
        img->opaque[i] = transparent ? 0 : 1;
    }
    return img;
}

// ---------------------------------------------------------------------------
// BMP: uncompressed 1, 4, 8, 16, 24 and 32 bits, and bit-field 16/32 bits
// ---------------------------------------------------------------------------

uint32_t le16(const std::vector<unsigned char>& d, size_t at) {
    return static_cast<uint32_t>(d[at] | (d[at + 1] << 8));
}
uint32_t le32(const std::vector<unsigned char>& d, size_t at) {
    return static_cast<uint32_t>(d[at]) | (static_cast<uint32_t>(d[at + 1]) << 8) |
           (static_cast<uint32_t>(d[at + 2]) << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

// Scales the masked bits of v to 0..255.
uint8_t masked_channel(uint32_t v, uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    uint32_t bits_mask = mask >> shift;
    uint32_t value = (v & mask) >> shift;
    // Keep the top 8 bits of a wide field; stretch a narrow one.
    int bits = 0;
    while (bits < 32 && ((bits_mask >> bits) & 1u)) ++bits;
    if (bits >= 8) return static_cast<uint8_t>(value >> (bits - 8));
    uint64_t full = (1ull << bits) - 1;
    return static_cast<uint8_t>((value * 255ull + full / 2) / full);
}

std::unique_ptr<SlotImage> decode_bmp(const std::vector<unsigned char>& d) {
    if (d.size() < 26 || d[0] != 'B' || d[1] != 'M') return nullptr;
    const uint32_t pixel_offset = le32(d, 10);
    const uint32_t header_size = le32(d, 14);
    if (header_size < 12 || 14ull + header_size > d.size()) return nullptr;

    long long width, height;
    uint32_t bpp, compression = 0, colours_used = 0;
    size_t palette_entry = 4;
    if (header_size == 12) {  // the old core header
        width = static_cast<int16_t>(le16(d, 18));
        height = static_cast<int16_t>(le16(d, 20));
        bpp = le16(d, 24);
        palette_entry = 3;
    } else {
        if (header_size < 40) return nullptr;
        width = static_cast<int32_t>(le32(d, 18));
        height = static_cast<int32_t>(le32(d, 22));
        bpp = le16(d, 28);
        compression = le32(d, 30);
        colours_used = le32(d, 46);
    }
    const bool top_down = height < 0;
    if (top_down) height = -height;
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) return nullptr;

    uint32_t mask_r = 0, mask_g = 0, mask_b = 0;
    if (compression == 3) {  // bit fields
        if (bpp != 16 && bpp != 32) return nullptr;
        // The masks follow a 40-byte header, or sit inside a larger one.
        if (14ull + 40 + 12 > d.size()) return nullptr;
        mask_r = le32(d, 54);
        mask_g = le32(d, 58);
        mask_b = le32(d, 62);
    } else if (compression != 0) {
        return nullptr;  // run-length and embedded formats are not supported
    } else if (bpp == 16) {
        mask_r = 0x7C00;
        mask_g = 0x03E0;
        mask_b = 0x001F;
    } else if (bpp == 32) {
        mask_r = 0x00FF0000;
        mask_g = 0x0000FF00;
        mask_b = 0x000000FF;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return nullptr;

    // Palette for indexed images.
    std::vector<uint8_t> palette;  // r, g, b triples
    if (bpp <= 8) {
        size_t count = colours_used ? colours_used : (1u << bpp);
        count = std::min<size_t>(count, 1u << bpp);
        size_t start = 14 + header_size;
        if (start + count * palette_entry > d.size()) return nullptr;
        palette.assign(256 * 3, 0);  // indices past the palette draw black
        for (size_t i = 0; i < count; ++i) {
            const unsigned char* e = &d[start + i * palette_entry];
            palette[i * 3] = e[2];
            palette[i * 3 + 1] = e[1];
            palette[i * 3 + 2] = e[0];
        }
    }

    const unsigned long long stride = ((static_cast<unsigned long long>(width) * bpp + 31) / 32) * 4;
    if (pixel_offset > d.size() || stride * height > d.size() - pixel_offset) return nullptr;

    auto img = new_image(static_cast<int>(width), static_cast<int>(height));
    for (long long row = 0; row < height; ++row) {
        const long long file_row = top_down ? row : height - 1 - row;
        const unsigned char* src = &d[pixel_offset + static_cast<size_t>(file_row * stride)];
        for (long long col = 0; col < width; ++col) {
            uint8_t r, g, b;
            if (bpp <= 8) {
                long long bit = col * bpp;
                unsigned byte = src[bit / 8];
                unsigned index = (byte >> (8 - bpp - (bit % 8))) & ((1u << bpp) - 1);
                r = palette[index * 3];
                g = palette[index * 3 + 1];
                b = palette[index * 3 + 2];
            } else if (bpp == 24) {
                b = src[col * 3];
                g = src[col * 3 + 1];
                r = src[col * 3 + 2];
            } else {
                uint32_t v = bpp == 16 ? static_cast<uint32_t>(src[col * 2] | (src[col * 2 + 1] << 8))
                                       : static_cast<uint32_t>(src[col * 4]) |
                                             (static_cast<uint32_t>(src[col * 4 + 1]) << 8) |
                                             (static_cast<uint32_t>(src[col * 4 + 2]) << 16) |
                                             (static_cast<uint32_t>(src[col * 4 + 3]) << 24);
                r = masked_channel(v, mask_r);
                g = masked_channel(v, mask_g);
                b = masked_channel(v, mask_b);
            }
            size_t at = static_cast<size_t>(row * width + col);
            img->pixels[at] = rgb_to_565(r, g, b);
            img->opaque[at] = (r == kKeyRed && g == kKeyGreen && b == kKeyBlue) ? 0 : 1;
        }
    }
    return img;
}

// Bytes that decode as neither PNG nor BMP leave the slot as it is.
void decode_into_slot(int slot, const std::vector<unsigned char>& bytes) {
    std::unique_ptr<SlotImage> img = is_png(bytes) ? decode_png(bytes) : decode_bmp(bytes);
    if (!img) return;
    note_opacity(*img);
    g_slots[slot] = std::move(img);
}

// Empties the slot and runs `load`. A picture too large for the memory left
// is one that cannot be loaded: its buffers are given back on the way out
// and the slot stays empty.
template <class Load>
void load_into_empty_slot(int slot, Load load) {
    g_slots.erase(slot);
    try {
        load();
    } catch (const std::bad_alloc&) {
        g_slots.erase(slot);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Core internals
// ---------------------------------------------------------------------------

const SlotImage* find_slot_image(int slot) {
    auto it = g_slots.find(slot);
    return it == g_slots.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------------------
// Public operations
// ---------------------------------------------------------------------------

void load_image_from_memory(const unsigned char* data, size_t size, float slot) {
    int s = truncate_to_int(slot);
    if (!valid_slot(s)) return;
    load_into_empty_slot(s, [&] { decode_into_slot(s, std::vector<unsigned char>(data, data + size)); });
}

void load_image_file(const PlatformString& path, float slot) {
    int s = truncate_to_int(slot);
    if (!valid_slot(s)) return;
    load_into_empty_slot(s, [&] {
        std::vector<unsigned char> bytes;
        if (read_file_by_rules(path.bytes, bytes, kMaxImageFileBytes)) decode_into_slot(s, bytes);
    });
}

void draw_image(float slot, float x, float y) {
    const SlotImage* img = find_slot_image(truncate_to_int(slot));
    if (!img) return;
    const long long ox = truncate_to_int(x), oy = truncate_to_int(y);
    const long long col0 = std::max<long long>(0, -ox);
    const long long col1 = std::min<long long>(img->width, kScreenWidth - ox);  // exclusive
    const long long row0 = std::max<long long>(0, -oy);
    const long long row1 = std::min<long long>(img->height, kScreenHeight - oy);
    if (col0 >= col1 || row0 >= row1) return;
    uint16_t* screen = back_buffer();
    for (long long r = row0; r < row1; ++r) {
        const size_t src_at = static_cast<size_t>(r * img->width + col0);
        uint16_t* dst = screen + (oy + r) * kScreenWidth + ox + col0;
        const int n = static_cast<int>(col1 - col0);
        if (img->fully_opaque) {
            blend_row(dst, &img->pixels[src_at], n);
            continue;
        }
        // Copy runs of drawn pixels between the transparent ones.
        const uint8_t* mask = &img->opaque[src_at];
        int i = 0;
        while (i < n) {
            while (i < n && !mask[i]) ++i;
            int start = i;
            while (i < n && mask[i]) ++i;
            if (i > start) blend_row(dst + start, &img->pixels[src_at + start], i - start);
        }
    }
}

void capture_screen_area(float slot, float x, float y, float w, float h) {
    const int s = truncate_to_int(slot);
    if (!valid_slot(s)) return;
    const long long ox = truncate_to_int(x), oy = truncate_to_int(y);
    const long long iw = truncate_to_int(w), ih = truncate_to_int(h);
    // Nothing to copy, or more than any image may hold: the slot is left empty.
    if (iw < 1 || ih < 1 || iw > kMaxImageSide || ih > kMaxImageSide) {
        g_slots.erase(s);
        return;
    }
    const long long col0 = std::max<long long>(0, -ox);
    const long long col1 = std::min<long long>(iw, kScreenWidth - ox);
    const long long row0 = std::max<long long>(0, -oy);
    const long long row1 = std::min<long long>(ih, kScreenHeight - oy);
    const bool all_on_screen = col0 == 0 && col1 == iw && row0 == 0 && row1 == ih;

    // The backdrop is captured every frame: reuse the slot's storage when the
    // size is unchanged.
    auto& held = g_slots[s];
    if (!held || held->width != iw || held->height != ih) {
        held = new_image(static_cast<int>(iw), static_cast<int>(ih));
    } else if (!all_on_screen) {
        std::fill(held->opaque.begin(), held->opaque.end(), 0);
    }
    SlotImage& img = *held;
    const uint16_t* screen = back_buffer();
    for (long long r = row0; r < row1 && col0 < col1; ++r) {
        const size_t at = static_cast<size_t>(r * iw + col0);
        std::memcpy(&img.pixels[at], screen + (oy + r) * kScreenWidth + ox + col0,
                    static_cast<size_t>(col1 - col0) * sizeof(uint16_t));
        std::memset(&img.opaque[at], 1, static_cast<size_t>(col1 - col0));
    }
    img.fully_opaque = all_on_screen;
}

bool image_slot_info(int slot, int& width, int& height) {
    const SlotImage* img = find_slot_image(slot);
    if (!img) return false;
    width = img->width;
    height = img->height;
    return true;
}

bool image_slot_pixel(int slot, int x, int y, uint16_t& colour) {
    const SlotImage* img = find_slot_image(slot);
    if (!img || x < 0 || y < 0 || x >= img->width || y >= img->height) return false;
    size_t at = static_cast<size_t>(y) * img->width + x;
    if (!img->opaque[at]) return false;
    colour = img->pixels[at];
    return true;
}

void clear_all_image_slots() { g_slots.clear(); }
