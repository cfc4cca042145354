// File channels and the file-name rules, on fixtures made in a temporary
// folder: exact name, case-blind name, media pack fallback, missing
// everywhere, and packs that are damaged or hostile.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "media_pack.h"
#include "platform.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

// Copies one byte per char, keeping embedded NULs when the string was built with an explicit
// length.
Bytes text_bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Writes a ZIP archive with libzip.
void write_pack(const fs::path& path, const std::vector<PackEntry>& entries) { ::write_pack(path.string(), entries); }

// If the file is missing, the stream fails and the result is an empty vector.
Bytes read_whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_whole(const fs::path& path, const Bytes& data) {
    // Parent folders are created first, so names such as grafica/pic.png can be written in one
    // call.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

void put_le32(Bytes& b, size_t at, uint32_t v) {
    // Writes v little-endian starting at offset at, the byte order of ZIP header fields; for
    // example, 12 becomes 0C 00 00 00.
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        error_registers() = ErrorRegisters{};
        // Each test gets its own folder, named by process id and test name. That folder is the
        // base for relative names, and no media pack is set.
        dir_ = fs::temp_directory_path() /
               ("quorvel_files_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        set_file_base_directory(dir_.string());
        set_media_packs("", "");
    }
    void TearDown() override {
        // All eight channels, 0 to 7, are closed so that none stays open into the next test.
        for (int ch = 0; ch < 8; ++ch) close_file_channel(static_cast<float>(ch));
        set_file_base_directory("");
        set_media_packs("", "");
        fs::remove_all(dir_);
    }

    void put(const std::string& name, const std::string& content) { write_whole(dir_ / name, text_bytes(content)); }

    // Opens `name` on channel 1 and reads `count` bytes.
    std::string read_bytes(const std::string& name, int count) {
        // open_file_channel(channel, name, mode) returns 1 when something was opened and 0
        // otherwise. Mode 1 is the reading mode used throughout.
        EXPECT_EQ(open_file_channel(1, make_string_from_text(name.c_str()), 1), 1) << name;
        std::string out;
        // Each byte comes back as a number and is narrowed to char.
        for (int i = 0; i < count; ++i) out.push_back(static_cast<char>(read_channel_byte(1)));
        close_file_channel(1);
        return out;
    }

    // Wraps the whole-file reader with a default limit of 64u << 20 bytes (64 MiB). The output is
    // copied out even on failure, so callers can check that it was left empty.
    bool found_by_rules(const std::string& name, Bytes* data = nullptr, size_t max = 64u << 20) {
        Bytes out;
        bool found = read_file_by_rules(name, out, max);
        if (data) *data = out;
        return found;
    }

    fs::path dir_;
};

TEST_F(Files, ExactNameRelativeToTheBaseFolder) {
    put("font.bin", "abc");
    put("grafica/pic.png", "xy");
    EXPECT_EQ(read_bytes("font.bin", 3), "abc");
    // A name with a folder part resolves against the base folder exactly as written.
    EXPECT_EQ(read_bytes("grafica/pic.png", 2), "xy");
}

TEST_F(Files, ReadingPastThePlainFilesEndIsErrorThree) {
    // The explicit length keeps the 0x00 byte. The reads return 0 and 255, so bytes come back
    // unsigned.
    put("font.bin", std::string("\x00\xff", 2));
    ASSERT_EQ(open_file_channel(1, "font.bin", 1), 1);
    EXPECT_EQ(read_channel_byte(1), 0);
    EXPECT_EQ(read_channel_byte(1), 255);
    // A third read is past the end of the plain file. It ends with 3, and the detail names the
    // file as it was opened.
    EXPECT_EQ(run_until_end([] { read_channel_byte(1); }), 3);
    EXPECT_EQ(error_registers().last_error_code, 3);
    EXPECT_EQ(last_error_detail(), "read past the end of file font.bin");
}

TEST_F(Files, ReadingANeverOpenedOrClosedChannelIsErrorThree) {
    // Channel 4 was never opened. A channel that was opened and then closed ends the same way.
    EXPECT_EQ(run_until_end([] { read_channel_byte(4); }), 3);
    EXPECT_EQ(last_error_detail(), "read from file channel 4 with nothing open");
    put("a.bin", "a");
    ASSERT_EQ(open_file_channel(2, "a.bin", 1), 1);
    close_file_channel(2);
    EXPECT_EQ(run_until_end([] { read_channel_byte(2); }), 3);
}

TEST_F(Files, ChannelsOutsideZeroToSevenAreErrorSeven) {
    put("a.bin", "a");
    // Channel numbers 8 and -1 lie outside 0 to 7 and end with 7, for opening and reading alike.
    EXPECT_EQ(run_until_end([] { open_file_channel(8, "a.bin", 1); }), 7);
    EXPECT_EQ(error_registers().last_error_code, 7);
    EXPECT_EQ(run_until_end([] { open_file_channel(-1, "a.bin", 1); }), 7);
    EXPECT_EQ(run_until_end([] { read_channel_byte(8); }), 7);
    EXPECT_EQ(run_until_end([] { open_file_channel(7.9f, "a.bin", 1); }), -1);  // truncates to 7
    EXPECT_EQ(run_until_end([] { close_file_channel(9); }), -1);  // nothing to close, nothing to end
}

TEST_F(Files, EightChannelsAreIndependent) {
    put("a.bin", "A");
    put("b.bin", "B");
    // Channels 0 and 7, the two ends of the range, each keep their own file and read position.
    ASSERT_EQ(open_file_channel(0, "a.bin", 1), 1);
    ASSERT_EQ(open_file_channel(7, "b.bin", 1), 1);
    EXPECT_EQ(read_channel_byte(7), 'B');
    EXPECT_EQ(read_channel_byte(0), 'A');
    // Opening again replaces what the channel had.
    ASSERT_EQ(open_file_channel(0, "b.bin", 1), 1);
    EXPECT_EQ(read_channel_byte(0), 'B');
}

TEST_F(Files, CaseBlindMatchOfTheLastPartInTheBaseFolder) {
    put("Vexlo.VXQ", "v");
    put("OMEGA.png", "o");
    // With no exact match, the name is compared without regard to case against the base folder's
    // entries.
    EXPECT_EQ(read_bytes("vexlo.vxq", 1), "v");
    EXPECT_EQ(read_bytes("grafica/Omega.png", 1), "o");  // only the last part is matched
}

TEST_F(Files, CaseBlindMatchLooksOnlyInTheBaseFolder) {
    put("sub/Data.bin", "d");
    // Only the last part is looked up without regard to case, and only in the base folder.
    // sub/Data.bin is in neither place those names lead to.
    EXPECT_EQ(open_file_channel(1, "sub/data.bin", 1), 0);
    EXPECT_EQ(open_file_channel(1, "data.bin", 1), 0);
}

TEST_F(Files, FoldersAreNotFiles) {
    fs::create_directories(dir_ / "folder");
    EXPECT_EQ(open_file_channel(1, "folder", 1), 0);
    EXPECT_EQ(open_file_channel(1, "FOLDER", 1), 0);
    // A folder is rejected under both its exact and its case-blind name, and an empty name opens
    // nothing.
    EXPECT_EQ(open_file_channel(1, "", 1), 0);
}

TEST_F(Files, PackEntryFoundWithoutRegardToCase) {
    write_pack(dir_ / "Zelkonat.sbx", {{"grafica/ZK_resistore.png", text_bytes("pixels")},
                                        {"Vexlo.vxq", text_bytes("font"), true}});
    // Naming the pack opens it. A name is then matched in full, without regard to case, against
    // the pack's entry names.
    set_media_packs("Zelkonat.sbx", "");
    EXPECT_EQ(read_bytes("GRAFICA/zk_resistore.PNG", 6), "pixels");
    EXPECT_EQ(read_bytes("vexlo.vxq", 4), "font");
    EXPECT_EQ(open_file_channel(1, "ZK_resistore.png", 1), 0);  // the whole name must match
    // A folder prefix inside the pack is not an entry in its own right.
    EXPECT_EQ(open_file_channel(1, "grafica", 1), 0);
}

TEST_F(Files, PackEntryReadsZerosPastItsEnd) {
    write_pack(dir_ / "p.sbx", {{"a.bin", text_bytes("\x01\x02")}});
    set_media_packs("p.sbx", "");
    ASSERT_EQ(open_file_channel(3, "a.bin", 1), 1);
    EXPECT_EQ(read_channel_byte(3), 1);
    EXPECT_EQ(read_channel_byte(3), 2);
    // Unlike a plain file, a pack entry reads 0 past its end and records no error.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(read_channel_byte(3), 0);
    EXPECT_EQ(error_registers().last_error_code, 0);
}

TEST_F(Files, PlainFilesComeBeforeThePack) {
    put("a.bin", "plain");
    put("B.BIN", "case-blind");
    write_pack(dir_ / "p.sbx", {{"a.bin", text_bytes("packed")}, {"b.bin", text_bytes("packed")}});
    set_media_packs("p.sbx", "");
    // The exact plain a.bin beats the pack's a.bin, and the case-blind plain B.BIN still beats the
    // pack's exact b.bin. Every plain-file rule is tried before the pack.
    EXPECT_EQ(read_bytes("a.bin", 5), "plain");
    EXPECT_EQ(read_bytes("b.bin", 10), "case-blind");
}

TEST_F(Files, UnreadableLooseFileGivesWayToThePacksCopy) {
    put("Vexlo.vxq", "loose");
    put("grafica/Omega.png", "loose");
    write_pack(dir_ / "p.sbx", {{"Vexlo.vxq", text_bytes("packed")}, {"grafica/Omega.png", text_bytes("packed")}});
    set_media_packs("p.sbx", "");
    // Both loose files get mode 000, while the folders stay readable and searchable, so only the
    // files themselves are closed to an ordinary user.
    fs::permissions(dir_ / "Vexlo.vxq", fs::perms::none);
    fs::permissions(dir_ / "grafica/Omega.png", fs::perms::none);
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir_ / "grafica", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    bool loose_readable = true;
    // Root can read mode 000 files, so this probe under ordinary access confirms that reading is
    // really denied before the test relies on it.
    with_ordinary_file_access([&] {
        std::FILE* probe = std::fopen((dir_ / "Vexlo.vxq").c_str(), "rb");
        loose_readable = probe != nullptr;
        if (probe) std::fclose(probe);
    });
    if (loose_readable) GTEST_SKIP() << "a mode 000 file stays readable here even with ordinary file access";

    // The font's channel and the picture loader's whole-file read alike.
    std::string font;
    Bytes picture;
    bool picture_found = false;
    // Both reads run with ordinary access, so each loose file fails to open and the pack's copy is
    // used in its place.
    with_ordinary_file_access([&] {
        font = read_bytes("Vexlo.vxq", 6);
        picture_found = found_by_rules("grafica/Omega.png", &picture);
    });
    EXPECT_EQ(font, "packed");
    EXPECT_TRUE(picture_found);
    EXPECT_EQ(picture, text_bytes("packed"));

    // Found nowhere: the report says what kept the loose file closed too.
    set_media_packs("", "");
    // The open fails quietly with 0. The failure is reported only by the read that follows.
    with_ordinary_file_access([&] { EXPECT_EQ(open_file_channel(1, "vexlo.VXQ", 1), 0); });
    EXPECT_EQ(run_until_end([] { read_channel_byte(1); }), 3);
    // The detail keeps the requested spelling vexlo.VXQ and adds, in brackets, the real loose name
    // Vexlo.vxq and why it could not be opened.
    EXPECT_EQ(last_error_detail(), "file vexlo.VXQ not found (Vexlo.vxq: permission denied)");
}

TEST_F(Files, ThePacksDirectoryIsReadOnceWhenItIsNamed) {
    write_pack(dir_ / "p.sbx", {{"Vexlo.vxq", text_bytes("font")},
                                {"grafica/ZK_resistore.png", text_bytes("resistor")},
                                {"grafica/Omega.png", text_bytes("ohm")},
                                {"Twice.bin", text_bytes("first")},
                                {"twice.BIN", text_bytes("second")}});
    // pack_directory_reads counts how often a pack's directory has been read. Comparing its value
    // before and after shows that set_media_packs reads it exactly once.
    const long before = pack_directory_reads();
    set_media_packs("p.sbx", "");
    EXPECT_EQ(pack_directory_reads(), before + 1);

    // The pack stays open: lookups use it even once its file is gone.
    fs::remove(dir_ / "p.sbx");
    Bytes data;
    EXPECT_TRUE(found_by_rules("grafica/zk_resistore.png", &data));
    EXPECT_EQ(data, text_bytes("resistor"));
    EXPECT_TRUE(found_by_rules("GRAFICA/Omega.png", &data));
    EXPECT_EQ(read_bytes("vexlo.vxq", 4), "font");
    EXPECT_EQ(read_bytes("TWICE.bin", 5), "first");  // names differing in case: the first one
    EXPECT_EQ(open_file_channel(1, "missing.bin", 1), 0);
    EXPECT_FALSE(found_by_rules("missing.png"));
    // None of the lookups, whether found or missing, reads the directory again.
    EXPECT_EQ(pack_directory_reads(), before + 1);

    // Naming a pack opens it anew.
    write_pack(dir_ / "p.sbx", {{"Vexlo.vxq", text_bytes("new font")}});
    set_media_packs("p.sbx", "");
    EXPECT_EQ(pack_directory_reads(), before + 2);
    EXPECT_EQ(read_bytes("Vexlo.vxq", 8), "new font");
    // Entries of the earlier pack are gone once it has been replaced.
    EXPECT_FALSE(found_by_rules("grafica/Omega.png"));
}

TEST_F(Files, MissingEverywhereOpensNothing) {
    write_pack(dir_ / "p.sbx", {{"other.bin", text_bytes("x")}});
    set_media_packs("p.sbx", "");
    EXPECT_EQ(open_file_channel(1, "missing.bin", 1), 0);
    // The open returned 0 and left nothing to read, yet the read's detail still carries the reason
    // the open failed.
    EXPECT_EQ(run_until_end([] { read_channel_byte(1); }), 3);
    // The report of the failed read names the file that was not there, and
    // what the pack had to say about it.
    EXPECT_EQ(last_error_detail(), "file missing.bin not found (p.sbx: no such entry)");
    // Closing drops that remembered reason, so the next read reports a channel with nothing open.
    close_file_channel(1);
    EXPECT_EQ(run_until_end([] { read_channel_byte(1); }), 3);
    EXPECT_EQ(last_error_detail(), "read from file channel 1 with nothing open");
    EXPECT_FALSE(found_by_rules("missing.bin"));
    // A named pack that does not exist counts as no pack, and the open simply fails.
    set_media_packs("absent.sbx", "");
    EXPECT_EQ(open_file_channel(1, "other.bin", 1), 0);
    set_media_packs("", "");
    EXPECT_EQ(open_file_channel(1, "other.bin", 1), 0);
    EXPECT_EQ(run_until_end([] { read_channel_byte(1); }), 3);
    // With no pack set, the detail has no bracketed reason.
    EXPECT_EQ(last_error_detail(), "file other.bin not found");
}

TEST_F(Files, WritingModeOpensNothing) {
    put("a.bin", "a");
    ASSERT_EQ(open_file_channel(1, "a.bin", 1), 1);
    // Mode 0 refuses to open and also closes what channel 1 held, as the later read shows.
    EXPECT_EQ(open_file_channel(1, "a.bin", 0), 0);
    // Mode -1 refuses as well and creates no file, and a.bin keeps its content.
    EXPECT_EQ(open_file_channel(1, "new.bin", -1), 0);
    EXPECT_FALSE(fs::exists(dir_ / "new.bin"));
    EXPECT_EQ(run_until_end([] { read_channel_byte(1); }), 3);  // the channel was closed
    EXPECT_EQ(read_whole(dir_ / "a.bin"), text_bytes("a"));
}

TEST_F(Files, ReadFileByRulesFollowsTheSameOrderAndLimit) {
    put("Plain.TXT", "plain");
    write_pack(dir_ / "p.sbx", {{"dir/packed.txt", text_bytes("packed")}});
    set_media_packs("p.sbx", "");
    Bytes data;
    ASSERT_TRUE(found_by_rules("plain.txt", &data));
    EXPECT_EQ(data, text_bytes("plain"));
    ASSERT_TRUE(found_by_rules("DIR/Packed.txt", &data));
    EXPECT_EQ(data, text_bytes("packed"));
    // The limit applies to plain files too: "plain" is 5 bytes, which is more than 4.
    EXPECT_FALSE(found_by_rules("plain.txt", &data, 4));  // larger than the limit
    EXPECT_TRUE(data.empty());
    // "packed" is 6 bytes, so a limit of 5 fails and a limit of 6 succeeds: a size equal to the
    // limit is allowed.
    EXPECT_FALSE(found_by_rules("dir/packed.txt", &data, 5));
    EXPECT_TRUE(found_by_rules("dir/packed.txt", &data, 6));
}

TEST_F(Files, BaseFolderDefaultsToTheExecutablesFolder) {
    set_file_base_directory("");
    // An empty base folder falls back to the executable's folder, which must be the folder that
    // /proc/self/exe points into.
    EXPECT_EQ(file_base_directory(), executable_directory());
    EXPECT_EQ(fs::canonical(executable_directory()), fs::canonical("/proc/self/exe").parent_path());
}

// ---- damaged and hostile packs ---------------------------------------------

TEST_F(Files, GarbageOrTruncatedPackCountsAsAbsent) {
    // Two entries of 1000 bytes each make a valid pack, which is then damaged in several ways
    // below.
    write_pack(dir_ / "good.sbx", {{"a.bin", Bytes(1000, 'a')}, {"b.bin", Bytes(1000, 'b')}});
    Bytes good = read_whole(dir_ / "good.sbx");

    std::vector<std::pair<std::string, Bytes>> packs;
    packs.push_back({"empty", {}});
    // Begins with the local header signature PK 03 04 but is not an archive.
    packs.push_back({"garbage", text_bytes("PK\x03\x04 this is not a zip archive at all")});
    packs.push_back({"first half", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))});
    packs.push_back({"no last byte", Bytes(good.begin(), good.end() - 1)});
    Bytes flipped = good;
    // XORs 0x5A into every 97th byte from offset 40, scattering damage over both headers and data.
    for (size_t i = 40; i < flipped.size(); i += 97) flipped[i] ^= 0x5a;
    packs.push_back({"flipped bytes", flipped});

    // A damaged pack may fail to open or lose entries, but whatever is found must be the original
    // a.bin, and no error code may be recorded.
    for (const auto& [what, bytes] : packs) {
        write_whole(dir_ / "bad.sbx", bytes);
        set_media_packs("bad.sbx", "");
        Bytes data;
        bool found = found_by_rules("a.bin", &data);
        if (found) {
            EXPECT_EQ(data, Bytes(1000, 'a')) << what;  // only ever the true content
        }
        EXPECT_EQ(error_registers().last_error_code, 0) << what;
    }
    // A folder given as the pack counts as no pack.
    fs::create_directories(dir_ / "folder.sbx");
    set_media_packs("folder.sbx", "");
    EXPECT_FALSE(found_by_rules("a.bin"));
}

TEST_F(Files, EntryLargerThanTheCapIsMissing) {
    // 17 MiB of zeros deflate to a few kilobytes: a small pack, a big entry.
    write_pack(dir_ / "bomb.sbx", {{"big.bin", Bytes(17u << 20, 0)}, {"small.bin", text_bytes("ok")}});
    // The pack stays under 100000 bytes while its entry is 17 MiB, which is above the 16 MiB entry
    // cap named in the start-up report.
    EXPECT_LT(fs::file_size(dir_ / "bomb.sbx"), 100000u);
    set_media_packs("bomb.sbx", "");
    // The oversized entry cannot be opened, but a small entry in the same pack still can.
    EXPECT_EQ(open_file_channel(1, "big.bin", 1), 0);
    EXPECT_EQ(read_bytes("small.bin", 2), "ok");
}

TEST_F(Files, LyingSizesMakeTheEntryMissing) {
    // One stored entry; then its sizes in both headers are rewritten.
    write_pack(dir_ / "good.sbx", {{"a.bin", text_bytes("ABCDEFGH"), true}});
    Bytes good = read_whole(dir_ / "good.sbx");
    // The archive must start with a local header, whose compressed and uncompressed sizes sit at
    // offsets 18 and 22.
    ASSERT_EQ(good[0], 'P');
    size_t central = 0;
    // Scans for the central directory signature PK 01 02. With a single entry there is one such
    // record, and its sizes are at offsets 20 and 24 from its start.
    for (size_t i = 0; i + 4 <= good.size(); ++i)
        if (good[i] == 'P' && good[i + 1] == 'K' && good[i + 2] == 1 && good[i + 3] == 2) central = i;
    ASSERT_GT(central, 0u);

    // The sizes are smaller than the real 8, larger than it, and near the 32-bit limit. Each must
    // make the entry missing rather than yield short, padded or huge data.
    const uint32_t sizes[] = {4, 12, 0xFFFFFFF0u};
    for (uint32_t size : sizes) {
        Bytes bad = good;
        put_le32(bad, 18, size);  // local header: compressed, uncompressed
        put_le32(bad, 22, size);
        put_le32(bad, central + 20, size);  // central directory: likewise
        put_le32(bad, central + 24, size);
        write_whole(dir_ / "bad.sbx", bad);
        set_media_packs("bad.sbx", "");
        // Both the whole-file reader and the channel open must reject the entry.
        EXPECT_FALSE(found_by_rules("a.bin")) << size;
        EXPECT_EQ(open_file_channel(1, "a.bin", 1), 0) << size;
    }
}

TEST_F(Files, PackNamesNeverBecomePaths) {
    write_pack(dir_ / "p.sbx", {{"../escape.bin", text_bytes("e")}, {"/abs.bin", text_bytes("b")}});
    set_media_packs("p.sbx", "");
    Bytes data;
    EXPECT_TRUE(found_by_rules("../escape.bin", &data));  // matched in memory only
    EXPECT_EQ(data, text_bytes("e"));
    // Entry names containing .. or a leading slash must not create files outside the base folder
    // or at the root.
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "escape.bin"));
    EXPECT_FALSE(fs::exists("/abs.bin"));
}

}  // namespace
