#include <benchmark/benchmark.h>

#include "ExportImages.h"
#include "render/IconRenderer.h"
#include "render/PNGEncodingBuffers.h"
#include "render/PixelBufferPool.h"

namespace pictova::bench {
namespace {

// The encoder alone, one thread, buffers kept through a pass and released
// after it as an export does. Counter "bytes": the PNGs' total size.
// Aim: at most 60 % of the time of the level 7 encoder (240 ms, 1.22806 MB)
// with at most 3 % more bytes (1.2649 MB).
void BM_EncodeExportImages(benchmark::State& state) {
  const auto& images = exportImages();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const PixelBufferPool::Retention retention;
    bytes = 0;
    for (const auto& image : images) {
      const auto png = IconRenderer::encodePNG(image);
      if (!png) state.SkipWithError("encoding failed");
      bytes += png ? png->size() : 0;
    }
    releasePNGEncodingBuffers();
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeExportImages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pictova::bench
