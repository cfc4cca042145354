// Reading entries of the media pack with libzip.
#include "media_pack.h"

#include <sys/stat.h>
#include <zip.h>

bool same_name_ignoring_case(const char* a, const std::string& b) {
    size_t i = 0;
    for (; a[i] != '\0'; ++i) {
        if (i >= b.size()) return false;
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return i == b.size();
}

zip* open_pack_file(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return nullptr;
    // Only a regular file: a FIFO or device under the pack's name would block.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    int err = 0;
    return zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
}

zip* open_pack_memory(const void* data, size_t size) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return nullptr;
    }
    zip* pack = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!pack) zip_source_free(source);
    zip_error_fini(&error);
    return pack;
}

void close_pack(zip* pack) {
    if (pack) zip_discard(pack);
}

bool read_pack_entry(zip* pack, const std::string& name, std::vector<unsigned char>& out, size_t cap) {
    out.clear();
    if (!pack || name.empty() || name.back() == '/') return false;

    zip_int64_t count = zip_get_num_entries(pack, 0);
    zip_int64_t found = -1;
    for (zip_int64_t i = 0; i < count; ++i) {
        // Raw bytes, so a name is compared as stored, never re-encoded.
        const char* entry = zip_get_name(pack, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (entry && same_name_ignoring_case(entry, name)) {
            found = i;
            break;
        }
    }
    if (found < 0) return false;

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(pack, static_cast<zip_uint64_t>(found), 0, &st) != 0) return false;
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > cap) return false;

    zip_file_t* file = zip_fopen_index(pack, static_cast<zip_uint64_t>(found), 0);
    if (!file) return false;

    // The declared size is checked against the cap before anything is
    // allocated; the loop reads at most that many bytes, then asks for one
    // more to prove the data really ends there (and to let libzip check the
    // CRC at the end of the entry).
    std::vector<unsigned char> data(static_cast<size_t>(st.size));
    size_t got = 0;
    bool sound = true;
    while (got < data.size()) {
        zip_int64_t n = zip_fread(file, data.data() + got, data.size() - got);
        if (n <= 0) {
            sound = false;
            break;
        }
        got += static_cast<size_t>(n);
    }
    if (sound) {
        unsigned char extra = 0;
        if (zip_fread(file, &extra, 1) != 0) sound = false;
    }
    if (zip_fclose(file) != 0) sound = false;
    if (!sound) return false;
    out.swap(data);
    return true;
}
