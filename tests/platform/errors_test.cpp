// Error registers, the end as a value, and what the process reports and
// returns at its end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform.h"
#include "support.h"

namespace {

class Errors : public ::testing::Test {
protected:
    void SetUp() override {
        error_registers() = ErrorRegisters{};
        runtime_settings().menu_launcher.clear();
    }
    void TearDown() override { runtime_settings().menu_launcher.clear(); }

    // finish_process with standard error captured.
    int finish(int code, std::string& stderr_text) {
        ::testing::internal::CaptureStderr();
        int status = finish_process(ProgramEnd{code});
        stderr_text = ::testing::internal::GetCapturedStderr();
        return status;
    }
};

TEST_F(Errors, EndProgramThrowsTheLastRecordedCode) {
    EXPECT_EQ(run_until_end([] { end_program(); }), 0);
    record_error_code(9);
    EXPECT_EQ(run_until_end([] { end_program(); }), 9);
    EXPECT_EQ(error_registers().last_error_code, 9);
}

TEST_F(Errors, RecordingACodeForgetsTheOldDetail) {
    record_error_code(3);
    record_error_detail("read past the end of file a.bin");
    EXPECT_EQ(last_error_detail(), "read past the end of file a.bin");
    record_error_code(9);
    EXPECT_EQ(last_error_detail(), "");
}

TEST_F(Errors, NormalEndIsSilentWithStatusZero) {
    std::string err;
    EXPECT_EQ(finish(0, err), 0);
    EXPECT_EQ(err, "");
}

TEST_F(Errors, FailureReportsOneLineAndReturnsTheCode) {
    record_error_code(3);
    record_error_detail("read past the end of file Vexlo.vxq");
    std::string err;
    EXPECT_EQ(finish(3, err), 3);
    EXPECT_EQ(err, "quorvel: error 3: read past the end of file Vexlo.vxq\n");

    record_error_code(9);
    EXPECT_EQ(finish(9, err), 9);
    EXPECT_EQ(err, "quorvel: error 9: array index out of range\n");
}

TEST_F(Errors, ArrayFailuresEndWithTheirCodes) {
    NumberArray a;
    EXPECT_EQ(run_until_end([&] { a(0); }), 9);
    std::string err;
    EXPECT_EQ(finish(9, err), 9);
    EXPECT_EQ(err, "quorvel: error 9: array index out of range\n");
    EXPECT_EQ(run_until_end([&] { a.size_to(1e9f); }), 7);
    EXPECT_EQ(finish(7, err), 7);
    EXPECT_EQ(err, "quorvel: error 7: no storage for an array\n");
}

TEST_F(Errors, ReportStaysOnOneLine) {
    record_error_code(3);
    record_error_detail("read past the end of file a\nb\r");
    std::string err;
    finish(3, err);
    EXPECT_EQ(err, "quorvel: error 3: read past the end of file a?b?\n");
}

TEST_F(Errors, StatusNeverReadsAsSuccessForAFailure) {
    std::string err;
    EXPECT_EQ(finish(256, err), 255);  // 256 would wrap to 0
    EXPECT_EQ(finish(-1, err), 255);
    EXPECT_EQ(finish(250, err), 250);
    // An end whose code is not the last recorded one gets no stale detail.
    record_error_code(3);
    record_error_detail("read past the end of file x");
    EXPECT_EQ(finish(250, err), 250);
    EXPECT_EQ(err, "quorvel: error 250: the program failed\n");
}

TEST_F(Errors, MenuLauncherRunsFromTheExecutablesFolder) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("quorvel_launcher_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path marker = dir / "ran";
    fs::path script = dir / "launcher";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\npwd -P > '" << marker.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    runtime_settings().menu_launcher = script.string();

    std::string err;
    EXPECT_EQ(finish(0, err), 0);
    EXPECT_EQ(err, "");
    std::ifstream in(marker);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), fs::canonical(executable_directory()).string() + "\n");

    // A launcher that cannot be started changes nothing about the end.
    runtime_settings().menu_launcher = (dir / "missing").string();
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
    runtime_settings().menu_launcher = "/bin/true; touch " + marker.string();
    std::string err;
    EXPECT_EQ(finish(0, err), 0);
    EXPECT_FALSE(fs::exists(marker));
    fs::remove_all(dir);
}

}  // namespace
