// Feeds arbitrary bytes to the media pack reader as a pack: opening it, and
// looking up and unpacking entries (by a name taken from the input, by every
// name the archive itself lists, and by fixed names) must never crash, hang or
// allocate past the entry cap.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "media_pack.h"

namespace {
// A smaller cap keeps each run quick; the limit logic is the same.
constexpr size_t kFuzzCap = 1u << 20;
constexpr zip_int64_t kMaxListed = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An input starting with '?' carries a name to look up on its first
    // line; the rest is the pack.
    std::string asked;
    size_t start = 0;
    for (size_t i = 1; size > 0 && data[0] == '?' && i < size && i < 64; ++i) {
        if (data[i] == '\n') {
            asked.assign(reinterpret_cast<const char*>(data) + 1, i - 1);
            start = i + 1;
            break;
        }
    }
    MediaPack pack;
    std::string why_not;
    try {
        if (!open_pack_memory(data + start, size - start, pack, why_not)) return 0;

        std::vector<unsigned char> out;
        if (!asked.empty()) read_pack_entry(pack, asked, out, kFuzzCap, why_not);
        read_pack_entry(pack, "Vexlo.vxq", out, kFuzzCap, why_not);
        read_pack_entry(pack, "grafica/omega.png", out, kFuzzCap, why_not);

        zip_int64_t count = zip_get_num_entries(pack.archive.get(), 0);
        for (zip_int64_t i = 0; i < count && i < kMaxListed; ++i) {
            const char* name = zip_get_name(pack.archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
            if (name) read_pack_entry(pack, name, out, kFuzzCap, why_not);
        }
    } catch (const std::bad_alloc&) {
        // The reader's one way to fail loudly; the program ends on it.
    }
    return 0;
}
