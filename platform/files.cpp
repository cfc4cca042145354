// File channels and the file-name rules.
//
// A name is looked up (1) as given, relative to the base folder; (2) as a
// file in the base folder whose name equals the name's last part without
// regard to case; (3) as an entry of the media pack, matched without regard
// to case and unpacked into memory. A plain file that exists but cannot be
// opened gives way to the pack's copy. When nothing is found, the report
// names the file and what was wrong wherever something was there.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "media_pack.h"
#include "platform.h"

namespace {

constexpr int kChannelCount = 8;

struct FileChannel {
    bool open = false;
    std::string name;  // as the program gave it, for error reports
    // Why the last opening found nothing: a read that follows reports it.
    std::string not_found;
    std::FILE* file = nullptr;  // a plain file
    std::vector<unsigned char> data;  // a pack entry
    size_t position = 0;
};

FileChannel channels[kChannelCount];

struct FileState {
    std::string base;  // empty until set or first asked for
    std::string data_pack;
    // The data pack, opened once when it is named; when it could not be
    // opened, why not.
    MediaPack pack;
    std::string pack_problem;
};

FileState& files() {
    static FileState state;
    return state;
}

bool is_regular_file(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string in_base(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    const std::string& base = file_base_directory();
    if (base.empty()) return name;
    return base.back() == '/' ? base + name : base + "/" + name;
}

// Rules 1 and 2: the name, relative to the base folder, of a plain file for
// `name`, or "" when none.
std::string find_plain_file(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return "";
    if (is_regular_file(in_base(name))) return name;

    std::string last = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
    if (last.empty() || last == "." || last == "..") return "";
    const std::string& base = file_base_directory();
    DIR* dir = opendir(base.empty() ? "." : base.c_str());
    if (!dir) return "";
    // Several names may differ only in case: take the smallest, so the
    // choice never depends on the directory's order.
    std::string chosen;
    while (dirent* entry = readdir(dir)) {
        if (!same_name_ignoring_case(entry->d_name, last)) continue;
        std::string candidate = entry->d_name;
        if (!is_regular_file(in_base(candidate))) continue;
        if (chosen.empty() || candidate < chosen) chosen = candidate;
    }
    closedir(dir);
    return chosen;
}

// Rules 1 and 2 as an open file. A plain file that exists but cannot be
// opened is passed over, so the pack's copy is taken instead; the reason
// joins `problems`.
std::FILE* open_plain_file(const std::string& name, std::vector<std::string>& problems) {
    const std::string plain = find_plain_file(name);
    if (plain.empty()) return nullptr;
    std::FILE* file = std::fopen(in_base(plain).c_str(), "rb");
    if (!file) problems.push_back(plain + ": " + system_error_text(errno));
    return file;
}

// Rule 3. What kept the entry from being found joins `problems`.
bool read_from_pack(const std::string& name, std::vector<unsigned char>& out, size_t cap,
                    std::vector<std::string>& problems) {
    const FileState& f = files();
    if (f.data_pack.empty()) return false;
    // A pack that could not be opened says why; an open one says why it
    // has no such entry, or what is wrong with it.
    std::string why_not = f.pack_problem;
    if (why_not.empty() && read_pack_entry(f.pack, name, out, cap, why_not)) return true;
    problems.push_back(f.data_pack + ": " + why_not);
    return false;
}

// "file NAME not found", with what went wrong where something was there.
std::string not_found_text(const std::string& name, const std::vector<std::string>& problems) {
    std::string text = "file " + name + " not found";
    for (size_t i = 0; i < problems.size(); ++i) text += (i == 0 ? " (" : "; ") + problems[i];
    if (!problems.empty()) text += ")";
    return text;
}

void close_channel(FileChannel& c) {
    if (c.file) std::fclose(c.file);
    c = FileChannel{};
}

int checked_channel(float channel) {
    int ch = truncate_to_int(channel);
    if (ch < 0 || ch >= kChannelCount) {
        record_error_code(7, "no file channel " + std::to_string(ch));
        end_program();
    }
    return ch;
}

}  // namespace

void set_file_base_directory(const std::string& dir) { files().base = dir; }

const std::string& file_base_directory() {
    FileState& f = files();
    // Unset: the executable's folder (never empty, so looked up once).
    if (f.base.empty()) f.base = executable_directory();
    return f.base;
}

std::string executable_directory() {
    std::vector<char> buf(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return ".";
        if (static_cast<size_t>(n) < buf.size()) {
            std::string path(buf.data(), static_cast<size_t>(n));
            size_t slash = path.rfind('/');
            if (slash == std::string::npos) return ".";
            return slash == 0 ? "/" : path.substr(0, slash);
        }
        if (buf.size() >= (1u << 20)) return ".";
        buf.resize(buf.size() * 2);
    }
}

// The program plays no music, so the music pack is never opened. The data
// pack is opened here, once, and kept for every lookup until it is named anew.
void set_media_packs(const PlatformString& data_pack, const PlatformString&) {
    FileState& f = files();
    f.data_pack = data_pack.bytes;
    f.pack = MediaPack{};
    f.pack_problem.clear();
    if (f.data_pack.empty()) return;
    if (!open_pack_file(in_base(f.data_pack), f.pack, f.pack_problem) && f.pack_problem.empty())
        f.pack_problem = "cannot be opened";
}

float open_file_channel(float channel, const PlatformString& path, float mode) {
    int ch = checked_channel(channel);
    FileChannel& c = channels[ch];
    close_channel(c);
    // The program only reads; a writing mode opens nothing.
    if (truncate_to_int(mode) <= 0) return 0;

    const std::string& name = path.bytes;
    std::vector<std::string> problems;
    if (std::FILE* file = open_plain_file(name, problems)) {
        c.open = true;
        c.name = name;
        c.file = file;
        return 1;
    }
    std::vector<unsigned char> data;
    if (read_from_pack(name, data, kPackEntryCap, problems)) {
        c.open = true;
        c.name = name;
        c.data.swap(data);
        return 1;
    }
    c.not_found = not_found_text(name, problems);
    return 0;
}

float read_channel_byte(float channel) {
    int ch = checked_channel(channel);
    FileChannel& c = channels[ch];
    if (!c.open) {
        record_error_code(3, c.not_found.empty() ? "read from file channel " + std::to_string(ch) + " with nothing open"
                                                 : c.not_found);
        end_program();
    }
    if (!c.file) {
        // A pack entry reads as zeros past its end.
        if (c.position >= c.data.size()) return 0;
        return static_cast<float>(c.data[c.position++]);
    }
    int byte = std::fgetc(c.file);
    if (byte == EOF) {
        std::string detail = (std::ferror(c.file) ? "could not read file " : "read past the end of file ") + c.name;
        close_channel(c);
        record_error_code(3, detail);
        end_program();
    }
    return static_cast<float>(byte);
}

void close_file_channel(float channel) {
    // Closing a channel that does not exist has nothing to undo.
    int ch = truncate_to_int(channel);
    if (ch < 0 || ch >= kChannelCount) return;
    close_channel(channels[ch]);
}

bool read_file_by_rules(const std::string& name, std::vector<unsigned char>& out, size_t max_bytes) {
    out.clear();
    std::vector<std::string> problems;
    if (std::FILE* file = open_plain_file(name, problems)) {
        // Read at most one byte past the limit, whatever the file claims.
        std::vector<unsigned char> data;
        unsigned char chunk[65536];
        bool too_big = false;
        bool failed = false;
        try {
            for (;;) {
                size_t n = std::fread(chunk, 1, sizeof chunk, file);
                if (n == 0) break;
                if (data.size() + n > max_bytes) {
                    too_big = true;
                    break;
                }
                data.insert(data.end(), chunk, chunk + n);
            }
            failed = std::ferror(file) != 0;
        } catch (...) {
            std::fclose(file);
            throw;
        }
        std::fclose(file);
        if (too_big || failed) return false;
        out.swap(data);
        return true;
    }
    return read_from_pack(name, out, max_bytes < kPackEntryCap ? max_bytes : kPackEntryCap, problems);
}
