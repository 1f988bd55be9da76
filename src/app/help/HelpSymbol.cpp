/*
 * Renders SVG data through cairo straight into a QImage, and recolours catalogue symbols made that
 * way into pixmaps for high-density screens.
 */
#include "app/help/HelpSymbol.h"

#include <cairo.h>

#include <QPainter>

#include "render/SVGArtwork.h"
#include "render/SymbolCatalog.h"

namespace pictova {

QImage renderedSVGImage(std::span<const std::uint8_t> svg, int pixels) {
  const auto artwork = SVGArtwork::load(svg);
  if (!artwork) return {};
  // Cairo's ARGB32 is Qt's premultiplied ARGB32 in native byte order.
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, and cairo draws over what is there.
  image.fill(Qt::transparent);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      image.bits(), CAIRO_FORMAT_ARGB32, pixels, pixels, static_cast<int>(image.bytesPerLine()));
  cairo_t* cr = cairo_create(surface);
  artwork->draw(cr, pixels, pixels);
  cairo_destroy(cr);
  // Cairo draws into the image's own memory, so it must finish with it before the image is handed
  // on.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return image;
}

QPixmap helpSymbolPixmap(std::string_view name, int size, const QColor& color,
                         qreal devicePixelRatio) {
  const auto svg = SymbolCatalog::shared().svgData(name);
  if (!svg) return {};
  // Size 14 at ratio 1.5 gives 21 pixels; the minimum of 1 avoids an empty image.
  QImage image = renderedSVGImage(svg->span(), std::max(1, qRound(size * devicePixelRatio)));
  if (image.isNull()) return {};
  // The icons are drawn in black; keep their shape, take the colour.
  QPainter painter(&image);
  // SourceIn multiplies the colour by the alpha already there, so smooth edges survive.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(image.rect(), color);
  painter.end();
  QPixmap pixmap = QPixmap::fromImage(image);
  // Makes those 21 pixels count as 14 logical ones again.
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

}  // namespace pictova
