#include <benchmark/benchmark.h>

#include "ExportImages.h"
#include "export/PNGFileReader.h"
#include "render/IconRenderer.h"

namespace pictova::bench {
namespace {

const std::vector<std::vector<std::uint8_t>>& exportPNGs() {
  static const std::vector<std::vector<std::uint8_t>> files = [] {
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& image : exportImages())
      if (auto png = IconRenderer::encodePNG(image)) out.push_back(std::move(*png));
    return out;
  }();
  return files;
}

using Reader = std::optional<PNGFileReader::Info> (*)(std::span<const std::uint8_t>);

// Package verification's read-back of the PNG files an export writes, one
// thread: the check inflating every row (libdeflate) against libpng decoding
// every row, the read-back before it. Aim: at most half of libpng's time.
void BM_ReadBackExportPNGs(benchmark::State& state, Reader read) {
  const auto& files = exportPNGs();
  for (auto _ : state)
    for (const auto& file : files)
      if (!read(file)) state.SkipWithError("a file was refused");
}
BENCHMARK_CAPTURE(BM_ReadBackExportPNGs, check, &PNGFileReader::decode)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBackExportPNGs, libpng, &PNGFileReader::decodeWithLibpng)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pictova::bench
