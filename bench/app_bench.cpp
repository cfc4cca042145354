// The calculator's frame costs on the headless backend: one whole main-screen
// frame (poll, paint, capture, present) and the start-up to the first
// presented main-screen frame. The budget of a frame is 1000/60 ms.
#include <benchmark/benchmark.h>

#include "app.h"
#include "headless.h"

namespace {

void start_like_the_program() {
    headless_reset();
    headless_keep_frames(false);
    error_registers() = ErrorRegisters{};
    set_file_base_directory(executable_directory());
    stylus = StylusState{};
    store_runtime_settings();
    start_runtime(0, 0, make_string_from_text("quorvel "), 0, make_string_from_text("Zelkonat"));
}

// Set-up plus the first main-screen frame: the frame cap ends the run right
// after the sixth presented frame (five come from set_screen_mode).
void run_to_first_main_frame() {
    headless_set_frame_cap(6);
    try {
        run_resistor_calculator();
    } catch (const ProgramEnd&) {
    }
    headless_set_frame_cap(0);
}

void BM_MainScreenFrame(benchmark::State& state) {
    start_like_the_program();
    run_to_first_main_frame();
    // The stylus rests on a swatch, so the hit tests have work to do.
    headless_stylus(0, 84, 132, false);
    for (auto _ : state) {
        poll_stylus();
        paint_main_screen();
        save_screen_backdrop();
        show_frame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        start_like_the_program();
        state.ResumeTiming();
        run_to_first_main_frame();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
