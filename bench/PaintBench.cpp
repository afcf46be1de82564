// Painting alone, through the style's painters, into the phone's 1080 x 2400 window buffer at 420 dpi.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/platform/style/Scenes.h"

namespace {

constexpr int PixelWidth = 1080, PixelHeight = 2400;
constexpr float Density = 2.625f;
constexpr float Width = PixelWidth / Density, Height = PixelHeight / Density;

std::vector<std::uint32_t>& Buffer() {
    static std::vector<std::uint32_t> buffer(static_cast<std::size_t>(PixelWidth) * PixelHeight);
    return buffer;
}

void SetFrameBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * PixelWidth * PixelHeight * 4);
}

// The floor: one memset of the whole buffer.
void BM_MemsetFrame(benchmark::State& state) {
    auto& buffer = Buffer();
    int value = 0;
    for (auto _ : state) {
        std::memset(buffer.data(), value++ & 0xFF, buffer.size() * sizeof buffer[0]);
        benchmark::ClobberMemory();
    }
    SetFrameBytes(state);
}
BENCHMARK(BM_MemsetFrame);

// A full repaint of the window with the drawer closed: background, toolbar, drawer button, a screen's button.
void BM_PaintFullFrame(benchmark::State& state) {
    auto& buffer = Buffer();
    for (auto _ : state) {
        TCanvas canvas(buffer.data(), PixelWidth, PixelHeight, PixelWidth * 4, Density);
        Scenes::PaintMainArea(canvas, Width, Height);
        benchmark::ClobberMemory();
    }
    SetFrameBytes(state);
}
BENCHMARK(BM_PaintFullFrame);

// One frame of the opening slide: the main area dimmed once, the panel with its list over it; each
// frame has another dimming and panel position.
void BM_PaintSlideFrame(benchmark::State& state) {
    auto& buffer = Buffer();
    int frame = 0;
    for (auto _ : state) {
        float progress = (frame++ % 15 + 1) / 16.0f;
        TCanvas canvas(buffer.data(), PixelWidth, PixelHeight, PixelWidth * 4, Density);
        Scenes::PaintSlide(canvas, Width, Height, progress);
        benchmark::ClobberMemory();
    }
    SetFrameBytes(state);
}
BENCHMARK(BM_PaintSlideFrame);

// The repaint of a pressed screen button: the whole window painted through a clip to its damage.
void BM_PaintPressDamage(benchmark::State& state) {
    auto& buffer = Buffer();
    TRectF damage[] = {Scenes::ScreenButton};
    for (auto _ : state) {
        TCanvas canvas(buffer.data(), PixelWidth, PixelHeight, PixelWidth * 4, Density);
        canvas.ClipRects(damage);
        Scenes::PaintMainArea(canvas, Width, Height, {.ButtonPressed = true});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintPressDamage);

}  // namespace
