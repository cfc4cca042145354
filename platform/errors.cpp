// Error registers and the end of the program.
//
// end_program throws ProgramEnd instead of exiting, so the end is a value that
// the program's entry (or a test) handles; finish_process then reports a
// failure and gives it back as the exit status, where the device's runtime
// would have left silently with status 0.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "platform.h"

extern char** environ;

namespace {

std::string& error_detail() {
    static std::string detail;
    return detail;
}

const char* default_description(int code) {
    switch (code) {
        case 3: return "a file could not be read";
        case 7: return "out of storage or no such file channel";
        case 9: return "array index out of range";
        default: return "the program failed";
    }
}

// One line on the terminal: control bytes (a file name may hold a newline)
// are shown as '?'. Written a byte at a time, so reporting that memory ran
// out needs none.
void print_on_one_line(const std::string& text) {
    for (char c : text) std::fputc(static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c, stderr);
}

// Starts the launcher directly (no shell) from the executable's folder and
// waits for it, so it has the device to itself until it is done.
void run_menu_launcher(const std::string& path) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return;
    std::string dir = executable_directory();
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::string arg0 = path;
    char* argv[] = {arg0.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

ErrorRegisters& error_registers() {
    static ErrorRegisters registers;
    return registers;
}

void record_error_code(float code, const std::string& detail) {
    error_registers().last_error_code = code;
    try {
        error_detail() = detail;
    } catch (const std::bad_alloc&) {
        // The code is what matters; its general description will do.
        error_detail().clear();
    }
}

const std::string& last_error_detail() { return error_detail(); }

void end_program() {
    int code = truncate_to_int(error_registers().last_error_code);
    shutdown_runtime();
    throw ProgramEnd{code};
}

int finish_process(const ProgramEnd& end) {
    if (end.code != 0) {
        // The detail belongs to the last recorded error; an end raised any
        // other way gets the code's general description.
        const std::string& detail = error_detail();
        bool own = truncate_to_int(error_registers().last_error_code) == end.code;
        std::fprintf(stderr, "quorvel: error %d: ", end.code);
        if (detail.empty() || !own) {
            std::fputs(default_description(end.code), stderr);
        } else {
            print_on_one_line(detail);
        }
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    const std::string& launcher = runtime_settings().menu_launcher;
    try {
        if (!launcher.empty()) run_menu_launcher(launcher);
    } catch (const std::bad_alloc&) {
        // No memory to start it: the program ends all the same.
    }
    if (end.code == 0) return 0;
    // An exit status keeps only 8 bits; a failure must never read as success.
    if (end.code < 1 || end.code > 255) return 255;
    return end.code;
}

int finish_process_after_exception() {
    // Unwinding has given back what the failed work held, and the texts for
    // running out of memory are short enough to need no allocation.
    try {
        throw;
    } catch (const ProgramEnd& end) {
        return finish_process(end);
    } catch (const std::bad_alloc&) {
        record_error_code(7, "out of memory");
    } catch (const std::length_error&) {
        record_error_code(7, "out of memory");  // asked for more than can ever be had
    } catch (const std::exception& e) {
        try {
            record_error_code(1, std::string("unexpected failure: ") + e.what());
        } catch (const std::bad_alloc&) {
            record_error_code(1);
        }
    } catch (...) {
        record_error_code(1, "unexpected failure");
    }
    try {
        end_program();
    } catch (const ProgramEnd& end) {
        return finish_process(end);
    }
}
