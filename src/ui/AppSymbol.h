#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string>
#include <string_view>

class QPainter;

namespace pictova {

// The interface's symbols: drawn from the same symbol catalogue as symbol
// layers, as vectors at the pixel size asked for (crisp at any device pixel
// ratio), in one colour.
class AppSymbol {
 public:
  // Symbols are drawn this much larger than their frame, about its centre,
  // as far as their ink stays inside it: outlined symbols that reach the
  // edges of their box (the open lock, the group) keep their outer strokes.
  static constexpr double scale = 1.18;

  // Whether the catalogue has the symbol.
  static bool exists(std::string_view systemName);

  // The symbol in a square image of `pixels` pixels, tinted `color`;
  // transparent where the catalogue has no such symbol. A `drawScale` of 1
  // keeps the whole symbol inside the image: a catalogue of symbols, round
  // and filled symbols beside text.
  static QImage image(std::string_view systemName, int pixels, const QColor& color,
                      double drawScale = scale);

  // The symbol for a label on a screen of the given device pixel ratio:
  // `size` logical pixels square, drawn at the screen's own resolution.
  static QPixmap pixmap(std::string_view systemName, int size, const QColor& color,
                        qreal devicePixelRatio);

  // An icon that draws the symbol anew at every size Qt asks for: `color`
  // normally, dimmed when disabled.
  static QIcon icon(std::string_view systemName, const QColor& color);

  // Draws the symbol `size` logical pixels square, centred in `frame`, at the
  // painter's pixel ratio. For the few symbols a view paints over and over
  // (list rows): each size and colour is drawn from its SVG once.
  static void paint(QPainter& painter, const QRect& frame, std::string_view systemName, int size,
                    const QColor& color);
};

}  // namespace pictova
