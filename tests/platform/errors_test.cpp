// Error registers, the end as a value, and what the process reports and
// returns at its end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform.h"
#include "support.h"

namespace {

// finish_process reports from the error registers and runs any configured menu launcher, so both
// are reset around each test.
class Errors : public ::testing::Test {
protected:
    void SetUp() override {
        error_registers() = ErrorRegisters{};
        runtime_settings().menu_launcher.clear();
    }
    // Clearing the launcher here stops a temporary script from being started by later
    // finish_process calls.
    void TearDown() override { runtime_settings().menu_launcher.clear(); }

    // finish_process with standard error captured.
    int finish(int code, std::string& stderr_text) {
        ::testing::internal::CaptureStderr();
        // finish_process takes the end code wrapped in ProgramEnd and returns the exit status. Its
        // report goes to standard error, which is captured around the call.
        int status = finish_process(ProgramEnd{code});
        stderr_text = ::testing::internal::GetCapturedStderr();
        return status;
    }
};

TEST_F(Errors, EndProgramThrowsTheLastRecordedCode) {
    // end_program ends with the last recorded code: 0 when nothing was recorded, then 9 after
    // record_error_code(9). The register keeps 9 afterwards.
    EXPECT_EQ(run_until_end([] { end_program(); }), 0);
    record_error_code(9);
    EXPECT_EQ(run_until_end([] { end_program(); }), 9);
    EXPECT_EQ(error_registers().last_error_code, 9);
}

TEST_F(Errors, ACodeIsRecordedWithItsOwnDetail) {
    record_error_code(3, "read past the end of file a.bin");
    EXPECT_EQ(error_registers().last_error_code, 3);
    EXPECT_EQ(last_error_detail(), "read past the end of file a.bin");
    // A later code never inherits the old detail.
    record_error_code(9);
    // A code recorded without a detail leaves the detail empty.
    EXPECT_EQ(last_error_detail(), "");
}

TEST_F(Errors, NormalEndIsSilentWithStatusZero) {
    std::string err;
    // Code 0 gives status 0 and prints nothing.
    EXPECT_EQ(finish(0, err), 0);
    EXPECT_EQ(err, "");
}

TEST_F(Errors, FailureReportsOneLineAndReturnsTheCode) {
    record_error_code(3, "read past the end of file Vexlo.vxq");
    std::string err;
    EXPECT_EQ(finish(3, err), 3);
    // The line has the form "quorvel: error N: detail", and it uses the detail recorded with that
    // code.
    EXPECT_EQ(err, "quorvel: error 3: read past the end of file Vexlo.vxq\n");

    record_error_code(9);
    EXPECT_EQ(finish(9, err), 9);
    // With no detail recorded, code 9 falls back to its standard text.
    EXPECT_EQ(err, "quorvel: error 9: array index out of range\n");
}

TEST_F(Errors, ArrayFailuresEndWithTheirCodes) {
    NumberArray a;
    // Indexing an empty NumberArray ends with 9, and sizing one to 1e9 ends with 7. Each end then
    // prints its code's standard text.
    EXPECT_EQ(run_until_end([&] { a(0); }), 9);
    std::string err;
    EXPECT_EQ(finish(9, err), 9);
    EXPECT_EQ(err, "quorvel: error 9: array index out of range\n");
    EXPECT_EQ(run_until_end([&] { a.size_to(1e9f); }), 7);
    EXPECT_EQ(finish(7, err), 7);
    EXPECT_EQ(err, "quorvel: error 7: no storage for an array\n");
}

TEST_F(Errors, ReportStaysOnOneLine) {
    record_error_code(3, "read past the end of file a\nb\r");
    std::string err;
    finish(3, err);
    // The newline and the carriage return in the detail are each replaced by '?', which keeps the
    // report on a single line.
    EXPECT_EQ(err, "quorvel: error 3: read past the end of file a?b?\n");
}

TEST_F(Errors, StatusNeverReadsAsSuccessForAFailure) {
    std::string err;
    EXPECT_EQ(finish(256, err), 255);  // 256 would wrap to 0
    // A negative code also maps to 255, because an exit status only holds 0 to 255. A code inside
    // that range, such as 250, passes unchanged.
    EXPECT_EQ(finish(-1, err), 255);
    EXPECT_EQ(finish(250, err), 250);
    // An end whose code is not the last recorded one gets no stale detail.
    record_error_code(3, "read past the end of file x");
    EXPECT_EQ(finish(250, err), 250);
    // Code 250 has no standard text, so the generic text is printed. The recorded detail belongs
    // to code 3 and is ignored.
    EXPECT_EQ(err, "quorvel: error 250: the program failed\n");
}

// What the program's entry does with whatever ends it: the program's own end,
// running out of memory anywhere, or a failure nobody expected.
TEST_F(Errors, EveryEscapedExceptionEndsWithOneLineAndAStatus) {
    // std::vector::reserve beyond max_size throws std::length_error, which is expected to count as
    // out of memory, just like bad_alloc. A std::exception carries its what() text into the
    // report, while anything else gets the bare text.
    const struct {
        const char* what;
        std::function<void()> raise;
        int status;
        const char* line;
    } rows[] = {
        {"program end", [] { record_error_code(9, "array index out of range"); end_program(); }, 9,
         "quorvel: error 9: array index out of range\n"},
        {"normal end", [] { end_program(); }, 0, ""},
        {"out of memory", [] { throw std::bad_alloc(); }, 7, "quorvel: error 7: out of memory\n"},
        {"vector too long", [] { std::vector<int>().reserve(std::vector<int>().max_size() + 1); }, 7,
         "quorvel: error 7: out of memory\n"},
        {"standard exception", [] { throw std::runtime_error("boom"); }, 1,
         "quorvel: error 1: unexpected failure: boom\n"},
        {"anything else", [] { throw 42; }, 1, "quorvel: error 1: unexpected failure\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The registers are cleared for each row so that the expected last_error_code comes from
        // that row alone.
        error_registers() = ErrorRegisters{};
        ::testing::internal::CaptureStderr();
        int status = -1;
        try {
            row.raise();
        } catch (...) {
            // This is called while the handler is active, so the exception it classifies is the
            // one row.raise threw. If nothing were thrown, status would stay -1.
            status = finish_process_after_exception();
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), row.line);
        EXPECT_EQ(status, row.status);
        // Classifying the exception also records its status as the last error code.
        EXPECT_EQ(error_registers().last_error_code, row.status);
    }
}

TEST_F(Errors, MenuLauncherRunsFromTheExecutablesFolder) {
    namespace fs = std::filesystem;
    // The launcher script writes its physical working directory (pwd -P) to a marker file.
    // canonical() on the executable's folder resolves links so the two paths compare equal.
    fs::path dir = fs::temp_directory_path() / ("quorvel_launcher_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path marker = dir / "ran";
    fs::path script = dir / "launcher";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\npwd -P > '" << marker.string() << "'\n";
    }
    // The script is started directly, so it needs execute permission.
    fs::permissions(script, fs::perms::owner_all);
    runtime_settings().menu_launcher = script.string();

    std::string err;
    EXPECT_EQ(finish(0, err), 0);
    EXPECT_EQ(err, "");
    std::ifstream in(marker);
    std::stringstream text;
    text << in.rdbuf();
    // The marker is read as soon as finish returns, so the launcher is expected to have finished
    // by then.
    EXPECT_EQ(text.str(), fs::canonical(executable_directory()).string() + "\n");

    // A launcher that cannot be started changes nothing about the end.
    runtime_settings().menu_launcher = (dir / "missing").string();
    // A launcher that cannot start leaves status 9 and the normal report, with nothing printed
    // about it.
    record_error_code(9);
    EXPECT_EQ(finish(9, err), 9);
    EXPECT_EQ(err, "quorvel: error 9: array index out of range\n");
    fs::remove_all(dir);
}

TEST_F(Errors, LauncherNameIsNeverGivenToAShell) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("quorvel_noshell_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path marker = dir / "injected";
    // The value holds a shell command separator. If it reached a shell, touch would create the
    // marker. As a single program name it does not exist, so nothing is created and the status
    // stays 0.
    runtime_settings().menu_launcher = "/bin/true; touch " + marker.string();
    std::string err;
    EXPECT_EQ(finish(0, err), 0);
    EXPECT_FALSE(fs::exists(marker));
    fs::remove_all(dir);
}

}  // namespace
