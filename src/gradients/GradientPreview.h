#pragma once

#include <QImage>
#include <QSize>

#include "model/IconGradient.h"

typedef struct _cairo cairo_t;

namespace pictova {

// The on-screen drawing of a gradient, apart from the icon renderer's: stop
// values come from the normalised gradient, the geometry (kind, angle, centre,
// radius, scales) from the gradient as given. Drawn with Cairo, so stops that
// share a location stay a hard edge.
class GradientPreview {
 public:
  struct LocalRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
  };

  // The w x h drawing rectangle expressed in the gradient's local space
  // (translated to the centre, rotated by -angle, scaled), so that filling it
  // after the transform covers the whole drawing.
  static LocalRect coveringRect(const IconGradient& gradient, double width, double height);

  // Fills the rectangle (0, 0, width, height) of `cr` with the gradient.
  static void draw(cairo_t* cr, const IconGradient& gradient, double width, double height);

  // The gradient drawn into a transparent premultiplied image of `size` points
  // at the given device pixel ratio.
  static QImage image(const IconGradient& gradient, QSize size, qreal devicePixelRatio = 1);
};

}  // namespace pictova
