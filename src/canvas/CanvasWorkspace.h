#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "canvas/CanvasSelectionBindings.h"
#include "canvas/CanvasWorkspaceGeometry.h"
#include "canvas/ProjectImageRenderer.h"

class QFrame;
class QLabel;
class QNativeGestureEvent;
class QScrollArea;

namespace pictova {

class ArtboardShadow;
class ArtworkBackgroundView;
class CanvasBackdrop;
class CanvasZoomControl;
class GridOverlay;
class LayerInteractionOverlay;
class MarqueeSelectionRectangle;
class MaskedArtworkCompositeView;
class SafeAreaOverlay;
class WorkspaceMarqueeSelectionSurface;

// The centre of the editor window: the artboard of the displayed project on a
// zoomable, two-way scrolling area, with the grid and safe-area overlays, the
// marquee surface around the artboard, a caption at the top and the zoom row
// at the bottom. It reads and writes only its bindings; the editor calls
// refresh() after the values behind them change.
class CanvasWorkspace : public QWidget {
  Q_OBJECT

 public:
  struct Renderers {
    ProjectImageRenderer background = sharedQueueBackgroundRenderer();
    CompositeImageRenderer composite = sharedQueueCompositeRenderer();
    LayerPreviewRenderer layers = sharedQueueLayerPreviewRenderer();
  };

  CanvasWorkspace(CanvasSelectionBindings bindings, Binding<PreviewPlatform> platform,
                  Binding<double> zoom, QWidget* parent = nullptr);
  CanvasWorkspace(CanvasSelectionBindings bindings, Binding<PreviewPlatform> platform,
                  Binding<double> zoom, QWidget* parent, Renderers renderers);

  void setIsolatedLayerIDs(std::set<Uuid> ids);
  const std::set<Uuid>& isolatedLayerIDs() const { return isolatedLayerIDs_; }
  void setBaseDesign(bool isBaseDesign);
  bool isBaseDesign() const { return isBaseDesign_; }
  // The layer whose gradient handles show instead of its resize handles.
  void setGradientEditingLayerID(std::optional<Uuid> id);
  // Called around every gesture on the artboard's layers: one undo step each.
  void setInteractionCallbacks(std::function<void()> began, std::function<void()> ended);
  void refresh();
  // Scrolls the artboard to the middle of the view, wherever the artwork lies.
  void centreArtboard();
  // Whether a gesture on the artboard is under way (between the
  // interaction callbacks' two calls).
  bool gestureUnderway() const { return gestureUnderway_; }

  const CanvasWorkspaceGeometry& geometry() const { return geometry_; }
  QScrollArea* scrollArea() const { return scrollArea_; }
  // The square the artboard content (layers, overlays) fills.
  QWidget* artboard() const { return artboard_; }
  CanvasBackdrop* backdrop() const { return backdrop_; }
  WorkspaceMarqueeSelectionSurface* marqueeSurface() const { return surface_; }
  CanvasZoomControl* zoomControl() const { return zoomControl_; }
  QLabel* caption() const { return caption_; }
  QLabel* legend() const { return legend_; }
  GridOverlay* grid() const { return grid_; }
  SafeAreaOverlay* safeArea() const { return safeArea_; }
  MaskedArtworkCompositeView* composite() const { return composite_; }
  LayerInteractionOverlay* layers() const { return layers_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void relayout() { relayout(bindings_.project()); }
  // Lays out the artboard for `project`, then shows the composite when the
  // overlay, at its new size, draws no layer images.
  void relayout(const IconProject& project);
  // Shows the composite of the layers when the overlay draws no layer
  // images: of the project as the overlay shows it, a gesture's moves
  // included, so that a drag that pauses shows them.
  void showCompositeIfNeeded();
  void setZoom(double zoom);
  void showMarquee();
  bool pinch(QNativeGestureEvent* event);

  CanvasSelectionBindings bindings_;
  Binding<PreviewPlatform> platform_;
  Binding<double> zoom_;
  std::set<Uuid> isolatedLayerIDs_;
  bool isBaseDesign_ = true;
  std::function<void()> onInteractionBegan_;
  std::function<void()> onInteractionEnded_;
  bool gestureUnderway_ = false;
  std::pair<QSize, double> laidOutFor_;  // viewport and zoom of the last layout
  int wheelAngle_ = 0;                   // Ctrl+wheel turn short of a notch, in eighths of a degree
  std::optional<double> magnifyStart_;
  double magnification_ = 1;
  std::optional<QPointF> marqueeStart_;
  std::optional<QPointF> marqueeCurrent_;
  CanvasWorkspaceGeometry geometry_;

  CanvasBackdrop* backdrop_;
  QScrollArea* scrollArea_;
  QWidget* content_;
  WorkspaceMarqueeSelectionSurface* surface_;
  ArtboardShadow* shadow_;
  QWidget* artboard_;
  ArtworkBackgroundView* background_;
  MaskedArtworkCompositeView* composite_;
  LayerInteractionOverlay* layers_;
  GridOverlay* grid_;
  SafeAreaOverlay* safeArea_;
  QFrame* border_;
  MarqueeSelectionRectangle* marquee_;
  QLabel* caption_;
  QLabel* legend_;
  CanvasZoomControl* zoomControl_;
};

}  // namespace pictova
