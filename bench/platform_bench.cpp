// Platform primitives and one whole frame on the headless backend.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "headless.h"
#include "media_pack.h"
#include "platform.h"

namespace {

// Resets the headless backend, stops it keeping presented frames and sets the frame cap to 0, the
// value the calculator bench sets again after its capped run, so each benchmark starts without a
// leftover cap ending show_frame early.
void fresh_platform() {
    headless_reset();
    headless_keep_frames(false);
    headless_set_frame_cap(0);
}

void BM_FillRectangle(benchmark::State& state) {
    fresh_platform();
    // The argument is the side of a square; items count side squared per call, so 240 reports
    // 57,600 pixels an iteration.
    const float size = static_cast<float>(state.range(0));
    for (auto _ : state) {
        fill_rectangle(10, 10, size, size, 0x336699);
        // Makes the fill's writes count as observed, so the loop body cannot be dropped as dead
        // work.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_FillRectangle)->Arg(16)->Arg(100)->Arg(240);

void BM_FillRectangleTranslucent(benchmark::State& state) {
    fresh_platform();
    // Set once before the loop, so every timed fill below runs in this blend mode.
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
        // A full-screen diagonal, then a nearly flat line that rises one pixel across 319, then
        // the clipped one below.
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
        // 4,096 single calls, set against fill_rectangle's one call per area to show the cost per
        // call.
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
        // Every vertex has the same colour, the flat case to compare with the Gouraud benchmark's
        // four different vertex colours.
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
    // 32 crossing lines from (0,i) to (31,31-i) give the texture a pattern rather than one colour.
    for (int i = 0; i < 32; ++i) stroke_line(0, static_cast<float>(i), 31, static_cast<float>(31 - i), 0x00FFFF);
    capture_screen_area(5, 0, 0, 32, 32);
    for (auto _ : state) {
        // Slot 5 holds the 32x32 capture; the vertex coordinates 0..31 map its whole area onto the
        // quad.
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
    // The same full-screen slot, 100, that BM_WholeFrame captures into every frame.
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
    // Argument 0 drops frames, 1 keeps them, so the two runs show what keeping costs.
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

// The start-up's file work (name the pack, load both pictures, open the
// font) against a pack of 300,000 entries, the program's three among them.
// directory_reads counts how often the pack's directory was read per start.
class LargePack {
public:
    static constexpr int kEntries = 300000;
    LargePack() {
        // The process id in the folder name keeps two bench processes from sharing one archive.
        dir_ = std::filesystem::temp_directory_path() / ("quorvel_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        int err = 0;
        zip_t* za = zip_open((dir_ / "Zelkonat.sbx").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        // Static because libzip reads each buffer source only when zip_close writes the archive;
        // with freep 0 it never frees it.
        static const char kByte = 'x';
        const char* kProgramFiles[] = {"Vexlo.vxq", "grafica/ZK_resistore.png", "grafica/Omega.png"};
        // If zip_open fails, the loop adds nothing and the folder stays empty.
        for (int i = 0; za && i < kEntries; ++i) {
            char name[40];
            std::snprintf(name, sizeof name, "filler/%06d.bin", i);
            // The first three entries are the files the start-up opens; the rest get six-digit
            // filler names.
            const std::string entry = i < 3 ? kProgramFiles[i] : name;
            zip_source_t* src = zip_source_buffer(za, &kByte, 1, 0);
            const zip_int64_t at = zip_file_add(za, entry.c_str(), src, ZIP_FL_ENC_RAW);
            // Stored, not deflated, so the bench measures directory handling rather than
            // decompression.
            if (at >= 0) zip_set_file_compression(za, static_cast<zip_uint64_t>(at), ZIP_CM_STORE, 0);
        }
        if (za) zip_close(za);
    }
    // The static pack is destroyed at exit, removing the folder and archive with it.
    ~LargePack() { std::filesystem::remove_all(dir_); }
    std::string folder() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

void BM_StartUpFileWorkWithALargePack(benchmark::State& state) {
    // Built on the first call only, before timing starts, and shared by every repetition.
    static const LargePack pack;
    fresh_platform();
    set_file_base_directory(pack.folder());
    // Reads before the loop are subtracted, so the counter holds only the timed starts.
    const long reads_before = pack_directory_reads();
    for (auto _ : state) {
        set_media_packs("Zelkonat.sbx", "");
        load_image_file("grafica/ZK_resistore.png", 1000);
        load_image_file("grafica/Omega.png", 1001);
        benchmark::DoNotOptimize(open_file_channel(1, "Vexlo.vxq", 1));
        close_file_channel(1);
    }
    // Average directory reads per start: one read over 10 iterations gives 0.1.
    state.counters["directory_reads"] =
        static_cast<double>(pack_directory_reads() - reads_before) / static_cast<double>(state.iterations());
    // Clears the pack and base folder so later benchmarks do not read from the temporary archive.
    set_media_packs("", "");
    set_file_base_directory("");
}
BENCHMARK(BM_StartUpFileWorkWithALargePack)->Unit(benchmark::kMillisecond);

}  // namespace
