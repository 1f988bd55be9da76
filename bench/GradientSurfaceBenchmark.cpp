// Placing the handles of 512 freeform colour points on the gradient
// designer's surface: points spread over the surface, and the worst case of
// every point on the same spot, where each handle searches the rings around
// it for a free place.
#include <benchmark/benchmark.h>

#include <random>

#include "gradients/FreeformSurfaceGeometry.h"

namespace pictova {
namespace {

IconGradient freeformPoints(bool coincident) {
  IconGradient g;
  g.kind = GradientKind::freeform;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 512; ++i) {
    GradientStop stop;
    stop.location = i / 511.0;
    stop.color = {unit(random), unit(random), unit(random), 1};
    stop.x = coincident ? 0.5 : unit(random);
    stop.y = coincident ? 0.5 : unit(random);
    g.stops.push_back(stop);
  }
  return g;
}

void layOut(benchmark::State& state, bool coincident) {
  const IconGradient gradient = freeformPoints(coincident);
  for (auto _ : state)
    benchmark::DoNotOptimize(FreeformSurfaceGeometry::layout(gradient, 640, 320));
}

void BM_LayOutSpreadPoints(benchmark::State& state) { layOut(state, false); }
void BM_LayOutCoincidentPoints(benchmark::State& state) { layOut(state, true); }
BENCHMARK(BM_LayOutSpreadPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutCoincidentPoints)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pictova
