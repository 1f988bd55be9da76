#include "layers/SidebarSymbol.h"

#include <cairo.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "render/SVGArtwork.h"
#include "render/SymbolCatalog.h"

namespace pictova {

namespace {

// The sidebar's symbols that the catalogue's alias table does not name yet,
// as the Bootstrap Icons names they are drawn with (hyphens written as dots).
std::string_view catalogueName(std::string_view name) {
  static const std::map<std::string_view, std::string_view> names{
      {"ellipsis", "three.dots"},
      {"rectangle.3.group", "collection"},
      {"rectangle.3.group.bubble.left", "collection"},
      {"plus.square.on.square", "files"},
      {"line.3.horizontal.decrease", "funnel"},
      {"line.3.horizontal.decrease.circle", "funnel"},
      {"line.3.horizontal.decrease.circle.fill", "funnel.fill"},
      {"scope", "bullseye"},
      {"circle.dotted", "dash.circle.dotted"},
      {"square.2.layers.3d.top.filled", "layer.forward"},
      {"square.2.layers.3d.bottom.filled", "layer.backward"},
      {"square.3.layers.3d.top.filled", "front"},
      {"square.3.layers.3d.bottom.filled", "back"},
      {"lock.open", "unlock"},
  };
  const auto found = names.find(name);
  return found == names.end() ? name : found->second;
}

QPixmap drawnSymbol(std::string_view name, int size, const QColor& color, qreal devicePixelRatio) {
  const auto svg = SymbolCatalog::shared().svgData(catalogueName(name));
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

}  // namespace

QPixmap sidebarSymbol(std::string_view name, int size, const QColor& color,
                      qreal devicePixelRatio) {
  // Rows draw the same few symbols over and over: each is drawn from its SVG
  // once. Used on the UI thread only.
  using Key = std::tuple<std::string, int, QRgb, qreal>;
  static std::map<Key, QPixmap> drawn;
  Key key{std::string(name), size, color.rgba(), devicePixelRatio};
  auto found = drawn.find(key);
  if (found == drawn.end())
    found = drawn.emplace(std::move(key), drawnSymbol(name, size, color, devicePixelRatio)).first;
  return found->second;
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
