#include "app/ApplicationIcon.h"

#include <QFile>
#include <QPixmap>
#include <cstdint>
#include <span>

#include "ui/SVGImage.h"

namespace pictova {

QImage applicationIconImage(int pixels) {
  QFile file(QStringLiteral(":/icons/pictova.svg"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray svg = file.readAll();
  return svgImage(std::span(reinterpret_cast<const std::uint8_t*>(svg.constData()), svg.size()),
                  pixels);
}

QIcon applicationIcon() {
  // Qt has no SVG reader here: the sizes are drawn once, up front.
  static const QIcon icon = [] {
    QIcon sized;
    for (int pixels : {16, 22, 24, 32, 48, 64, 128, 256})
      sized.addPixmap(QPixmap::fromImage(applicationIconImage(pixels)));
    return sized;
  }();
  return icon;
}

}  // namespace pictova
