/*
 * Builds small projects, renders them and reads colours back, so that tests can compare results in
 * artboard units instead of raw pixel words. A typical check passes a project to the renderer,
 * probes a point of the image and compares that colour within a tolerance. Other helpers produce
 * reference images, drawn directly or averaged down from a larger render, and measure how far two
 * images differ. A failed render throws, which ends the test before an empty image is used.
 */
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
  // A point on the artboard's edge falls one past the last pixel: y = 0 in a 1024 px render gives
  // row 1024, which is clamped to 1023.
  px = std::clamp(px, 0, image.width() - 1);
  py = std::clamp(py, 0, image.height() - 1);
  const std::uint32_t p = image.pixel(px, py);
  const double a = double(p >> 24) / 255;
  // Fully transparent pixels have no colour to recover, and dividing by their alpha would be a
  // division by zero.
  if (a == 0) return {0, 0, 0, 0};
  // Dividing by alpha undoes the premultiplication: 0x80800000 has alpha and red both 128/255, so
  // red reads back as 1.
  return {double((p >> 16) & 0xFF) / 255 / a, double((p >> 8) & 0xFF) / 255 / a,
          double(p & 0xFF) / 255 / a, a};
}

// The pixel under artboard point (x, y) of a square render.
inline RGBAColor probe(const RenderedImage& image, double x, double y) {
  // The width sets the scale for both axes, hence the square image. At 64 px the scale is 0.0625,
  // so the point (512, 300) lies in column 32 and, with y flipped, row floor(724 * 0.0625) = 45.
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
  // When transparency is expected only alpha is compared, since the colour of a nearly clear pixel
  // means little. The default tolerance of 0.02 allows about 5 levels of 255.
  const bool near =
      std::fabs(actual.alpha - expected.alpha) <= tolerance &&
      (expected.alpha == 0 || (std::fabs(actual.red - expected.red) <= tolerance &&
                               std::fabs(actual.green - expected.green) <= tolerance &&
                               std::fabs(actual.blue - expected.blue) <= tolerance));
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << describe(actual) << ", expected " << describe(expected);
}

// A project whose small renders differ when drawn directly: its inner
// shadow's offset is whole pixels of the buffer it is cast in.
inline IconProject innerShadowedProject() {
  IconProject project = solidProject({0, 0, 1, 1});
  IconLayer layer = shapeLayer(ShapeKind::circle, 512, 512, 600, 600, {1, 1, 1, 1});
  layer.innerShadowEnabled = true;
  layer.innerShadowColor = RGBAColor{0, 0, 0, 1};
  // 40 of the artboard's 1024 units come to 2.5 px at size 64 but 10 px at 256, so an offset in
  // whole pixels cannot match at both sizes.
  layer.innerShadowOffsetY = 40;
  project.layers.push_back(layer);
  return project;
}

// The project drawn straight at `size` pixels, never supersampled.
inline RenderedImage drawnDirectly(const IconProject& project, int size) {
  // Bypasses `renderImage`, which `render` goes through, so a test can set the two results side by
  // side.
  auto image =
      RenderedImage::draw(size, size, RenderedImage::Format::transparent, [&](cairo_t* cr) {
        DrawingContext context(cr, size);
        IconRenderer::drawProject(context, project, {});
      });
  if (!image) throw std::runtime_error("render failed");
  return *image;
}

// Each pixel the plain average of a factor x factor block of `image`.
inline RenderedImage boxAveraged(const RenderedImage& image, int factor) {
  // Integer division drops columns and rows that don't fill a block. The height is taken to equal
  // the width.
  const int size = image.width() / factor;
  auto averaged =
      RenderedImage::draw(size, size, RenderedImage::Format::transparent, [&](cairo_t* cr) {
        cairo_surface_t* target = cairo_get_target(cr);
        // Cairo requires a flush before its pixel memory is touched directly, and a mark as dirty
        // after the writes so that it sees them.
        cairo_surface_flush(target);
        for (int y = 0; y < size; ++y)
          for (int x = 0; x < size; ++x) {
            std::uint32_t word = 0;
            // The channels are averaged separately and while still premultiplied, so clear pixels
            // add no colour of their own.
            for (int shift = 0; shift < 32; shift += 8) {
              std::uint32_t sum = 0;
              for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                  sum += (image.pixel(x * factor + dx, y * factor + dy) >> shift) & 0xFF;
              // Adding half the divisor rounds to nearest: with factor 4, a sum of 24 gives (24 +
              // 8) / 16 = 2, and 23 gives 1. The result never exceeds 255, so it can't spill into
              // the next channel.
              word |= ((sum + factor * factor / 2) / (factor * factor)) << shift;
            }
            // The stride is in bytes, so the row offset is added before the cast to 32-bit words.
            auto* row = reinterpret_cast<std::uint32_t*>(
                cairo_image_surface_get_data(target) + y * cairo_image_surface_get_stride(target));
            row[x] = word;
          }
        cairo_surface_mark_dirty(target);
      });
  if (!averaged) throw std::runtime_error("render failed");
  return *averaged;
}

// The largest difference of one channel between two images of one size, 0...255.
inline int largestDifference(const RenderedImage& a, const RenderedImage& b) {
  int largest = 0;
  // The bounds come from `a` alone, so `b` must be at least as large.
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      for (int shift = 0; shift < 32; shift += 8)
        largest = std::max(largest, std::abs(int((a.pixel(x, y) >> shift) & 0xFF) -
                                             int((b.pixel(x, y) >> shift) & 0xFF)));
  return largest;
}

inline const RGBAColor transparent{0, 0, 0, 0};
inline const RGBAColor red{1, 0, 0, 1};
inline const RGBAColor green{0, 1, 0, 1};
inline const RGBAColor blue{0, 0, 1, 1};
inline const RGBAColor white{1, 1, 1, 1};
inline const RGBAColor black{0, 0, 0, 1};

}  // namespace pictova::test
