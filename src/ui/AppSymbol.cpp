/*
 * Renders catalogue symbols from SVG in a single colour, as images, pixmaps and icons. Requests
 * end in AppSymbol::image, which looks in a locked cache and calls tintedSymbol on a miss; that
 * limits the enlargement by the measured reach of the ink. Icons draw through an engine that asks
 * for an image at each size, while AppSymbol::paint keeps a second cache of finished pixmaps.
 */
#include "ui/AppSymbol.h"

#include <QIconEngine>
#include <QPainter>
#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "render/SymbolCatalog.h"
#include "ui/SVGImage.h"

namespace pictova {

namespace {

class SymbolIconEngine : public QIconEngine {
 public:
  SymbolIconEngine(std::string name, QColor color) : name_(std::move(name)), color_(color) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The symbol stays square and centred: a 100 by 20 rect gives a side of 20 at x offset 40,
    // drawn from 40 pixels at a ratio of 2.
    const int side = std::min(rect.width(), rect.height());
    QImage image = AppSymbol::image(name_, static_cast<int>(side * ratio), colorFor(mode));
    image.setDevicePixelRatio(ratio);
    painter->drawImage(QRect(rect.x() + (rect.width() - side) / 2,
                             rect.y() + (rect.height() - side) / 2, side, side),
                       image);
  }

  // The size is used as pixels with no ratio applied, and the result is a square of the shorter
  // side.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    return QPixmap::fromImage(
        AppSymbol::image(name_, std::min(size.width(), size.height()), colorFor(mode)));
  }

  QIconEngine* clone() const override { return new SymbolIconEngine(name_, color_); }

 private:
  QColor colorFor(QIcon::Mode mode) const {
    QColor color = color_;
    // Scales the colour's own alpha, so a colour at 0.5 drops to 0.175 when disabled.
    if (mode == QIcon::Disabled) color.setAlphaF(color.alphaF() * 0.35);
    return color;
  }

  std::string name_;
  QColor color_;
};

// How far the symbol's ink reaches from the centre of its box, as a fraction
// of half the box: 1 when it touches an edge. Measured once per symbol.
double inkReach(std::string_view systemName, const Bytes& svg) {
  static std::mutex lock;
  static std::map<std::string, double, std::less<>> measured;
  // Held through the measurement too, so two threads asking for the same symbol do not both render
  // it.
  const std::lock_guard guard(lock);
  if (const auto found = measured.find(systemName); found != measured.end()) return found->second;
  constexpr int side = 64;
  const QImage image = svgImage(svg.span(), side, 1);
  int reach = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      // The pixel's far edge from the centre, horizontally and vertically.
      reach = std::max({reach, side / 2 - x, x + 1 - side / 2, side / 2 - y, y + 1 - side / 2});
    }
  }
  // An image without ink counts as reaching the edge, which avoids a division by zero in
  // tintedSymbol and allows no enlargement.
  const double fraction = reach > 0 ? double(reach) / (side / 2) : 1.0;
  measured.emplace(std::string(systemName), fraction);
  return fraction;
}

QImage tintedSymbol(std::string_view systemName, int pixels, const QColor& color,
                    double drawScale) {
  const auto data = SymbolCatalog::shared().svgData(systemName);
  // Only enlargement is limited. Ink reaching 0.875 of the way caps a scale of 1.18 at about 1.14;
  // ink reaching 0.75 would allow 1.33, so 1.18 stands.
  if (data && drawScale > 1) drawScale = std::min(drawScale, 1 / inkReach(systemName, *data));
  QImage image = data ? svgImage(data->span(), pixels, drawScale) : QImage();
  if (image.isNull()) {
    // At least one pixel wide, so that callers get a valid image even for a size of zero.
    image = QImage(std::max(pixels, 1), std::max(pixels, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
  }
  // Tinted: the colour wherever the shape covers.
  QPainter painter(&image);
  // SourceIn keeps the drawn shape's alpha and replaces its colour, so antialiased edges stay
  // smooth.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(image.rect(), color);
  return image;
}

// The tinted images drawn so far, by symbol, size, colour and scale: list
// rows and buttons draw the same few symbols at every repaint, and parsing
// and drawing the artwork each time cost most of a repaint. A few hundred
// small images at most.
class TintedSymbols {
 public:
  template <class Draw>
  QImage find(std::string_view systemName, int pixels, const QColor& color, double drawScale,
              Draw draw) {
    Key key{std::string(systemName), pixels, quint64(color.rgba64()), drawScale};
    {
      const std::lock_guard guard(lock_);
      if (const auto found = images_.find(key); found != images_.end()) return found->second;
    }
    // Drawn without the lock, so a slow symbol does not hold up other threads. Two threads may
    // draw the same key; emplace keeps the first, and each returns its own image.
    QImage image = draw();
    const std::lock_guard guard(lock_);
    // Images already handed out survive the clearing, because QImage shares its data by reference
    // count.
    if (images_.size() >= capacity) images_.clear();
    images_.emplace(std::move(key), image);
    return image;
  }

 private:
  static constexpr std::size_t capacity = 512;
  using Key = std::tuple<std::string, int, quint64, double>;
  std::mutex lock_;
  std::map<Key, QImage> images_;
};

}  // namespace

bool AppSymbol::exists(std::string_view systemName) {
  return SymbolCatalog::shared().svgData(systemName).has_value();
}

QImage AppSymbol::image(std::string_view systemName, int pixels, const QColor& color,
                        double drawScale) {
  static TintedSymbols drawn;
  return drawn.find(systemName, pixels, color, drawScale,
                    [&] { return tintedSymbol(systemName, pixels, color, drawScale); });
}

QPixmap AppSymbol::pixmap(std::string_view systemName, int size, const QColor& color,
                          qreal devicePixelRatio) {
  // A size of 16 at a ratio of 1.25 gives 20 pixels; very small results are raised to 1.
  QPixmap pixmap =
      QPixmap::fromImage(image(systemName, std::max(1, qRound(size * devicePixelRatio)), color));
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

QIcon AppSymbol::icon(std::string_view systemName, const QColor& color) {
  return QIcon(new SymbolIconEngine(std::string(systemName), color));
}

void AppSymbol::paint(QPainter& painter, const QRect& frame, std::string_view systemName, int size,
                      const QColor& color) {
  // The painter must already be active on a device. The ratio is part of the key, so screens of
  // different density get their own pixmaps.
  const qreal ratio = painter.device()->devicePixelRatioF();
  // Used on the UI thread only. Emptied when full rather than grown.
  using Key = std::tuple<std::string, int, QRgb, qreal>;
  static std::map<Key, QPixmap> drawn;
  Key key{std::string(systemName), size, color.rgba(), ratio};
  auto found = drawn.find(key);
  if (found == drawn.end()) {
    if (drawn.size() >= 256) drawn.clear();
    found = drawn.emplace(std::move(key), pixmap(systemName, size, color, ratio)).first;
  }
  // A 40 by 20 frame and a size of 16 give margins of 12 and 2. A symbol larger than the frame
  // gets negative margins and overhangs it.
  const QSize margin = (frame.size() - QSize(size, size)) / 2;
  painter.drawPixmap(frame.topLeft() + QPoint(margin.width(), margin.height()), found->second);
}

}  // namespace pictova
