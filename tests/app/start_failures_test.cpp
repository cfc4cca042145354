// Start-ups that cannot go on because of the media pack: the calculator is run
// from a folder holding only the pack under test (no loose font), and each
// broken pack must end the program with error 3 and one line that names the
// font, the pack and what was wrong with it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes read_whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_whole(const fs::path& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// The build's font file, as the real pack holds it.
Bytes real_font() { return read_whole(fs::path(executable_directory()) / "Vexlo.vxq"); }

// How the run is made.
enum class Access {
    normal,
    ordinary_user,    // file rights checked as a user's, even when the tests run as root
    no_free_handles,  // every file handle the process may have is in use
};

// Holds every file handle the process may open until it is let go.
struct HandleHog {
    rlimit saved{};
    std::vector<int> held;
    void take() {
        getrlimit(RLIMIT_NOFILE, &saved);
        // A low limit, so using up the handles takes few of them.
        rlimit low = saved;
        low.rlim_cur = 64;
        setrlimit(RLIMIT_NOFILE, &low);
        for (int fd = dup(2); fd >= 0; fd = dup(2)) held.push_back(fd);
    }
    void let_go() {
        for (int fd : held) close(fd);
        held.clear();
        setrlimit(RLIMIT_NOFILE, &saved);
    }
};

class StartFailures : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quorvel_start_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override {
        set_media_packs("", "");
        set_file_base_directory("");
        fs::remove_all(dir_);
    }

    // A fresh folder that any user may look into.
    void fresh_folder() {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }

    // Runs the calculator's set-up and main routine from the folder, then
    // the program entry's end; returns the exit status and what was printed.
    int run_program(Access access, std::string& printed) {
        reset_platform_for_test();
        set_file_base_directory(dir_.string());
        store_runtime_settings();
        headless_quit(1);  // a start-up that succeeds ends at its first frames
        int code = -1;
        auto run = [&] { code = run_until_end([] { run_resistor_calculator(); }); };
        if (access == Access::ordinary_user) {
            with_ordinary_file_access(run);
        } else if (access == Access::no_free_handles) {
            HandleHog hog;
            hog.take();
            try {
                run();
            } catch (...) {
                hog.let_go();
                throw;
            }
            hog.let_go();  // capturing the report needs handles of its own
        } else {
            run();
        }
        ::testing::internal::CaptureStderr();
        const int status = finish_process(ProgramEnd{code});
        printed = ::testing::internal::GetCapturedStderr();
        return status;
    }

    fs::path dir_;
};

TEST_F(StartFailures, EachBrokenPackIsNamedWithWhatWasWrong) {
    const Bytes font = real_font();
    ASSERT_EQ(font.size(), 6144u);

    const struct {
        const char* what;
        std::function<void(const fs::path& pack)> make;
        Access access;
        const char* line;
    } rows[] = {
        {"missing pack", [](const fs::path&) {}, Access::normal,
         "quorvel: error 3: file Vexlo.vxq not found (Zelkonat.sbx: no such file or directory)\n"},
        {"not a ZIP", [](const fs::path& p) { write_whole(p, Bytes(5000, 'x')); }, Access::normal,
         "quorvel: error 3: file Vexlo.vxq not found (Zelkonat.sbx: not a ZIP archive)\n"},
        {"bad checksum",
         [&](const fs::path& p) {
             write_pack(p.string(), {{"Vexlo.vxq", font, true}});
             Bytes bytes = read_whole(p);
             // The stored data follows the 30-byte local header and its name.
             const size_t data_at = 30 + bytes[26] + (bytes[27] << 8) + bytes[28] + (bytes[29] << 8);
             bytes[data_at + 100] ^= 0x01;
             write_whole(p, bytes);
         },
         Access::normal, "quorvel: error 3: file Vexlo.vxq not found (Zelkonat.sbx: damaged entry: CRC error)\n"},
        {"pack is a folder", [](const fs::path& p) { fs::create_directories(p); }, Access::normal,
         "quorvel: error 3: file Vexlo.vxq not found (Zelkonat.sbx: a folder, not a file)\n"},
        {"pack is a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, Access::normal,
         "quorvel: error 3: file Vexlo.vxq not found (Zelkonat.sbx: not a regular file)\n"},
        {"pack unreadable",
         [&](const fs::path& p) {
             write_pack(p.string(), {{"Vexlo.vxq", font}});
             fs::permissions(p, fs::perms::none);
         },
         Access::ordinary_user, "quorvel: error 3: file Vexlo.vxq not found (Zelkonat.sbx: permission denied)\n"},
        {"font too big",
         [&](const fs::path& p) {
             Bytes big = font;
             big.resize((16u << 20) + 1, 0);
             write_pack(p.string(), {{"Vexlo.vxq", big}});
         },
         Access::normal, "quorvel: error 3: file Vexlo.vxq not found (Zelkonat.sbx: entry larger than 16 MiB)\n"},
        {"no file handles left", [&](const fs::path& p) { write_pack(p.string(), {{"Vexlo.vxq", font}}); },
         Access::no_free_handles,
         "quorvel: error 3: file Vexlo.vxq not found (Zelkonat.sbx: too many open files)\n"},
        {"font not in the pack", [&](const fs::path& p) { write_pack(p.string(), {{"Vexlo.bak", font}}); },
         Access::normal, "quorvel: error 3: file Vexlo.vxq not found (Zelkonat.sbx: no such entry)\n"},
    };
    std::string not_run;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fresh_folder();
        const fs::path pack = dir_ / "Zelkonat.sbx";
        row.make(pack);
        if (row.access == Access::ordinary_user) {
            bool readable = false;
            with_ordinary_file_access([&] {
                std::FILE* probe = std::fopen(pack.c_str(), "rb");
                readable = probe != nullptr;
                if (probe) std::fclose(probe);
            });
            if (readable) {
                not_run += std::string(row.what) + ": a mode 000 file stays readable here even with a user's rights; ";
                continue;
            }
        }
        std::string printed;
        EXPECT_EQ(run_program(row.access, printed), 3);
        EXPECT_EQ(printed, row.line);
    }
    if (!not_run.empty()) GTEST_SKIP() << "not run: " << not_run;
}

TEST_F(StartFailures, ASoundPackStartsTheProgram) {
    fresh_folder();
    write_pack((dir_ / "Zelkonat.sbx").string(), {{"Vexlo.vxq", real_font()}});
    std::string printed;
    EXPECT_EQ(run_program(Access::normal, printed), 0);
    EXPECT_EQ(printed, "");
}

}  // namespace
