// Platform primitives and one whole frame on the headless backend.
#include <benchmark/benchmark.h>

#include "headless.h"
#include "platform.h"

namespace {

void fresh_platform() {
    headless_reset();
    headless_keep_frames(false);
    headless_set_frame_cap(0);
}

void BM_FillRectangle(benchmark::State& state) {
    fresh_platform();
    const float size = static_cast<float>(state.range(0));
    for (auto _ : state) {
        fill_rectangle(10, 10, size, size, 0x336699);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_FillRectangle)->Arg(16)->Arg(100)->Arg(240);

void BM_FillRectangleTranslucent(benchmark::State& state) {
    fresh_platform();
    set_blend_mode(-0.5f);
    for (auto _ : state) {
        fill_rectangle(10, 10, 100, 100, 0x336699);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 100 * 100);
}
BENCHMARK(BM_FillRectangleTranslucent);

void BM_StrokeLine(benchmark::State& state) {
    fresh_platform();
    for (auto _ : state) {
        stroke_line(0, 0, 319, 239, 0xFFFFFF);
        stroke_line(0, 120, 319, 121, 0xFFFFFF);
        stroke_line(-5000, -3000, 5000, 3000, 0xFFFFFF);  // clipped
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StrokeLine);

void BM_PutPixelLoop(benchmark::State& state) {
    fresh_platform();
    for (auto _ : state) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) put_pixel(static_cast<float>(x), static_cast<float>(y), 0x00FF00);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_PutPixelLoop);

void BM_PolygonFlat(benchmark::State& state) {
    fresh_platform();
    for (auto _ : state) {
        begin_polygon(0);
        add_polygon_vertex(20, 20, 0, 0, 0x808080);
        add_polygon_vertex(120, 30, 0, 0, 0x808080);
        add_polygon_vertex(110, 120, 0, 0, 0x808080);
        add_polygon_vertex(30, 110, 0, 0, 0x808080);
        finish_polygon();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PolygonFlat);

void BM_PolygonGouraud(benchmark::State& state) {
    fresh_platform();
    for (auto _ : state) {
        begin_polygon(0);
        add_polygon_vertex(20, 20, 0, 0, 0x0000FF);
        add_polygon_vertex(120, 30, 0, 0, 0x00FF00);
        add_polygon_vertex(110, 120, 0, 0, 0xFF0000);
        add_polygon_vertex(30, 110, 0, 0, 0xFFFFFF);
        finish_polygon();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PolygonGouraud);

void BM_PolygonTextured(benchmark::State& state) {
    fresh_platform();
    for (int i = 0; i < 32; ++i) stroke_line(0, static_cast<float>(i), 31, static_cast<float>(31 - i), 0x00FFFF);
    capture_screen_area(5, 0, 0, 32, 32);
    for (auto _ : state) {
        begin_polygon(5);
        add_polygon_vertex(20, 20, 0, 0, 0xFFFFFF);
        add_polygon_vertex(120, 30, 31, 0, 0xFFFFFF);
        add_polygon_vertex(110, 120, 31, 31, 0xFFFFFF);
        add_polygon_vertex(30, 110, 0, 31, 0xFFFFFF);
        finish_polygon();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PolygonTextured);

void BM_DrawImage(benchmark::State& state) {
    fresh_platform();
    // A 100x60 picture with a transparent border, as the program's pictures have.
    fill_rectangle(0, 0, 320, 240, 0x123456);
    capture_screen_area(7, -5, -5, 100, 60);
    for (auto _ : state) {
        draw_image(7, 50, 50);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawImage);

void BM_DrawFullScreenBackdrop(benchmark::State& state) {
    fresh_platform();
    capture_screen_area(100, 0, 0, 320, 240);
    for (auto _ : state) {
        draw_image(100, 0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFullScreenBackdrop);

// The platform's share of every frame of the program: capture the finished
// screen as the backdrop, present, clear and pace.
void BM_WholeFrame(benchmark::State& state) {
    fresh_platform();
    headless_keep_frames(state.range(0) != 0);
    int frames = 0;
    for (auto _ : state) {
        capture_screen_area(100, 0, 0, 320, 240);
        show_frame();
        // Kept frames pile up; start over now and then outside the timing.
        if (++frames == 2000) {
            state.PauseTiming();
            fresh_platform();
            headless_keep_frames(state.range(0) != 0);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WholeFrame)->Arg(0)->Arg(1);

}  // namespace
