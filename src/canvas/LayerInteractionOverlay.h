#pragma once

#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "canvas/ArtboardSelection.h"
#include "canvas/ArtworkHandover.h"
#include "canvas/CanvasAlignmentGuides.h"
#include "canvas/Debouncer.h"
#include "canvas/GestureStackPictures.h"
#include "canvas/InteractiveLayerFrame.h"
#include "canvas/LayerFramePainter.h"
#include "canvas/LayerPaddings.h"
#include "canvas/MarqueeSelection.h"
#include "canvas/MultiLayerTransform.h"
#include "canvas/ProjectImageRenderer.h"

namespace pictova {

class AlignmentGuidesOverlay;
class CanvasHandleAccessibility;
class MarqueeSelectionRectangle;

// The artboard's content: one frame per shown layer, painted by this one
// widget (no widget per layer), the snap guides and the artboard marquee. It
// routes the pointer to the frame under it (the primary layer's handles
// first, then the topmost layer) or, on empty artboard, to the click and
// marquee selection, and owns what gestures over several layers share.
// The widget may be larger than the artboard, so that artwork and handles
// reaching past its edge are drawn and grabbed there; a press that misses
// every layer outside the artboard is left to the widget beneath.
class LayerInteractionOverlay : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    LayerPreviewRenderer renderer = sharedQueueLayerPreviewRenderer();
    Debouncer::Scheduler scheduler;  // none: Qt timers
  };

  LayerInteractionOverlay(CanvasSelectionBindings bindings, Options options,
                          QWidget* parent = nullptr);
  ~LayerInteractionOverlay() override;

  void setIsolatedLayerIDs(std::set<Uuid> ids);
  void setGradientEditingLayerID(std::optional<Uuid> id);
  // The editor's undo bracket: one step per gesture.
  void setInteractionCallbacks(std::function<void()> began, std::function<void()> ended);
  // Where the artboard lies in this widget; by default the whole widget.
  void setArtboardFrame(const QRect& frame);
  QRect artboardFrame() const { return artboardFrame_.value_or(rect()); }
  // Reads the project and selection again and updates the frames.
  void refresh();
  // Whether each layer is drawn from its own image; else the composite
  // beneath must show the artwork (drawsLayersOneByOne).
  bool showsArtwork() const { return showsArtwork_; }
  // Whether, having just taken the artwork over from the composite, the
  // layers still wait for images: until they have them all, the composite
  // beneath keeps showing the artwork (or, where it had none yet, the
  // picture kept of the layers before it) and they draw none.
  bool awaitsArtwork() const { return awaitsArtwork_; }
  // The composite beneath shows the artwork: what stood in for it goes.
  void compositeShown();
  // The application changed state: every gesture under way ends.
  void resetInteractionState();

  InteractiveLayerFrame* frame(const Uuid& layer) const;
  // Every shown layer's transform, bottom first: what a moved frame snaps to.
  const InteractiveLayerFrame::VisibleTransforms& shownTransforms() const {
    return *visibleTransforms_;
  }
  // The still layers' pictures for a gesture of the selection.
  const GestureStackPictures& gesturePictures() const { return gesturePictures_; }
  const std::vector<CanvasHandleAccessibility*>& handleStandIns() const { return handleStandIns_; }
  const CanvasAlignmentGuides& guides() const { return guides_; }

  // The project as the canvas shows it: with the writes a gesture under way
  // holds here until it ends, and a frame's own move, resize or turn.
  IconProject shownProject() const;

 signals:
  // Every layer's image came after the layers took the artwork over.
  void artworkShown();
  // A gesture under way moved, resized or turned layers (shownProject).
  void gestureMoved();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::unique_ptr<InteractiveLayerFrame> makeFrame(const Uuid& id,
                                                   InteractiveLayerFrame::Inputs inputs);
  CanvasSelectionBindings writingBindings();
  // The project with the writes of the gesture under way.
  IconProject currentProject() const;
  void writeProject(const IconProject& project);
  void releaseHeldProject();
  void writeLayer(const IconLayer& layer);
  void setGuides(const CanvasAlignmentGuides& guides);
  InteractiveLayerFrame* primaryFrame() const;
  // The gesture's layers for its pictures: a gesture moves the selection,
  // or from a press on, the selection a drag of the pressed layer makes.
  std::vector<GestureStackPictures::Layer> gestureLayers() const;
  GestureStackPictures::Canvas gestureCanvas() const;
  // Has the still layers' runs, and the pictures of a gesture of the
  // selection, drawn ahead for a gesture's first frame; a while after the
  // last change, as a user pauses, and at a press (the pictures alone).
  void prepareGesturePictures(bool forPress = false);
  void prepareGesturePicturesSoon();
  // What the frames' inputs are made of: what they all share, the
  // selection and the layer whose gradient is edited.
  struct FrameInputsSource {
    InteractiveLayerFrame::Inputs shared;
    std::set<Uuid> selection;
    std::optional<Uuid> primary, gradientLayer;
    InteractiveLayerFrame::Inputs inputsFor(const Uuid& id) const;
    // The layers whose frames `other` gives other inputs: selected or not,
    // primary or not, with their gradient edited or not. What all frames
    // share is compared apart.
    std::set<Uuid> layersLookingOtherwiseThan(const FrameInputsSource& other) const;
  };
  // Where to paint again: the areas of the frames that changed while they
  // are few, else the rectangle around them all, which costs less to build.
  class RepaintArea {
   public:
    void add(const QRegion& area);
    const QRegion& region() const { return region_; }

   private:
    static constexpr int fewAreas = 16;
    QRegion region_;
    int areas_ = 0;
  };
  // The stack and what the frames share are as they were: only the frames
  // whose layers are new elements, or that are `reselected`, are looked at,
  // so that an edit of one layer of a thousand, or the selection of another,
  // touches a frame or two. Whether a shown layer changed.
  bool refreshChangedFrames(const SharedList<IconLayer>& before, const std::set<Uuid>& reselected,
                            const FrameInputsSource& source, RepaintArea& dirty);
  // Each shown layer's frame made, kept or updated, in the stack's order.
  void refreshEveryFrame(const FrameInputsSource& source, RepaintArea& dirty);
  // Repaints where the frame was and where it is now.
  void frameChanged(const Uuid& id);
  // The primary layer's handles as accessible stand-ins, placed where they are drawn.
  void syncHandleAccessibility();
  // Between this widget's points and the artboard's ("iconArtboard").
  QPointF toArtboard(QPointF point) const { return point - artboardFrame().topLeft(); }
  QRegion fromArtboard(const QRegion& area) const {
    return area.translated(artboardFrame().topLeft());
  }
  void placeArtboardChildren();
  // The artwork changes hands between the layers' images and the composite.
  void handOverArtwork(bool toLayers);
  // Ends the layers' wait once none awaits its image.
  void settleArtwork();

  CanvasSelectionBindings bindings_;
  Options options_;
  std::set<Uuid> isolatedLayerIDs_;
  std::optional<Uuid> gradientEditingLayerID_;
  std::optional<QRect> artboardFrame_;
  std::function<void()> onInteractionBegan_;
  std::function<void()> onInteractionEnded_;
  IconProject project_;                                 // as last read by refresh()
  std::unordered_map<Uuid, std::size_t> layerIndices_;  // into project_.layers
  bool gestureUnderway_ = false;
  LayerPaddings imagePaddings_;             // for the layer images' budget
  bool showsArtwork_ = true;                // each frame its own; else the composite beneath
  bool awaitsArtwork_ = false;
  ArtworkHandover handover_;
  std::optional<IconProject> heldProject_;  // written during the gesture, not yet passed on
  CanvasAlignmentGuides guides_;
  std::optional<QPointF> marqueeStart_;
  std::optional<QPointF> marqueeCurrent_;
  MultiLayerTransform multi_;
  ArtboardSelection clicks_;
  MarqueeSelection marquee_;
  LayerFramePainter painter_;
  GestureStackPictures gesturePictures_;
  Debouncer gesturePicturesAhead_;
  AlignmentGuidesOverlay* guidesOverlay_;
  MarqueeSelectionRectangle* marqueeRectangle_;
  std::vector<CanvasHandleAccessibility*> handleStandIns_;
  // The pointer's gesture: on a frame, or on the empty artboard.
  std::optional<Uuid> pressedFrame_;
  std::optional<QPointF> backgroundPress_;
  bool backgroundDragging_ = false;
  bool refreshing_ = false;
  // Bottom first; last so the frames go before what their endings touch.
  std::vector<Uuid> order_;
  // Where the artboard was at the last refresh, and the canvas then.
  QRect paintedArtboard_;
  GestureStackPictures::Canvas refreshedCanvas_;
  struct Shown {
    std::unique_ptr<InteractiveLayerFrame> frame;
    const IconLayer* layer = nullptr;  // the element of project_.layers it last read
    QRegion paintedArea;
    std::uint64_t refresh = 0;  // the last that listed it
  };
  std::uint64_t refreshes_ = 0;
  std::unordered_map<Uuid, Shown> frames_;
  // The frames of order_, in its order (the map's elements stay in place).
  std::vector<Shown*> ordered_;
  // The index in project_.layers of each frame of order_.
  std::vector<std::size_t> orderedLayers_;
  // What the frames' inputs were made of at the last refresh.
  std::optional<FrameInputsSource> framesMadeWith_;
  // Every shown layer's transform, which a moved frame snaps to.
  std::shared_ptr<const InteractiveLayerFrame::VisibleTransforms> visibleTransforms_ =
      std::make_shared<const InteractiveLayerFrame::VisibleTransforms>();
  // The frames of order_, in its order, and of those the ones that draw
  // controls (selected, or the primary layer's): painting and hit testing a
  // thousand layers look none of them up.
  std::vector<InteractiveLayerFrame*> stack_;
  std::vector<InteractiveLayerFrame*> withControls_;
};

}  // namespace pictova
