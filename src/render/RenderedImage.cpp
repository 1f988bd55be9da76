/*
 * Wraps a Cairo image surface in a shared pointer whose deleter gives back one reference. New
 * bitmaps, blank or copied from an existing one, go through drawnOn, which takes over the surface,
 * runs the caller's drawing and flushes before the pixels are read. Views of existing pixels skip
 * that step and instead hold a reference to the surface they look into.
 */
#include "render/RenderedImage.h"

#include <cstring>

#include "render/ImageDownscale.h"
#include "render/PixelBufferPool.h"

namespace pictova {

namespace {

cairo_format_t cairoFormat(RenderedImage::Format format) {
  return format == RenderedImage::Format::opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
}

}  // namespace

// Takes over the caller's reference without adding one, so a borrowed surface has to be referenced
// first, as sharing does.
RenderedImage::RenderedImage(cairo_surface_t* surface) : surface_(surface, cairo_surface_destroy) {}

std::optional<RenderedImage> RenderedImage::draw(int width, int height, Format format,
                                                 const std::function<void(cairo_t*)>& draw) {
  if (width <= 0 || height <= 0) return std::nullopt;
  return drawnOn(PixelBufferPool::createSurface(cairoFormat(format), width, height), draw);
}

std::optional<RenderedImage> RenderedImage::drawnOver(
    const std::function<void(cairo_t*)>& draw) const {
  // Undefined contents will do, since the copy below overwrites every row; a surface that failed
  // is left for drawnOn to destroy.
  cairo_surface_t* copy =
      PixelBufferPool::createSurface(cairo_image_surface_get_format(surface()), width(), height(),
                                     PixelBufferPool::Contents::undefined);
  if (cairo_surface_status(copy) == CAIRO_STATUS_SUCCESS) {
    // The same format and width: the same rows.
    std::memcpy(cairo_image_surface_get_data(copy), data(), std::size_t(stride()) * height());
    // Cairo must be told of pixels written without going through it.
    cairo_surface_mark_dirty(copy);
  }
  return drawnOn(copy, draw);
}

std::optional<RenderedImage> RenderedImage::drawnOn(cairo_surface_t* surface,
                                                    const std::function<void(cairo_t*)>& draw) {
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  RenderedImage image(surface);
  cairo_t* cr = cairo_create(surface);
  draw(cr);
  // Cairo errors stick to the context, so one check after draw catches a failure in any of its
  // calls.
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (!drawn) return std::nullopt;
  return image;
}

std::optional<RenderedImage> RenderedImage::part(int x, int y, int width, int height) const {
  // Subtracting keeps x + width from overflowing: 100 pixels wide, x = 90 leaves room for a width
  // of 10 but not 11.
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || width > this->width() - x ||
      height > this->height() - y)
    return std::nullopt;
  return sharingArea(surface(), x, y, width, height);
}

RenderedImage RenderedImage::sharing(cairo_surface_t* imageSurface) {
  return RenderedImage(cairo_surface_reference(imageSurface));
}

RenderedImage RenderedImage::sharingArea(cairo_surface_t* imageSurface, int x, int y, int width,
                                         int height) {
  const int stride = cairo_image_surface_get_stride(imageSurface);
  // With a stride of 400, (3, 2) starts at byte 2 * 400 + 3 * 4 = 812. Keeping the parent's stride
  // makes each row step past the pixels outside the area.
  cairo_surface_t* area = cairo_image_surface_create_for_data(
      cairo_image_surface_get_data(imageSurface) + std::ptrdiff_t(y) * stride + x * 4,
      cairo_image_surface_get_format(imageSurface), width, height, stride);
  static cairo_user_data_key_t parentKey;
  // The new surface only borrows the bytes, so it carries a reference to the parent, released when
  // the area itself is destroyed.
  cairo_surface_set_user_data(
      area, &parentKey, cairo_surface_reference(imageSurface),
      [](void* parent) { cairo_surface_destroy(static_cast<cairo_surface_t*>(parent)); });
  return RenderedImage(area);
}

int RenderedImage::width() const { return cairo_image_surface_get_width(surface()); }

int RenderedImage::height() const { return cairo_image_surface_get_height(surface()); }

RenderedImage::Format RenderedImage::format() const {
  return cairo_image_surface_get_format(surface()) == CAIRO_FORMAT_RGB24 ? Format::opaque
                                                                         : Format::transparent;
}

int RenderedImage::stride() const { return cairo_image_surface_get_stride(surface()); }

const std::uint8_t* RenderedImage::data() const { return cairo_image_surface_get_data(surface()); }

std::uint32_t RenderedImage::pixel(int x, int y) const {
  const auto* row = reinterpret_cast<const std::uint32_t*>(data() + std::size_t(y) * stride());
  const std::uint32_t word = row[x];
  // RGB24 leaves the top byte unused, so it is forced to full alpha.
  return isOpaque() ? (word | 0xFF000000u) : word;
}

std::optional<RenderedImage> RenderedImage::resized(int size, Format format) const {
  return draw(size, size, format, [&](cairo_t* cr) {
    cairo_scale(cr, double(size) / width(), double(size) / height());
    // The same pixels as Cairo's paint below, computed directly where it can.
    if (imageDownscale::paintDownscaled(cr, surface())) return;
    cairo_set_source_surface(cr, surface(), 0, 0);
    // GOOD downscales with a box-like convolution rather than point sampling.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Samples beyond the border repeat the edge pixels; otherwise they would blend with
    // transparency and fade the rim.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
  });
}

}  // namespace pictova
