// The media pack: a ZIP archive whose entries the file-name rules fall back
// on. Entries are only matched by name and unpacked into memory; a pack name
// never becomes a path on disk.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct zip;

// No entry larger than this is unpacked, whatever its header declares.
constexpr size_t kPackEntryCap = 16u << 20;

// Opens a pack; nullptr when it is missing, not a regular file or not a sound
// ZIP archive. Close with close_pack.
zip* open_pack_file(const std::string& path);
zip* open_pack_memory(const void* data, size_t size);
void close_pack(zip* pack);

// Whether two names are equal without regard to ASCII case (the file-name
// rules match folder entries the same way).
bool same_name_ignoring_case(const char* a, const std::string& b);

// Unpacks the entry whose name equals `name` without regard to ASCII case.
// false (and `out` empty) when there is no such entry, it is larger than
// `cap`, or its data is damaged.
bool read_pack_entry(zip* pack, const std::string& name, std::vector<unsigned char>& out,
                     size_t cap = kPackEntryCap);
