#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "model/IconProject.h"
#include "render/IconRenderer.h"

namespace pictova::test {

// Pixel probes for render tests: points are given in artboard units (y up)
// and read back straight (un-premultiplied) in 0...1.

// A project with no background and no layers.
inline IconProject blankProject() {
  IconProject project;
  project.backgroundStyle = BackgroundStyle::none;
  return project;
}

inline IconProject solidProject(RGBAColor background) {
  IconProject project = blankProject();
  project.backgroundStyle = BackgroundStyle::solid;
  project.backgroundTop = background;
  return project;
}

inline IconLayer shapeLayer(ShapeKind shape, double x, double y, double width, double height,
                            RGBAColor fill) {
  IconLayer layer;
  layer.kind = LayerKind::shape;
  layer.shape = shape;
  layer.transform = {x, y, width, height, 0};
  layer.fill = fill;
  return layer;
}

inline RenderedImage render(const IconProject& project, int size = 1024,
                            const IconRenderer::DrawOptions& options = {},
                            RenderedImage::Format format = RenderedImage::Format::transparent) {
  auto image = IconRenderer::renderImage(project, size, options, format);
  if (!image) throw std::runtime_error("render failed");
  return *image;
}

inline RGBAColor pixelColor(const RenderedImage& image, int px, int py) {
  px = std::clamp(px, 0, image.width() - 1);
  py = std::clamp(py, 0, image.height() - 1);
  const std::uint32_t p = image.pixel(px, py);
  const double a = double(p >> 24) / 255;
  if (a == 0) return {0, 0, 0, 0};
  return {double((p >> 16) & 0xFF) / 255 / a, double((p >> 8) & 0xFF) / 255 / a,
          double(p & 0xFF) / 255 / a, a};
}

// The pixel under artboard point (x, y) of a square render.
inline RGBAColor probe(const RenderedImage& image, double x, double y) {
  const double scale = image.width() / 1024.0;
  return pixelColor(image, int(std::floor(x * scale)), int(std::floor((1024 - y) * scale)));
}

inline std::string describe(const RGBAColor& c) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f, %.3f)", c.red, c.green, c.blue, c.alpha);
  return text;
}

inline ::testing::AssertionResult colorNear(const RGBAColor& actual, const RGBAColor& expected,
                                            double tolerance = 0.02) {
  const bool near =
      std::fabs(actual.alpha - expected.alpha) <= tolerance &&
      (expected.alpha == 0 || (std::fabs(actual.red - expected.red) <= tolerance &&
                               std::fabs(actual.green - expected.green) <= tolerance &&
                               std::fabs(actual.blue - expected.blue) <= tolerance));
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << describe(actual) << ", expected " << describe(expected);
}

inline const RGBAColor transparent{0, 0, 0, 0};
inline const RGBAColor red{1, 0, 0, 1};
inline const RGBAColor green{0, 1, 0, 1};
inline const RGBAColor blue{0, 0, 1, 1};
inline const RGBAColor white{1, 1, 1, 1};
inline const RGBAColor black{0, 0, 0, 1};

}  // namespace pictova::test
