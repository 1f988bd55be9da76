#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace pictova {

// An owned, immutable bitmap: Cairo ARGB32 (premultiplied alpha, one native
// 32-bit word per pixel) or RGB24 for opaque images. Row 0 is the top row.
// Copies share the pixels; safe to read from any thread.
class RenderedImage {
 public:
  enum class Format { transparent, opaque };

  // A new transparent (or black, when opaque) bitmap drawn by `draw` on a
  // fresh cairo_t of its own. Nothing when the size is not positive or the
  // surface cannot be made.
  static std::optional<RenderedImage> draw(int width, int height, Format format,
                                           const std::function<void(cairo_t*)>& draw);

  // The image surface as it is, shared rather than copied: the caller sees
  // to it that nothing draws on the surface while the image is read.
  static RenderedImage sharing(cairo_surface_t* imageSurface);
  // A rectangle of its pixels, shared alike: it shows what is drawn there
  // afterwards, and keeps the surface alive.
  static RenderedImage sharingArea(cairo_surface_t* imageSurface, int x, int y, int width,
                                   int height);

  // A copy of this image drawn over by `draw` on a fresh cairo_t of its own.
  // Nothing when it cannot be made.
  std::optional<RenderedImage> drawnOver(const std::function<void(cairo_t*)>& draw) const;
  // The pixels of the box at (x, y), shared rather than copied: nothing
  // unless the box lies inside this image.
  std::optional<RenderedImage> part(int x, int y, int width, int height) const;

  int width() const;
  int height() const;
  Format format() const;
  bool isOpaque() const { return format() == Format::opaque; }
  int stride() const;
  const std::uint8_t* data() const;
  // The pixel word at (x, y): 0xAARRGGBB premultiplied (alpha byte 0xFF when opaque).
  std::uint32_t pixel(int x, int y) const;

  // This image redrawn into a size x size bitmap with a high-quality filter.
  std::optional<RenderedImage> resized(int size, Format format) const;

  // For drawing the image as a Cairo source; Cairo only reads it.
  cairo_surface_t* surface() const { return surface_.get(); }

 private:
  explicit RenderedImage(cairo_surface_t* surface);
  // `surface` drawn on by `draw`, then owned by the image.
  static std::optional<RenderedImage> drawnOn(cairo_surface_t* surface,
                                              const std::function<void(cairo_t*)>& draw);
  std::shared_ptr<cairo_surface_t> surface_;
};

}  // namespace pictova
