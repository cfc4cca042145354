// Costs of the toolkit's heavier primitives on the headless back buffer:
// the row-by-row gradients, the per-pixel patterned line and the polygon
// panels, and a glyph in an absurd cell. Each is drawn into a freshly reset
// platform.
#include <benchmark/benchmark.h>

#include "headless.h"
#include "toolkit.h"

namespace {

void BM_CircleGradient(benchmark::State& state) {
    headless_reset();
    for (auto _ : state) {
        fill_circle_vertical_gradient(160, 120, 100, 255, 255, 0, 0, 64, 128);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CircleGradient);

void BM_FullScreenGradient(benchmark::State& state) {
    headless_reset();
    for (auto _ : state) {
        fill_vertical_gradient(0, 0, 319, 239, 0xFAFAFF, 0x402000);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenGradient);

void BM_PatternedLineAcrossScreen(benchmark::State& state) {
    headless_reset();
    for (auto _ : state) {
        draw_patterned_line(0, 0, 319, 239, 3, 0x000000);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PatternedLineAcrossScreen);

void BM_RoundedPanelWithShadow(benchmark::State& state) {
    headless_reset();
    for (auto _ : state) {
        draw_rounded_panel(20, 20, 260, 180, 24, 4, 0xFFFFFF, 0x404040, 6);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RoundedPanelWithShadow);

// A solid glyph in a cell 6e8 pixels wide, far off the left and the top: the
// painter skips the clipped part of each block instead of walking it.
void BM_HugeGlyphFarOffTheLeftAndTop(benchmark::State& state) {
    headless_reset();
    font_glyphs.size_to(128, 6, 8);
    for (float c = 0; c < 6; c += 1)
        for (float r = 0; r < 8; r += 1) font_glyphs(65, c, r) = 1;
    for (auto _ : state) {
        draw_glyph("A", -1e10f, -1e10f, 6e8f, 8e8f, 1, 1, 0xFFFFFF);
        benchmark::ClobberMemory();
    }
    font_glyphs.release();
}
BENCHMARK(BM_HugeGlyphFarOffTheLeftAndTop);

}  // namespace
