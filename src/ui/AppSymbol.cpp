#include "ui/AppSymbol.h"

#include <cairo.h>

#include <QIconEngine>
#include <QPainter>
#include <algorithm>

#include "render/SVGArtwork.h"
#include "render/SymbolCatalog.h"

namespace pictova {

namespace {

class SymbolIconEngine : public QIconEngine {
 public:
  SymbolIconEngine(std::string name, QColor color) : name_(std::move(name)), color_(color) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const int side = std::min(rect.width(), rect.height());
    QImage image = AppSymbol::image(name_, static_cast<int>(side * ratio), colorFor(mode));
    image.setDevicePixelRatio(ratio);
    painter->drawImage(QRect(rect.x() + (rect.width() - side) / 2,
                             rect.y() + (rect.height() - side) / 2, side, side),
                       image);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    return QPixmap::fromImage(
        AppSymbol::image(name_, std::min(size.width(), size.height()), colorFor(mode)));
  }

  QIconEngine* clone() const override { return new SymbolIconEngine(name_, color_); }

 private:
  QColor colorFor(QIcon::Mode mode) const {
    QColor color = color_;
    if (mode == QIcon::Disabled) color.setAlphaF(color.alphaF() * 0.35);
    return color;
  }

  std::string name_;
  QColor color_;
};

}  // namespace

bool AppSymbol::exists(const std::string& systemName) {
  return SymbolCatalog::shared().svgData(systemName).has_value();
}

QImage AppSymbol::image(const std::string& systemName, int pixels, const QColor& color,
                        double glyphScale) {
  QImage image(std::max(pixels, 1), std::max(pixels, 1), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  auto data = SymbolCatalog::shared().svgData(systemName);
  auto artwork = data ? SVGArtwork::load(data->span()) : std::nullopt;
  if (!artwork) return image;

  // The symbol's shape, drawn by Cairo straight into the image's pixels.
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_ARGB32, image.width(),
                                          image.height(), static_cast<int>(image.bytesPerLine()));
  cairo_t* cr = cairo_create(surface);
  const double side = image.width() * glyphScale;
  const double inset = (image.width() - side) / 2;
  cairo_translate(cr, inset, inset);
  artwork->draw(cr, side, side);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);

  // Tinted: the colour wherever the shape covers.
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(image.rect(), color);
  return image;
}

QIcon AppSymbol::icon(const std::string& systemName, const QColor& color) {
  return QIcon(new SymbolIconEngine(systemName, color));
}

}  // namespace pictova
