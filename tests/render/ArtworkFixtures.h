#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "model/IconLayer.h"

namespace pictova::test {

// Small artwork made in the test, so each fixture shows what it checks.

inline cairo_status_t appendBytes(void* target, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(target);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// A PNG of width x height pixels drawn by `draw` (Cairo's y-down pixels).
inline Bytes pngBytes(int width, int height, const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  cairo_destroy(cr);
  std::vector<std::uint8_t> bytes;
  cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
  cairo_surface_destroy(surface);
  return Bytes(std::move(bytes));
}

// A one-page PDF of width x height points drawn by `draw` (y down).
inline Bytes pdfBytes(double width, double height, const std::function<void(cairo_t*)>& draw) {
  std::vector<std::uint8_t> bytes;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(appendBytes, &bytes, width, height);
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return Bytes(std::move(bytes));
}

// Top half one colour, bottom half another: shows which way up artwork lands.
inline std::function<void(cairo_t*)> topAndBottom(double width, double height, const RGBAColor& top,
                                                  const RGBAColor& bottom) {
  return [=](cairo_t* cr) {
    cairo_set_source_rgba(cr, top.red, top.green, top.blue, top.alpha);
    cairo_rectangle(cr, 0, 0, width, height / 2);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, bottom.red, bottom.green, bottom.blue, bottom.alpha);
    cairo_rectangle(cr, 0, height / 2, width, height / 2);
    cairo_fill(cr);
  };
}

inline Bytes textBytes(const std::string& text) { return Bytes({text.begin(), text.end()}); }

inline Bytes fixtureBytes(const std::string& name) {
  std::ifstream file(std::string(PICTOVA_FIXTURES_DIR) + "/artwork/" + name, std::ios::binary);
  return Bytes({std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
}

inline IconLayer artworkLayer(Bytes bytes, const std::string& filename, LayerTransform frame) {
  IconLayer layer;
  layer.kind = LayerKind::image;
  layer.imageData = std::move(bytes);
  layer.sourceFilename = filename;
  layer.transform = frame;
  return layer;
}

inline IconLayer symbolLayer(const std::string& name, LayerTransform frame, RGBAColor fill) {
  IconLayer layer;
  layer.kind = LayerKind::symbol;
  layer.symbolName = name;
  layer.transform = frame;
  layer.fill = fill;
  return layer;
}

}  // namespace pictova::test
