/*
 * Paints the workspace colour behind the artboard and the grid, alignment guides and safe area
 * over it. The overlays' geometry comes from static functions that turn a size into lines or
 * paths, and painting calls them with the widget's current size. Setters store their value and ask
 * for a repaint. The grid alone keeps a rendered bitmap, which has to be dropped when its set of
 * lines changes. Guides and safe-area outlines are stroked twice, a dark line below a brighter
 * one, so that they stand out from the artwork.
 */
#include "canvas/CanvasOverlays.h"

#include <QPaintEvent>
#include <QPainter>

#include "canvas/CanvasPens.h"
#include "canvas/RectByRectPainting.h"
#include "model/EnumText.h"
#include "model/LocalizedText.h"

namespace pictova {

namespace {

constexpr double artboardUnits = 1024;

// The overlays lie above the artwork: without the first attribute they would take its mouse
// events, and the second keeps Qt from filling their background over it.
void makePassive(QWidget* widget) {
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  widget->setAttribute(Qt::WA_NoSystemBackground);
}

}  // namespace

CanvasBackdrop::CanvasBackdrop(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CanvasBackdrop::setCoveredBy(QWidget* opaque) { coveredBy_ = opaque; }

QRegion CanvasBackdrop::paintedRegion(const QRegion& asked) const {
  // A cover that is gone, hidden or not marked opaque can't be counted on to fill its pixels, so
  // the whole request is painted.
  if (!coveredBy_ || !coveredBy_->isVisible() ||
      !coveredBy_->testAttribute(Qt::WA_OpaquePaintEvent))
    return asked;
  // Where it shows: cut by the scroll area's viewport and whatever else
  // holds it, in the window's coordinates.
  const QWidget* top = window();
  // The cover is no ancestor or child of this widget, and mapTo works only towards an ancestor, so
  // both meet in the coordinates of their common window.
  auto inTop = [top](const QWidget* widget) {
    return QRect(widget->mapTo(top, QPoint()), widget->size());
  };
  // Each holder can only cut this down: an artboard 2000 points wide in a viewport of 800 leaves
  // out at most those 800.
  QRect shown = inTop(coveredBy_);
  for (const QWidget* holder = coveredBy_->parentWidget(); holder && holder != top;
       holder = holder->parentWidget())
    shown &= inTop(holder);
  // Mapping the window's origin into this widget gives the shift that brings the shown rectangle
  // into the coordinates of `asked`.
  return asked - shown.translated(mapFrom(top, QPoint()));
}

void CanvasBackdrop::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // A factor of 112 divides the colour's brightness by 1.12, so the workspace stays slightly
  // darker than the window whatever the palette.
  const QColor colour = palette().color(QPalette::Window).darker(112);
  paintRectByRect(painter, paintedRegion(event->region()),
                  [&](const QRect& rect) { painter.fillRect(rect, colour); });
}

GridOverlay::GridOverlay(QWidget* parent) : QWidget(parent) { makePassive(this); }

void GridOverlay::setShowMinor(bool showMinor) {
  if (showMinor_ == showMinor) return;
  showMinor_ = showMinor;
  // A null bitmap fails the size check in paintEvent and is drawn anew; otherwise the old lines
  // would stay until the next resize.
  image_ = QImage();
  update();
}

void GridOverlay::setOpacity(double opacity) {
  // The bitmap can stay, as the opacity is applied when it is drawn to the widget.
  opacity_ = opacity;
  update();
}

std::vector<GridOverlay::Line> GridOverlay::lines(QSizeF size, bool showMinor) {
  std::vector<Line> lines;
  std::vector<int> spacings{64};
  if (showMinor) spacings.insert(spacings.begin(), 16);
  for (int spacing : spacings) {
    const double width = spacing == 64 ? 1.0 : 0.5;
    // Both edges are included, so there are 1024 / 64 + 1 = 17 major lines each way, and 65 at the
    // minor spacing.
    for (int p = 0; p <= artboardUnits; p += spacing) {
      const double x = p / artboardUnits * size.width();
      lines.push_back({QLineF(x, 0, x, size.height()), width});
    }
    for (int p = 0; p <= artboardUnits; p += spacing) {
      // No flip is needed for the upward artboard y: 1024 is a multiple of both spacings, so the
      // lines fall in the same places from either end.
      const double y = p / artboardUnits * size.height();
      lines.push_back({QLineF(0, y, size.width(), y), width});
    }
  }
  return lines;
}

void GridOverlay::paintEvent(QPaintEvent* event) {
  const double ratio = devicePixelRatioF();
  // Compared in device pixels, so moving to a screen with another pixel ratio renews the bitmap
  // just as a resize does.
  if (image_.size() != size() * ratio) {
    image_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::transparent);
    QPainter lines(&image_);
    lines.setRenderHint(QPainter::Antialiasing);
    for (const Line& line : GridOverlay::lines(size(), showMinor_)) {
      lines.setPen(QPen(Qt::white, line.width));
      lines.drawLine(line.line);
    }
  }
  QPainter painter(this);
  painter.setOpacity(opacity_);
  // The target is in points and the source in the bitmap's pixels: at a ratio of 2, the part at
  // (10, 10) is read from (20, 20).
  painter.drawImage(event->rect(), image_,
                    QRectF(event->rect().topLeft() * ratio, event->rect().size() * ratio));
}

AlignmentGuidesOverlay::AlignmentGuidesOverlay(QWidget* parent) : QWidget(parent) {
  makePassive(this);
}

void AlignmentGuidesOverlay::setGuides(CanvasAlignmentGuides guides) {
  if (guides_ == guides) return;
  guides_ = std::move(guides);
  update();
}

QPainterPath AlignmentGuidesOverlay::path(QSizeF size, const CanvasAlignmentGuides& guides) {
  QPainterPath path;
  for (double g : guides.vertical) {
    const double x = size.width() * g / artboardUnits;
    path.moveTo(x, 0);
    path.lineTo(x, size.height());
  }
  for (double g : guides.horizontal) {
    // Guides count upward from the bottom edge, so one at 256 is drawn at (1024 − 256) / 1024,
    // three quarters of the way down.
    const double y = size.height() * (artboardUnits - g) / artboardUnits;
    path.moveTo(0, y);
    path.lineTo(size.width(), y);
  }
  return path;
}

void AlignmentGuidesOverlay::paintEvent(QPaintEvent*) {
  const QPainterPath guides = path(size(), guides_);
  if (guides.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A soft dark edge keeps the guides visible on light artwork.
  painter.setPen(canvasOutlinePen(QColor(0, 0, 0, 115), 2));
  painter.drawPath(guides);
  // The dark line below is solid, so it also shows in the gaps between these dashes.
  painter.setPen(canvasOutlinePen(palette().color(QPalette::Highlight), 1, 5, 3));
  painter.drawPath(guides);
}

SafeAreaOverlay::SafeAreaOverlay(PreviewPlatform platform, QWidget* parent)
    : QWidget(parent), platform_(platform) {
  makePassive(this);
  // The platform is already stored; this call is for the accessible name and the object name.
  setPlatform(platform);
}

void SafeAreaOverlay::setPlatform(PreviewPlatform platform) {
  platform_ = platform;
  setAccessibleName(QString::fromStdString(localizedText("Platform safe area")));
  setObjectName(QString::fromUtf8(rawValue(platform).data(), rawValue(platform).size()) +
                QStringLiteral(" Safe Area"));
  update();
}

SafeAreaOverlay::Outlines SafeAreaOverlay::outlines(PreviewPlatform platform) {
  using Kind = SafeAreaOutlineKind;
  // The Apple safe zone's corners are concentric with the mask's.
  const SafeAreaOutline appleZone{Kind::squircle, 0.8, appleMaskCornerFraction - (1 - 0.8) / 2};
  switch (platform) {
    case PreviewPlatform::iOS:
    case PreviewPlatform::macOS:
      // The mask and the zone lie (1 − 0.8) / 2 = 0.1 of the side apart, which is the amount taken
      // off the mask's corner for the zone's.
      return {SafeAreaOutline{Kind::squircle, 1, appleMaskCornerFraction}, appleZone};
    case PreviewPlatform::watchOS:
      return {SafeAreaOutline{Kind::circle, 1, 0}, {Kind::circle, 0.8, 0}};
    case PreviewPlatform::android:
      // On a side of 108 units the mask is 72 across and the zone 66, which leaves 3 units between
      // them all round.
      return {SafeAreaOutline{Kind::circle, 2.0 / 3.0, 0}, {Kind::circle, 66.0 / 108.0, 0}};
    case PreviewPlatform::windows:
      // Without a mask, strokes() returns the dashed zone alone.
      return {std::nullopt, {Kind::rectangle, 0.75, 0}};
    case PreviewPlatform::website:
      break;
  }
  return {std::nullopt, {Kind::circle, 0.8, 0}};
}

std::vector<SafeAreaOverlay::Stroke> SafeAreaOverlay::strokes(PreviewPlatform platform,
                                                              QSizeF size) {
  std::vector<Stroke> strokes;
  const double side = std::min(size.width(), size.height());
  if (!(side > 0)) return strokes;
  const QPointF centre(size.width() / 2, size.height() / 2);
  auto shape = [&](const SafeAreaOutline& outline) {
    // On a side of 500 a size of 0.8 gives an extent of 400, set 50 in from each edge of the
    // centred square.
    const double extent = outline.size * side;
    const QRectF rect(centre - QPointF(extent / 2, extent / 2), QSizeF(extent, extent));
    return safeAreaOutlineShape(outline.kind, outline.size, outline.corner, rect);
  };
  const Outlines forms = outlines(platform);
  if (forms.mask) strokes.push_back({shape(*forms.mask), false});
  strokes.push_back({shape(forms.safeZone), true});
  return strokes;
}

void SafeAreaOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const Stroke& stroke : strokes(platform_, size())) {
    // The dark pen is twice as wide as the bright one drawn next, so it shows on both sides: 0.75
    // points for the dashed zone, 0.875 for the mask.
    painter.setPen(canvasOutlinePen(QColor(0, 0, 0, 87), stroke.dashed ? 3.0 : 3.5));
    painter.drawPath(stroke.path);
    if (stroke.dashed) {
      painter.setPen(canvasOutlinePen(QColor(255, 255, 255, 230), 1.5, 7, 7));
    } else {
      QColor accent = palette().color(QPalette::Highlight);
      accent.setAlphaF(0.95f);
      painter.setPen(canvasOutlinePen(accent, 1.75));
    }
    painter.drawPath(stroke.path);
  }
}

}  // namespace pictova
