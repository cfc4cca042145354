// Reading entries of the media pack with libzip.
#include "media_pack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

long g_directory_reads = 0;

std::string zip_reason(zip_error_t* error) {
    switch (zip_error_code_zip(error)) {
        case ZIP_ER_NOZIP: return "not a ZIP archive";
        case ZIP_ER_INCONS: return "damaged ZIP archive";
        default: return zip_error_strerror(error);
    }
}

std::string zip_reason(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_reason(&error);
    zip_error_fini(&error);
    return text;
}

std::string size_text(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Reads the directory of the archive in `source` (nullptr when making the
// source failed) and indexes its entry names. Finishes `error` either way.
bool open_from_source(zip_source_t* source, zip_error_t& error, MediaPack& pack, std::string& why_not) {
    zip* archive = nullptr;
    if (source) {
        ++g_directory_reads;
        archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!archive) zip_source_free(source);
    }
    const int code = zip_error_code_zip(&error);
    if (!archive) why_not = zip_reason(&error);
    zip_error_fini(&error);
    if (!archive) {
        if (code == ZIP_ER_MEMORY) throw std::bad_alloc();
        return false;
    }
    pack.archive.reset(archive);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    pack.index.reserve(static_cast<size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        // Raw bytes, so a name is compared as stored, never re-encoded; the
        // text stays with the archive while it is open and unchanged.
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (name) pack.index.emplace(name, static_cast<uint64_t>(i));
    }
    return true;
}

}  // namespace

size_t CaseBlindHash::operator()(std::string_view name) const {
    // FNV-1a over the lower-cased bytes.
    uint64_t h = 14695981039346656037ull;
    for (char c : name) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
        h = (h ^ b) * 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

bool CaseBlindEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

void ZipCloser::operator()(zip* archive) const {
    if (archive) zip_discard(archive);
}

long pack_directory_reads() { return g_directory_reads; }

std::string system_error_text(int err) {
    std::string text = std::strerror(err);
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool same_name_ignoring_case(const char* a, const std::string& b) { return CaseBlindEqual{}(a, b); }

bool open_pack_file(const std::string& path, MediaPack& pack, std::string& why_not) {
    pack = MediaPack{};
    if (path.empty() || path.find('\0') != std::string::npos) {
        why_not = system_error_text(ENOENT);
        return false;
    }
    // Non-blocking, so a FIFO under the pack's name opens at once instead of
    // waiting for a writer; its type is then checked on the very file opened.
    // Close-on-exec, as the pack stays open while the menu launcher runs.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why_not = system_error_text(errno);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why_not = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        close(fd);
        return false;
    }
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        why_not = system_error_text(errno);
        close(fd);
        return false;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The source owns the file from here on; -1 reads it to its end.
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
    if (!source) std::fclose(file);
    return open_from_source(source, error, pack, why_not);
}

bool open_pack_memory(const void* data, size_t size, MediaPack& pack, std::string& why_not) {
    pack = MediaPack{};
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    return open_from_source(source, error, pack, why_not);
}

bool read_pack_entry(const MediaPack& pack, const std::string& name, std::vector<unsigned char>& out,
                     size_t cap, std::string& why_not) {
    out.clear();
    zip* archive = pack.archive.get();
    if (!archive) {
        why_not = "not open";
        return false;
    }
    const auto found = name.empty() || name.back() == '/' ? pack.index.end() : pack.index.find(name);
    if (found == pack.index.end()) {
        why_not = "no such entry";
        return false;
    }
    const zip_uint64_t at = found->second;

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, at, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        why_not = "damaged entry: " + zip_reason(zip_get_error(archive));
        return false;
    }
    if (st.size > cap) {
        why_not = "entry larger than " + size_text(cap);
        return false;
    }
    // The declared size is checked against the cap before anything is
    // allocated, and allocated before the entry is opened, so running out of
    // memory leaves nothing open behind.
    std::vector<unsigned char> data(static_cast<size_t>(st.size));

    zip_file_t* file = zip_fopen_index(archive, at, 0);
    if (!file) {
        if (zip_error_code_zip(zip_get_error(archive)) == ZIP_ER_MEMORY) throw std::bad_alloc();
        why_not = "cannot unpack entry: " + zip_reason(zip_get_error(archive));
        return false;
    }
    // Reads at most the declared size, then asks for one more byte to prove
    // the data really ends there (and to let libzip check the CRC at the end
    // of the entry).
    size_t got = 0;
    int failure = ZIP_ER_OK;
    std::string problem;
    while (got < data.size()) {
        const zip_int64_t n = zip_fread(file, data.data() + got, data.size() - got);
        if (n < 0) failure = zip_error_code_zip(zip_file_get_error(file));
        if (n <= 0) {
            problem = n < 0 ? zip_reason(zip_file_get_error(file)) : "shorter than its declared size";
            break;
        }
        got += static_cast<size_t>(n);
    }
    if (problem.empty()) {
        unsigned char extra = 0;
        const zip_int64_t n = zip_fread(file, &extra, 1);
        if (n < 0) failure = zip_error_code_zip(zip_file_get_error(file));
        if (n != 0) problem = n < 0 ? zip_reason(zip_file_get_error(file)) : "longer than its declared size";
    }
    const int closed = zip_fclose(file);
    if (problem.empty() && closed != 0) {
        failure = closed;
        problem = zip_reason(closed);
    }
    if (failure == ZIP_ER_MEMORY) throw std::bad_alloc();
    if (!problem.empty()) {
        why_not = "damaged entry: " + problem;
        return false;
    }
    out.swap(data);
    return true;
}
