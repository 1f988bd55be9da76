#include "ui/AppSymbol.h"

#include <QIconEngine>
#include <QPainter>
#include <algorithm>

#include "render/SymbolCatalog.h"
#include "ui/SVGImage.h"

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

QImage AppSymbol::image(const std::string& systemName, int pixels, const QColor& color) {
  const auto data = SymbolCatalog::shared().svgData(systemName);
  QImage image = data ? svgImage(data->span(), pixels, scale) : QImage();
  if (image.isNull()) {
    image = QImage(std::max(pixels, 1), std::max(pixels, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
  }
  // Tinted: the colour wherever the shape covers.
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(image.rect(), color);
  return image;
}

QPixmap AppSymbol::pixmap(const std::string& systemName, int size, const QColor& color,
                          qreal devicePixelRatio) {
  QPixmap pixmap =
      QPixmap::fromImage(image(systemName, std::max(1, qRound(size * devicePixelRatio)), color));
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

QIcon AppSymbol::icon(const std::string& systemName, const QColor& color) {
  return QIcon(new SymbolIconEngine(systemName, color));
}

}  // namespace pictova
