// The media pack: a ZIP archive whose entries the file-name rules fall back
// on. Entries are only matched by name and unpacked into memory; a pack name
// never becomes a path on disk.
//
// A pack is opened and its directory read once; lookups then go through a
// case-blind index of its entry names, so a pack with many entries costs its
// directory read once, not once per file looked up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct zip;

// No entry larger than this is unpacked, whatever its header declares.
constexpr size_t kPackEntryCap = 16u << 20;

struct ZipCloser {
    void operator()(zip* archive) const;
};

// Hashes and compares names without regard to ASCII case.
struct CaseBlindHash {
    size_t operator()(std::string_view name) const;
};
struct CaseBlindEqual {
    bool operator()(std::string_view a, std::string_view b) const;
};

// An open pack and the index of its entries by name without regard to case.
// The keys are the archive's own copies of the names, so the index costs no
// allocation per entry. Where names differ only in case, the first one in the
// directory is kept.
struct MediaPack {
    std::unique_ptr<zip, ZipCloser> archive;
    std::unordered_map<std::string_view, uint64_t, CaseBlindHash, CaseBlindEqual> index;
};

// Opens the pack at `path` and reads its directory. On failure `pack` stays
// closed and `why_not` says what was wrong in a few words ("no such file or
// directory", "not a ZIP archive", "not a regular file", ...). Never blocks on
// a FIFO or device under the pack's name. Running out of memory throws
// std::bad_alloc.
bool open_pack_file(const std::string& path, MediaPack& pack, std::string& why_not);
bool open_pack_memory(const void* data, size_t size, MediaPack& pack, std::string& why_not);

// How many times a pack's directory has been read since the program started.
long pack_directory_reads();

// strerror's text in lower case, to read inside a sentence ("permission
// denied").
std::string system_error_text(int err);

// Whether two names are equal without regard to ASCII case (the file-name
// rules match folder entries the same way).
bool same_name_ignoring_case(const char* a, const std::string& b);

// Unpacks the entry whose name equals `name` without regard to ASCII case.
// false (and `out` empty) when the pack is closed, there is no such entry, it
// is larger than `cap` or its data is damaged; `why_not` then says which.
// Running out of memory throws std::bad_alloc.
bool read_pack_entry(const MediaPack& pack, const std::string& name, std::vector<unsigned char>& out,
                     size_t cap, std::string& why_not);
