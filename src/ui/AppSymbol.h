#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string>

namespace pictova {

// The interface's symbols: drawn from the same symbol catalogue as symbol
// layers, as vectors at the pixel size asked for (crisp at any device pixel
// ratio), in one colour.
class AppSymbol {
 public:
  // Symbols are drawn this much larger than their frame, about its centre.
  static constexpr double scale = 1.18;

  // Whether the catalogue has the symbol.
  static bool exists(const std::string& systemName);

  // The symbol in a square image of `pixels` pixels, tinted `color`;
  // transparent where the catalogue has no such symbol.
  static QImage image(const std::string& systemName, int pixels, const QColor& color);

  // The symbol for a label on a screen of the given device pixel ratio:
  // `size` logical pixels square, drawn at the screen's own resolution.
  static QPixmap pixmap(const std::string& systemName, int size, const QColor& color,
                        qreal devicePixelRatio);

  // An icon that draws the symbol anew at every size Qt asks for: `color`
  // normally, dimmed when disabled.
  static QIcon icon(const std::string& systemName, const QColor& color);
};

}  // namespace pictova
