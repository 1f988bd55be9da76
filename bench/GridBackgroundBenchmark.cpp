// A grid background with a central light (luminous grid) drawn onto a
// canvas of the given size, as the export draws it at each size it cannot
// reuse; and the light alone, a fade over the whole canvas.
#include <benchmark/benchmark.h>

#include <functional>

#include "render/BlueprintGrid.h"
#include "render/RenderedImage.h"

namespace pictova::bench {
namespace {

const Rect artboard{0, 0, DrawingContext::artboardUnits, DrawingContext::artboardUnits};

void drawOnCanvas(benchmark::State& state, const std::function<void(DrawingContext&)>& draw) {
  const int size = int(state.range(0));
  for (auto _ : state) {
    auto image = RenderedImage::draw(size, size, RenderedImage::Format::opaque, [&](cairo_t* cr) {
      DrawingContext context(cr, size);
      context.fillRect(artboard, Paint::color({0.1, 0.2, 0.5, 1}));
      draw(context);
    });
    if (!image) state.SkipWithError("draw failed");
    benchmark::DoNotOptimize(image);
  }
}

void BM_LuminousGridDraw(benchmark::State& state) {
  const BlueprintGrid& grid = *BlueprintGrid::forStyle(BackgroundStyle::luminousGrid);
  drawOnCanvas(state, [&](DrawingContext& context) {
    grid.draw(context, artboard, std::nullopt, std::nullopt);
  });
}
BENCHMARK(BM_LuminousGridDraw)->Arg(568)->Arg(1024)->Arg(1240)->Unit(benchmark::kMillisecond);

void BM_GridLight(benchmark::State& state) {
  drawOnCanvas(state, [&](DrawingContext& context) {
    context.fillRectWithCentralFade(artboard, artboard.center(), 0.72 * artboard.width,
                                    {1, 1, 1, 0.1});
  });
}
BENCHMARK(BM_GridLight)->Arg(568)->Arg(1024)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pictova::bench
