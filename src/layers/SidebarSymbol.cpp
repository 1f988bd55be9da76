#include "layers/SidebarSymbol.h"

#include <cairo.h>

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "render/SVGArtwork.h"
#include "render/SymbolCatalog.h"

namespace pictova {

QPixmap sidebarSymbol(std::string_view name, int size, const QColor& color,
                      qreal devicePixelRatio) {
  const auto svg = SymbolCatalog::shared().svgData(name);
  if (!svg) return {};
  const auto artwork = SVGArtwork::load(svg->span());
  if (!artwork) return {};
  const int pixels = std::max(1, qRound(size * devicePixelRatio));
  // Cairo's ARGB32 is Qt's premultiplied ARGB32 in native byte order.
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      image.bits(), CAIRO_FORMAT_ARGB32, pixels, pixels, static_cast<int>(image.bytesPerLine()));
  cairo_t* cr = cairo_create(surface);
  artwork->draw(cr, pixels, pixels);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  // The icons are drawn in black: keep their shape, take the colour.
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(image.rect(), color);
  painter.end();
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

QIcon sidebarSymbolIcon(std::string_view name, const QColor& color) {
  QIcon icon;
  icon.addPixmap(sidebarSymbol(name, 16, color), QIcon::Normal);
  QColor disabled = color;
  disabled.setAlphaF(0.35f);
  icon.addPixmap(sidebarSymbol(name, 16, disabled), QIcon::Disabled);
  return icon;
}

}  // namespace pictova
