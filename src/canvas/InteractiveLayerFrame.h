#pragma once

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRegion>
#include <QSizeF>
#include <QTransform>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "canvas/CanvasAlignmentGuides.h"
#include "canvas/CanvasInteractionMath.h"
#include "canvas/DelayedImageRender.h"
#include "canvas/GradientTransformOverlay.h"
#include "canvas/LayerDragSession.h"
#include "canvas/LayerPaddings.h"
#include "canvas/ProjectImageRenderer.h"
#include "model/IconLayer.h"

namespace pictova {

// One layer on the artboard and its direct manipulation, without widgets: the
// frame's geometry, its move, resize and rotation gestures, its interaction
// bracket, its gradient handles and its preview render. Locations are
// artboard points ("iconArtboard": origin top-left, y downward). A single
// layer's gesture lives in the live transform and writes the layer once, at
// its end; the whole selection's gestures go to the host. The host paints it
// (paintLayerFrame) and calls update() after its inputs or the layer changed.
class InteractiveLayerFrame : public QObject {
  Q_OBJECT

 public:
  using ResizeHandle = CanvasInteractionMath::ResizeHandle;
  using DragAxis = CanvasInteractionMath::DragAxis;
  using VisibleTransforms = std::vector<std::pair<Uuid, LayerTransform>>;

  static constexpr double handleMargin = 44;
  static constexpr double minimumSide = 16;
  static constexpr double snapThreshold = 8;
  static constexpr std::chrono::milliseconds previewDelay{70};

  struct Inputs {
    bool showsArtwork = true;
    bool selected = false;
    bool showsControls = false;  // the primary selection
    bool editsGradient = false;
    QSizeF canvasSize;
    bool snapToGrid = false;
    double displayScale = 1;  // device pixels per point

    bool looksLike(const Inputs& other) const;
    // Whether the frame draws its outline, or its handles too.
    bool drawsControls() const { return selected || showsControls; }
  };

  struct Host {
    Binding<IconLayer> layer;
    Binding<CanvasAlignmentGuides> guides;
    // The interaction bracket, the drag-start selection and the selection-wide
    // operations; clearGuides is filled in by the frame.
    LayerDragSession::Actions actions;
    std::function<void()> select;
    // Every shown layer's transform, which a move snaps to; none when unset.
    std::function<std::shared_ptr<const VisibleTransforms>()> visibleTransforms;
    LayerPreviewRenderer renderer = sharedQueueLayerPreviewRenderer();
    Debouncer::Scheduler scheduler;  // none: Qt timers
    // The frame's look changed (live geometry, preview, handles).
    std::function<void()> changed;
  };

  // What a press landed on.
  struct Body {};
  struct Rotation {};
  struct GradientHandles {};
  using Target = std::variant<Body, ResizeHandle, Rotation, GradientHandles>;

  InteractiveLayerFrame(Host host, Inputs inputs, QObject* parent = nullptr);
  // The frame goes away: its render is cancelled and a gesture under way ends.
  ~InteractiveLayerFrame() override;

  // New inputs, or the layer changed: runs the lifecycle rules.
  void update(Inputs inputs);
  const Inputs& inputs() const { return inputs_; }
  // The layer as last read from the host (update) or written by the frame.
  const IconLayer& layer() const { return layer_; }

  // Geometry.
  double artboardScale() const { return artboardScale(inputs_.canvasSize); }
  // Points per artboard unit of an artboard drawn at canvasSize.
  static double artboardScale(QSizeF canvasSize);
  LayerTransform displayTransform() const;
  QSizeF displaySize() const;
  QPointF displayCenter() const;
  bool hasUsableGeometry() const;
  QSizeF boxSize() const;
  // From the frame's padded box (origin its top-left corner) to artboard points.
  QTransform boxTransform() const;
  // The artboard rectangle the frame paints into: the box with its handles
  // and the artwork's padding.
  QRectF paintedBounds() const;
  // Where it paints, in whole artboard points: its painted bounds, or for a
  // frame that shows controls alone, along the layer's edges and at the
  // knob, so that a layer moved under the composite repaints little beneath.
  QRegion paintedArea() const;
  bool showsHandles() const;
  bool showsGradientOverlay() const;
  static QPointF resizeHandleCenter(ResizeHandle handle, QSizeF displaySize);
  static QPointF rotationKnobCenter(QSizeF displaySize);

  // Pointer events. hitTest looks at the controls, or at the layer's body.
  std::optional<Target> hitTest(QPointF location, bool controls) const;
  void press(Target target, QPointF location);
  void drag(QPointF location, CanvasModifiers modifiers);
  void release(QPointF location, CanvasModifiers modifiers);

  // Drops the live geometry and the drag state, clears the guides and closes
  // an open interaction; later events of the interrupted drag do nothing.
  void resetInteraction();

  // The three gestures, with the drag's start and current points.
  void moveChanged(QPointF startLocation, QPointF location, CanvasModifiers modifiers);
  void moveEnded(QPointF startLocation, QPointF location, CanvasModifiers modifiers);
  void resizeChanged(ResizeHandle handle, QPointF startLocation, QPointF location,
                     CanvasModifiers modifiers);
  void resizeEnded(ResizeHandle handle, QPointF startLocation, QPointF location,
                   CanvasModifiers modifiers);
  void rotationChanged(QPointF startLocation, QPointF location, CanvasModifiers modifiers);
  void rotationEnded(QPointF startLocation, QPointF location, CanvasModifiers modifiers);

  // Accessibility steps (+1 or −1): 2 units of size, 1° of rotation.
  void adjustLayerSize(ResizeHandle handle, int direction);
  void adjustLayerRotation(int direction);

  // The pure steps of the gestures.
  static LayerTransform movedTransform(const LayerTransform& start, QSizeF translation,
                                       double scale);
  static LayerTransform resizedTransform(const LayerTransform& start, ResizeHandle handle,
                                         double scale, QPointF startLocation, QPointF location,
                                         CanvasModifiers modifiers);
  static LayerTransform rotatedTransform(const LayerTransform& start, QPointF center,
                                         QPointF startLocation, QPointF location,
                                         CanvasModifiers modifiers);
  // The drag's translation with Shift's axis lock; chooses the axis after 4 points.
  QSizeF constrainedTranslation(QPointF startLocation, QPointF location, CanvasModifiers modifiers);

  // The preview: the layer reduced to what its pixels depend on, and its size.
  static IconLayer previewLayer(const IconLayer& layer);
  static bool isVectorArtwork(const IconLayer& layer);
  // `padding`: the layer's preview padding, which its placement and its
  // name, opacity, blending and visibility leave alone.
  static std::int64_t previewPixelSize(const IconLayer& layer, double padding, double artboardScale,
                                       double displayScale);

  // State, for the view and for tests.
  const std::optional<LayerTransform>& interactionTransform() const {
    return interactionTransform_;
  }
  bool interactionInProgress() const { return session_.interactionInProgress(); }
  std::optional<DragAxis> constrainedDragAxis() const { return constrainedDragAxis_; }
  const QImage& previewImage() const { return previewImage_; }
  // Whether its preview is on its way and it has none to show meanwhile.
  bool awaitsPreview() const { return previewPending_ && previewImage_.isNull(); }
  double previewPadding() const { return previewPadding_; }
  GradientTransformOverlay* gradientOverlay() const { return gradientOverlay_.get(); }

 private:
  struct Gesture {
    Target target;
    QPointF start;
    bool started = false;
  };

  void schedulePreviewRender(bool delayed);
  void syncGradientOverlay();
  void clearGuides();
  void writeTransform(const LayerTransform& transform);
  LayerTransform snappedMove(QSizeF translation, CanvasModifiers modifiers,
                             CanvasAlignmentGuides& guides) const;
  QPointF toOverlay(QPointF location) const;
  void changed();
  std::int64_t currentPreviewPixelSize();

  Host host_;
  Inputs inputs_;
  IconLayer layer_;
  LayerDragSession session_;
  DelayedImageRender render_;
  std::optional<LayerTransform> interactionTransform_;
  std::optional<DragAxis> constrainedDragAxis_;
  std::optional<Gesture> gesture_;
  LayerPaddings paddings_;
  IconLayer shownPreviewLayer_;
  std::int64_t shownPixelSize_ = 0;
  QImage previewImage_;
  double previewPadding_ = 0;
  bool previewPending_ = false;  // asked for and not yet come (or failed)
  // Last: it goes first and may still close the bracket as it goes.
  std::unique_ptr<GradientTransformOverlay> gradientOverlay_;
};

}  // namespace pictova
