#include <benchmark/benchmark.h>

#include "fixtures/EffectsHeavyProject.h"
#include "render/IconRenderer.h"
#include "render/LayerPreviewBitmap.h"

namespace pictova::bench {
namespace {

const IconProject& heavy() {
  static const IconProject project = testing::effectsHeavyProject();
  return project;
}

void render(benchmark::State& state, const IconProject& project, int size) {
  for (auto _ : state) {
    auto image = IconRenderer::renderImage(project, size, {});
    if (!image) state.SkipWithError("render failed");
    benchmark::DoNotOptimize(image);
  }
}

// Goal: under 60 ms on one core.
void BM_EffectsHeavy1024(benchmark::State& state) { render(state, heavy(), 1024); }
BENCHMARK(BM_EffectsHeavy1024)->Unit(benchmark::kMillisecond);

// Goal: under 15 ms on one core.
void BM_WithoutEffects1024(benchmark::State& state) {
  static const IconProject project = testing::withoutEffects(heavy());
  render(state, project, 1024);
}
BENCHMARK(BM_WithoutEffects1024)->Unit(benchmark::kMillisecond);

// Supersampled: drawn at 256 and scaled down.
void BM_EffectsHeavy64(benchmark::State& state) { render(state, heavy(), 64); }
BENCHMARK(BM_EffectsHeavy64)->Unit(benchmark::kMillisecond);

// Every size the export targets ask for, one render each.
void BM_ExportSizeSweep(benchmark::State& state) {
  static constexpr int sizes[] = {16, 20, 29,  32,  40,  48,  58,  60,  64,  76,  80,
                                  87, 96, 120, 128, 152, 167, 180, 192, 256, 512, 1024};
  for (auto _ : state) {
    for (const int size : sizes) {
      auto image = IconRenderer::renderImage(heavy(), size, {});
      if (!image) state.SkipWithError("render failed");
      benchmark::DoNotOptimize(image);
    }
  }
}
BENCHMARK(BM_ExportSizeSweep)->Unit(benchmark::kMillisecond);

// A layer list's worth of thumbnails: 20 layer previews at 64 px.
void BM_LayerThumbnails20(benchmark::State& state) {
  const auto& layers = heavy().layers;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      auto preview = LayerPreviewBitmap::render(layers[i % layers.size()], 64);
      benchmark::DoNotOptimize(preview);
    }
  }
}
BENCHMARK(BM_LayerThumbnails20)->Unit(benchmark::kMillisecond);

// The heavy icon drawn at a canvas size (first argument) and scaled down to
// an export size (second), as every exported PNG is; an opaque target when
// the third argument is 1.
void BM_Downscale(benchmark::State& state) {
  const auto canvas = IconRenderer::renderImage(heavy(), int(state.range(0)), {});
  if (!canvas) {
    state.SkipWithError("render failed");
    return;
  }
  const auto format =
      state.range(2) ? RenderedImage::Format::opaque : RenderedImage::Format::transparent;
  for (auto _ : state) {
    auto image = canvas->resized(int(state.range(1)), format);
    if (!image) state.SkipWithError("resize failed");
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_Downscale)
    ->Args({1024, 512, 0})
    ->Args({1024, 256, 0})
    ->Args({1024, 64, 0})
    ->Args({1024, 16, 0})
    ->Args({1240, 388, 0})
    ->Args({1240, 388, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pictova::bench

BENCHMARK_MAIN();
