#include "layers/SidebarSymbol.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "ui/AppSymbol.h"

namespace pictova {

QPixmap sidebarSymbol(std::string_view name, int size, const QColor& color,
                      qreal devicePixelRatio) {
  // Rows draw the same few symbols over and over: each is drawn from its SVG
  // once. Used on the UI thread only.
  using Key = std::tuple<std::string, int, QRgb, qreal>;
  static std::map<Key, QPixmap> drawn;
  Key key{std::string(name), size, color.rgba(), devicePixelRatio};
  auto found = drawn.find(key);
  if (found == drawn.end()) {
    const std::string symbol(name);
    if (!AppSymbol::exists(symbol)) return {};
    // Whole symbols: outlined ones (the open lock, the group) reach the
    // edges of their box and would lose their bottom stroke when enlarged.
    QImage image =
        AppSymbol::image(symbol, std::max(1, qRound(size * devicePixelRatio)), color, 1.0);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    found = drawn.emplace(std::move(key), std::move(pixmap)).first;
  }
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

void drawSidebarSymbol(QPainter& painter, const QRect& frame, std::string_view name, int size,
                       const QColor& color) {
  const QPixmap symbol = sidebarSymbol(name, size, color, painter.device()->devicePixelRatioF());
  if (symbol.isNull()) return;
  const QPoint topLeft = frame.center() - QPoint(size / 2, size / 2) + QPoint(1, 1);
  painter.drawPixmap(topLeft, symbol);
}

}  // namespace pictova
