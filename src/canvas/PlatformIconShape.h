#pragma once

#include <QPainterPath>
#include <QRectF>

#include "model/ModelEnums.h"

namespace pictova {

// The corner fraction of the Apple icon mask.
inline constexpr double appleMaskCornerFraction = 0.2237;

// A rounded rectangle whose corners ease out of the straight edges instead of
// starting a circular arc abruptly; the one path every rounded tile, row and
// handle of the canvas uses. A radius of 0 gives the plain rectangle.
QPainterPath continuousRoundedRect(const QRectF& rect, double radius);

// The rounded square of an icon mask: the corner radius is a fixed fraction of
// the shorter side of the rectangle it fills.
struct PlatformIconShape {
  double cornerFraction = 0;

  double cornerRadius(QSizeF size) const;
  QPainterPath path(const QRectF& rect) const;
};

// The outline forms of the safe-area overlay.
enum class SafeAreaOutlineKind { rectangle, squircle, circle };

// The icon mask of a platform's icons, filling `rect`.
QPainterPath platformMaskShape(PreviewPlatform platform, const QRectF& rect);

// The corner fraction of a squircle outline `sizeFraction` of the artboard
// wide whose radius is `cornerFraction` of the artboard side.
double safeAreaSquircleCornerFraction(double sizeFraction, double cornerFraction);

// A safe-area outline filling `rect` (the caller sizes it to sizeFraction × side).
QPainterPath safeAreaOutlineShape(SafeAreaOutlineKind kind, double sizeFraction,
                                  double cornerFraction, const QRectF& rect);

}  // namespace pictova
