/*
 * Times loading and drawing separately for an SVG and a PDF built in memory from one shared list
 * of shapes, so the formats are compared on near-identical content. Each benchmark builds its
 * document's bytes first and hands them to a template that works for either artwork type. The load
 * template parses anew in every iteration, while the draw template parses once and then only
 * renders.
 */
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/PDFArtwork.h"
#include "render/RenderedImage.h"
#include "render/SVGArtwork.h"

namespace pictova::bench {
namespace {

// Loading against drawing of vector artwork: whether a parsed document is
// worth keeping between renders. Both documents hold 400 curved, stroked
// shapes, a busy illustration rather than a one-path glyph.
constexpr int shapeCount = 400;

// The start point, the size of the bulge, and a fraction from 0 to 1 that both writers use as the
// red component.
struct Curve {
  double x, y, r, hue;
};

// Nothing here is random, so each run and both formats get the same shapes. For i = 1 the start is
// (606.2, 393.8), r is 11 and hue is 0.13.
std::vector<Curve> curves() {
  std::vector<Curve> result;
  for (int i = 0; i < shapeCount; ++i)
    result.push_back({50 + 900 * std::fmod(i * 0.618, 1.0), 50 + 900 * std::fmod(i * 0.382, 1.0),
                      10.0 + (i % 37), std::fmod(i * 0.13, 1.0)});
  return result;
}

std::vector<std::uint8_t> busySVG() {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1000 1000">)";
  for (const auto& c : curves()) {
    // The minus sign is written as text before r, which works because r is at least 10.
    svg += "<path d=\"M" + std::to_string(c.x) + " " + std::to_string(c.y) + " c " +
           std::to_string(c.r) + " -" + std::to_string(c.r) + " " + std::to_string(2 * c.r) + " " +
           std::to_string(c.r) + " 0 " + std::to_string(2 * c.r) + " z\" fill=\"rgb(" +
           std::to_string(int(255 * c.hue)) + ",120,200)\" stroke=\"#222\" stroke-width=\"2\"/>";
  }
  svg += "</svg>";
  return {svg.begin(), svg.end()};
}

// Cairo may hand over the document in many pieces, so each is added at the end.
cairo_status_t append(void* target, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(target);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

std::vector<std::uint8_t> busyPDF() {
  std::vector<std::uint8_t> bytes;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append, &bytes, 1000, 1000);
  cairo_t* cr = cairo_create(surface);
  for (const auto& c : curves()) {
    cairo_move_to(cr, c.x, c.y);
    cairo_rel_curve_to(cr, c.r, -c.r, 2 * c.r, c.r, 0, 2 * c.r);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, c.hue, 0.47, 0.78);
    // Keeps the path for the stroke below; a plain fill would clear it.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.13, 0.13, 0.13);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  // Writes out what is left of the document, so it must come before the bytes are returned.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return bytes;
}

template <class Artwork>
void load(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  for (auto _ : state) {
    // The artwork is also destroyed within the iteration, so its release is timed too.
    auto artwork = Artwork::load(bytes);
    if (!artwork) state.SkipWithError("artwork did not load");
    benchmark::DoNotOptimize(artwork);
  }
}

// Drawn at 340 px, the size of a typical artwork layer in a 1024 px render.
template <class Artwork>
void draw(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
  const auto artwork = Artwork::load(bytes);
  if (!artwork) {
    state.SkipWithError("artwork did not load");
    return;
  }
  for (auto _ : state) {
    auto image = RenderedImage::draw(340, 340, RenderedImage::Format::transparent,
                                     [&](cairo_t* cr) { artwork->draw(cr, 340, 340); });
    benchmark::DoNotOptimize(image);
  }
}

// The document is an argument, built before the timed loop starts.
void BM_SVGLoad(benchmark::State& state) { load<SVGArtwork>(state, busySVG()); }
BENCHMARK(BM_SVGLoad)->Unit(benchmark::kMillisecond);
void BM_SVGDraw340(benchmark::State& state) { draw<SVGArtwork>(state, busySVG()); }
BENCHMARK(BM_SVGDraw340)->Unit(benchmark::kMillisecond);
void BM_PDFLoad(benchmark::State& state) { load<PDFArtwork>(state, busyPDF()); }
BENCHMARK(BM_PDFLoad)->Unit(benchmark::kMillisecond);
void BM_PDFDraw340(benchmark::State& state) { draw<PDFArtwork>(state, busyPDF()); }
BENCHMARK(BM_PDFDraw340)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pictova::bench
