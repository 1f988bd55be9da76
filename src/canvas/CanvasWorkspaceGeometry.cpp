/*
 * Works out the artboard's place in the scroll content from the viewport, the zoom and the shown
 * layers, and supplies the zoom limits and caption text. In layout, the side comes first because
 * the overflow insets scale with it; the insets then set the content size, which in turn places
 * the artboard.
 */
#include "canvas/CanvasWorkspaceGeometry.h"

#include <algorithm>
#include <cmath>

#include "canvas/ArtboardOverflow.h"
#include "model/LocalizedText.h"

namespace pictova {

namespace {

// The layers the workspace scrolls for: all, or only the isolated ones.
SharedList<IconLayer> shownLayers(const SharedList<IconLayer>& layers,
                                   const std::set<Uuid>& isolatedLayerIDs) {
  // An empty set means that nothing is isolated, not that nothing shows.
  if (isolatedLayerIDs.empty()) return layers;
  SharedList<IconLayer> shown;
  std::copy_if(layers.begin(), layers.end(), std::back_inserter(shown),
               [&](const IconLayer& layer) { return isolatedLayerIDs.contains(layer.id); });
  return shown;
}

}  // namespace

double CanvasWorkspaceGeometry::sideOfArtboard(QSizeF viewport, double zoom) {
  // The floor of 80 applies before the zoom, so the result can be smaller: a tiny viewport at zoom
  // 0.25 gives 20. A 1000 × 700 viewport at zoom 1 gives 572, limited by its height.
  return zoom * std::max(std::min(viewport.width() - 96, viewport.height() - 128), 80.0);
}

double CanvasWorkspaceGeometry::clampedZoom(double zoom) {
  // NaN fails every comparison and would come out of the clamp below as the minimum zoom.
  if (std::isnan(zoom)) return 1;
  return std::min(maximumZoom, std::max(minimumZoom, zoom));
}

QString CanvasWorkspaceGeometry::percentText(double zoom) {
  return QString::number(static_cast<int>(zoom * 100)) + QLatin1Char('%');
}

CanvasWorkspaceGeometry CanvasWorkspaceGeometry::layout(QSizeF viewport, double zoom,
                                                        const SharedList<IconLayer>& layers,
                                                        const std::set<Uuid>& isolatedLayerIDs) {
  CanvasWorkspaceGeometry geometry;
  const SharedList<IconLayer> shown = shownLayers(layers, isolatedLayerIDs);
  const double side = sideOfArtboard(viewport, zoom);
  geometry.artboardSide = side;
  // The artboard is 1024 units wide in layer coordinates, so this ratio is points per unit.
  geometry.insets = artboardOverflowInsets(shown, side / 1024);
  const QMarginsF& m = geometry.insets;
  const QSizeF content(side + m.left() + m.right(), side + m.top() + m.bottom());
  geometry.contentSize = content.expandedTo(viewport);
  // Room left over is split evenly around artboard and insets together. With a side of 572, a left
  // inset of 100 and a viewport width of 1000, the slack is 328 and the artboard starts at 264,
  // not centred.
  geometry.artboardFrame =
      QRectF(m.left() + (geometry.contentSize.width() - content.width()) / 2,
             m.top() + (geometry.contentSize.height() - content.height()) / 2, side, side);
  // The margin above 1 keeps a rounding error at fit zoom from turning the indicators on.
  geometry.showsScrollIndicators = zoom > 1.0001 || layersExceedArtboard(shown);
  return geometry;
}

QString canvasCaption(bool isBaseDesign, PreviewPlatform platform) {
  const char* english = localizable("Base artwork · shared by all platforms");
  if (!isBaseDesign) {
    // A platform matching no case would keep the base artwork line.
    switch (platform) {
      case PreviewPlatform::iOS:
      case PreviewPlatform::macOS:
        english = localizable("Unmasked artwork · 1024 × 1024 px");
        break;
      case PreviewPlatform::watchOS:
        english = localizable("Circular artwork · 1088 × 1088 px");
        break;
      case PreviewPlatform::android:
        english = localizable("Unmasked adaptive layers · 108 × 108 dp");
        break;
      case PreviewPlatform::windows:
        english = localizable("Unmasked artwork · multi-resolution ICO");
        break;
      case PreviewPlatform::website:
        english = localizable("Unmasked artwork · favicon and touch icon");
        break;
    }
  }
  return QString::fromStdString(localizedText(english));
}

}  // namespace pictova
