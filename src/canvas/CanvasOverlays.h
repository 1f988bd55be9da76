#pragma once

#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <optional>
#include <vector>

#include "canvas/CanvasAlignmentGuides.h"
#include "canvas/PlatformIconShape.h"

namespace pictova {

// The colour of the workspace around the artboard.
class CanvasBackdrop : public QWidget {
  Q_OBJECT

 public:
  explicit CanvasBackdrop(QWidget* parent = nullptr);

  // A widget above this one, not among its siblings, that paints every one
  // of its pixels while it is marked WA_OpaquePaintEvent: where it shows,
  // this paints nothing. Qt leaves out what opaque siblings and children
  // cover, not what a sibling's descendant does (the artboard, inside the
  // scroll area above this).
  void setCoveredBy(QWidget* opaque);
  // The part of `asked` this paints.
  QRegion paintedRegion(const QRegion& asked) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<QWidget> coveredBy_;
};

// The artboard grid in white, every 64 units, and every 16 with the minor
// lines, drawn as one layer at the given opacity (crossings are no brighter)
// from a bitmap made once per size.
class GridOverlay : public QWidget {
  Q_OBJECT

 public:
  struct Line {
    QLineF line;
    double width;
  };

  explicit GridOverlay(QWidget* parent = nullptr);
  void setShowMinor(bool showMinor);
  void setOpacity(double opacity);

  // Minor lines first so the major ones lie over them.
  static std::vector<Line> lines(QSizeF size, bool showMinor);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool showMinor_ = false;
  double opacity_ = 1;
  QImage image_;
};

// The snap guides of a layer move, dashed in the accent colour.
class AlignmentGuidesOverlay : public QWidget {
  Q_OBJECT

 public:
  explicit AlignmentGuidesOverlay(QWidget* parent = nullptr);
  void setGuides(CanvasAlignmentGuides guides);

  static QPainterPath path(QSizeF size, const CanvasAlignmentGuides& guides);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CanvasAlignmentGuides guides_;
};

// One outline of the safe-area overlay, as fractions of the artboard side.
struct SafeAreaOutline {
  SafeAreaOutlineKind kind;
  double size;
  double corner;
};

// The platform's icon mask (solid) and the zone critical content stays in (dashed).
class SafeAreaOverlay : public QWidget {
  Q_OBJECT

 public:
  struct Outlines {
    std::optional<SafeAreaOutline> mask;
    SafeAreaOutline safeZone;
  };
  struct Stroke {
    QPainterPath path;
    bool dashed;
  };

  explicit SafeAreaOverlay(PreviewPlatform platform, QWidget* parent = nullptr);
  void setPlatform(PreviewPlatform platform);

  static Outlines outlines(PreviewPlatform platform);
  // The outlines centred on the largest square of `size`, mask first.
  static std::vector<Stroke> strokes(PreviewPlatform platform, QSizeF size);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PreviewPlatform platform_;
};

}  // namespace pictova
