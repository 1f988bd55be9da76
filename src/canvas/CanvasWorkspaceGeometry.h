#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <set>
#include <vector>

#include "model/IconLayer.h"
#include "model/ModelEnums.h"
#include "model/SharedList.h"

namespace pictova {

// Where the artboard sits in the canvas workspace and how far it zooms.
// Points throughout; the scroll content is at least the viewport's size.
struct CanvasWorkspaceGeometry {
  static constexpr double minimumZoom = 0.25;
  static constexpr double maximumZoom = 4.0;
  static constexpr double zoomStep = 0.25;

  double artboardSide = 0;
  QMarginsF insets;      // around the artboard; left is the leading side
  QSizeF contentSize;    // the scroll content (container)
  QRectF artboardFrame;  // in scroll-content coordinates
  bool showsScrollIndicators = false;

  // The layout for a viewport at a zoom, with the layers the canvas shows.
  static CanvasWorkspaceGeometry layout(QSizeF viewport, double zoom,
                                        const SharedList<IconLayer>& layers,
                                        const std::set<Uuid>& isolatedLayerIDs);

  // At zoom 1 the artboard fits the viewport's free space, never under 80 points.
  static double sideOfArtboard(QSizeF viewport, double zoom);

  static double clampedZoom(double zoom);
  static double zoomedIn(double zoom) { return clampedZoom(zoom + zoomStep); }
  static double zoomedOut(double zoom) { return clampedZoom(zoom - zoomStep); }
  // A pinch scales the zoom it started from.
  static double pinched(double startZoom, double magnification) {
    return clampedZoom(magnification * startZoom);
  }
  // "25%" … "400%": the percentage cut to a whole number.
  static QString percentText(double zoom);
  // The grid's minor lines show from zoom 2 up.
  static bool showsMinorGrid(double zoom) { return zoom >= 2.0; }
};

// The line over the artboard naming what is edited: the base design, or the
// artwork size of the previewed platform.
QString canvasCaption(bool isBaseDesign, PreviewPlatform platform);

}  // namespace pictova
