#include <benchmark/benchmark.h>

#include <vector>

#include "EffectsHeavyProject.h"
#include "render/IconRenderer.h"
#include "render/PNGEncodingBuffers.h"
#include "render/PixelBufferPool.h"

namespace pictova::bench {
namespace {

// What an export encodes: the icon at every size the targets ask for, opaque
// and transparent, and each layer alone on a transparent 1024 px canvas
// (mostly empty rows).
const std::vector<RenderedImage>& exportImages() {
  static const std::vector<RenderedImage> images = [] {
    const IconProject project = effectsHeavyProject();
    IconRenderer::DrawOptions opaque;
    opaque.opaqueBackground = true;
    std::vector<RenderedImage> out;
    auto add = [&](std::optional<RenderedImage> image) {
      if (image) out.push_back(std::move(*image));
    };
    for (const int size : {16, 32, 48, 64, 120, 180, 256, 512, 1024}) {
      add(IconRenderer::renderImage(project, size, {}, RenderedImage::Format::transparent));
      add(IconRenderer::renderImage(project, size, opaque, RenderedImage::Format::opaque));
    }
    for (const auto& layer : project.layers)
      add(IconRenderer::renderImage(
          project, 1024,
          {.drawBackground = false, .layerIDs = IconRenderer::LayerIDSet{layer.id}}));
    return out;
  }();
  return images;
}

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
