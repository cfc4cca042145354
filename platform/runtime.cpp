// Start-up, frames, the clock and shutdown: the parts of the runtime that
// pace the program and end it from inside show_frame.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "backend.h"
#include "platform.h"

namespace {

bool g_started = false;
double g_reference_ms = 0;

// show_frame's exits and the test backend's caps all end the program the
// same way a program's own end does.
[[noreturn]] void end_with_code(int code) {
    record_error_code(static_cast<float>(code));
    end_program();
}

}  // namespace

void reset_platform_core() {
    reset_screen_state();
    clear_all_image_slots();
    reset_input_state();
    g_started = false;
    g_reference_ms = 0;
}

void start_runtime(float, float, const PlatformString&, float, const PlatformString& short_name) {
    if (g_started) return;
    const std::string dir = executable_directory();
    if (!dir.empty() && chdir(dir.c_str()) == 0) set_file_base_directory(dir);
    std::string why_not;
    if (!backend_open(short_name.bytes, why_not)) {
        record_error_code(1, why_not.empty() ? "the screen could not be opened"
                                             : "the screen could not be opened (" + why_not + ")");
        end_program();
    }
    g_started = true;
    g_reference_ms = backend_now_ms();
}

void shutdown_runtime() {
    backend_close();
    g_started = false;
    set_blend_mode(0);
}

void show_frame() {
    const int forced = backend_end_code_before_present();
    if (forced >= 0) end_with_code(forced);
    if (backend_exit_buttons_pressed()) end_with_code(0);

    backend_present(back_buffer());
    std::memset(back_buffer(), 0, sizeof(uint16_t) * kScreenWidth * kScreenHeight);
    set_blend_mode(0);

    backend_wait_next_frame();
    const BackendExitRequest exit = backend_take_exit_request();
    if (exit.quit || exit.escape) end_with_code(0);
}

void set_screen_mode(float w, float h, float fullscreen) {
    RuntimeSettings& s = runtime_settings();
    s.screen_width = w;
    s.screen_height = h;
    s.full_screen = fullscreen;
    for (int i = 0; i < 5; ++i) show_frame();
}

void query_screen_size(float& w, float& h) {
    w = static_cast<float>(kScreenWidth);
    h = static_cast<float>(kScreenHeight);
}

// Whole milliseconds, as a tick counter would give them.
float read_elapsed_milliseconds() {
    return static_cast<float>(std::floor(std::max(0.0, backend_now_ms() - g_reference_ms)));
}

void sleep_milliseconds(float ms) {
    if (!(ms > 0.0f)) return;
    backend_sleep(std::min(static_cast<double>(ms), 60000.0));
}
