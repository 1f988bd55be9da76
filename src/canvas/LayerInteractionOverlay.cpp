/*
 * Shows the layers of an icon project as interactive frames on an artboard and turns mouse input
 * into layer gestures, clicks and marquee selections. Selection and layer writes from the helpers
 * go through writingBindings() or writeLayer(), and refresh() then reads the state back and brings
 * one frame per shown layer up to date. While a gesture runs, moves that keep the same layers stay
 * in heldProject_ and reach the bound project when it ends. The lists order_, stack_, ordered_ and
 * orderedLayers_ run in parallel by stacking place, so they must be replaced together. Painting,
 * hit testing and gesture pictures read those lists as the last refresh left them.
 */
#include "canvas/LayerInteractionOverlay.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "canvas/ApplicationStateWatcher.h"
#include "canvas/CanvasHandleAccessibility.h"
#include "canvas/CanvasOverlays.h"
#include "canvas/InteractiveLayerFrame.h"
#include "canvas/LayerArtworkMode.h"
#include "canvas/LayerHandleTexts.h"
#include "canvas/LayerStack.h"
#include "canvas/MarqueeSelectionRectangle.h"
#include "canvas/WorkspaceMarqueeSelectionSurface.h"
#include "model/LocalizedText.h"

namespace pictova {

namespace {

// Asks the system for the keys held right now, for callbacks that run without a mouse event at
// hand. The mouse handlers take the modifiers from their event instead.
CanvasModifiers currentModifiers() {
  return CanvasModifiers::from(QGuiApplication::queryKeyboardModifiers());
}

// How long the canvas stays unchanged before the still layers' runs and a
// selection's gesture pictures are drawn: layer previews arrive one by one
// after a zoom or an opening.
constexpr std::chrono::milliseconds gesturePicturesDelay{250};

}  // namespace

// The three helpers get bindings that lead back into this object, so their writes pass through
// refresh(). writingBindings() copies admitsLayers out of bindings_ at once, so bindings_ must be
// constructed before the helpers.
LayerInteractionOverlay::LayerInteractionOverlay(CanvasSelectionBindings bindings, Options options,
                                                 QWidget* parent)
    : QWidget(parent),
      bindings_(std::move(bindings)),
      options_(std::move(options)),
      multi_(writingBindings(),
             Binding<CanvasAlignmentGuides>{[this] { return guides_; },
                                            [this](const auto& value) { setGuides(value); }}),
      clicks_(writingBindings()),
      marquee_(
          writingBindings(),
          Binding<std::optional<QPointF>>{[this] { return marqueeStart_; },
                                          [this](const auto& value) { marqueeStart_ = value; }},
          Binding<std::optional<QPointF>>{[this] { return marqueeCurrent_; },
                                          [this](const auto& value) { marqueeCurrent_ = value; }}),
      painter_(palette().color(QPalette::Highlight)),
      gesturePicturesAhead_(gesturePicturesDelay,
                            options_.scheduler ? options_.scheduler : Debouncer::qtTimers(this)),
      guidesOverlay_(new AlignmentGuidesOverlay(this)),
      marqueeRectangle_(new MarqueeSelectionRectangle(this)) {
  setObjectName(QStringLiteral("Canvas Artboard Selection Surface"));
  setAccessibleName(QString::fromStdString(localizedText("Canvas selection area")));
  // Leaves the widget see-through where nothing is painted, which the composite drawn beneath
  // relies on.
  setAttribute(Qt::WA_NoSystemBackground);
  marqueeRectangle_->hide();
  new ApplicationStateWatcher([this] { resetInteractionState(); }, this);
  refresh();
}

LayerInteractionOverlay::~LayerInteractionOverlay() {
  // The frames close their brackets as they go, while everything they touch
  // is here; nothing is shown again.
  refreshing_ = true;
  // These lists hold raw pointers into frames_, so they are emptied first: a callback that runs
  // while frames_ is cleared then walks an empty list instead of destroyed frames.
  stack_.clear();
  withControls_.clear();
  ordered_.clear();
  frames_.clear();
}

// Wraps the outer bindings for the helpers. Reads of the project go through currentProject(), so a
// helper in the middle of a gesture builds on the held moves and not on the older bound project.
CanvasSelectionBindings LayerInteractionOverlay::writingBindings() {
  // Every write is read back at once, so the frames show what was written.
  return {{[this] { return currentProject(); },
           [this](const IconProject& project) { writeProject(project); }},
          {[this] { return bindings_.selection(); },
           [this](const std::set<Uuid>& ids) {
             bindings_.selection.set(ids);
             refresh();
           }},
          {[this] { return bindings_.primarySelection(); },
           [this](const std::optional<Uuid>& id) {
             bindings_.primarySelection.set(id);
             refresh();
           }},
          bindings_.admitsLayers,
          [this](const std::set<Uuid>& ids, const std::optional<Uuid>& primary) {
            // Ids and primary go out in one call with one refresh, so the frames are not refreshed
            // with a new selection beside an old primary.
            bindings_.writeSelection(ids, primary);
            refresh();
          }};
}

// The held project hides the bound one for as long as it exists, so code in here should read the
// project through this method and not from bindings_.
IconProject LayerInteractionOverlay::currentProject() const {
  return heldProject_ ? *heldProject_ : bindings_.project();
}

// Lays the live transforms of frames in the middle of a gesture over the current project, without
// writing anything. A frame that has no interaction transform contributes nothing, so its layer
// keeps the stored one.
IconProject LayerInteractionOverlay::shownProject() const {
  IconProject project = currentProject();
  // One pass over the layers however many frames moved: a selection of a
  // thousand dragged together.
  std::unordered_map<Uuid, LayerTransform> moved;
  for (const InteractiveLayerFrame* frame : stack_)
    if (const std::optional<LayerTransform>& transform = frame->interactionTransform())
      moved.emplace(frame->layer().id, *transform);
  if (moved.empty()) return project;
  // The ids are read through as_const, so only a layer that moved is opened for writing in the
  // list.
  for (std::size_t i = 0; i < project.layers.size(); ++i)
    if (const auto found = moved.find(std::as_const(project.layers)[i].id); found != moved.end())
      project.layers[i].transform = found->second;
  return project;
}

// Either holds the project back or passes it on, then refreshes. The argument must not refer to
// heldProject_ itself, because that is reset before the write.
void LayerInteractionOverlay::writeProject(const IconProject& project) {
  auto sameLayers = [](const IconProject& a, const IconProject& b) {
    // Compares ids in order, and lists of different length are unequal. Layers A, B against A, B,
    // C therefore count as changed and go through at once, as does a mere reordering to B, A.
    return std::equal(a.layers.begin(), a.layers.end(), b.layers.begin(), b.layers.end(),
                      [](const IconLayer& x, const IconLayer& y) { return x.id == y.id; });
  };
  // A gesture's moves stay here until it ends, so that the editor takes in
  // the whole gesture once instead of at every pointer event. Added or
  // removed layers (an Option-drag's copies) go through at once, with the
  // selection that names them.
  if (gestureUnderway_ && sameLayers(project, currentProject())) {
    heldProject_ = project;
    refresh();
    return emit gestureMoved();
  }
  heldProject_.reset();
  bindings_.project.set(project);
  refresh();
}

// Hands the gesture's result to the bound project in one write. heldProject_ is emptied before the
// write, so whatever reads currentProject() during it gets the bound project. If nothing was held,
// nothing is written.
void LayerInteractionOverlay::releaseHeldProject() {
  if (std::optional<IconProject> held = std::exchange(heldProject_, std::nullopt)) {
    bindings_.project.set(*held);
    refresh();
  }
}

void LayerInteractionOverlay::setIsolatedLayerIDs(std::set<Uuid> ids) {
  // The marquee takes the ids first, because the next line moves them away.
  marquee_.setIsolatedLayerIDs(ids);
  isolatedLayerIDs_ = std::move(ids);
  refresh();
}

void LayerInteractionOverlay::setGradientEditingLayerID(std::optional<Uuid> id) {
  if (id == gradientEditingLayerID_) return;
  gradientEditingLayerID_ = id;
  refresh();
}

void LayerInteractionOverlay::setInteractionCallbacks(std::function<void()> began,
                                                      std::function<void()> ended) {
  onInteractionBegan_ = std::move(began);
  onInteractionEnded_ = std::move(ended);
}

// Returns null once a layer is no longer shown. Callbacks and mouse handlers keep the layer's id
// and ask here each time, since a refresh may destroy the frame between two events.
InteractiveLayerFrame* LayerInteractionOverlay::frame(const Uuid& layer) const {
  const auto found = frames_.find(layer);
  return found == frames_.end() ? nullptr : found->second.frame.get();
}

// Once a frame has been set, resizeEvent() leaves the placement of the children alone.
void LayerInteractionOverlay::setArtboardFrame(const QRect& frame) {
  if (artboardFrame_ == frame) return;
  artboardFrame_ = frame;
  placeArtboardChildren();
}

// The guides overlay is a child widget and is placed in widget coordinates, while the marquee
// works in artboard coordinates and gets a rectangle that starts at the origin. The refresh
// follows because the artboard's size is among the inputs of each frame.
void LayerInteractionOverlay::placeArtboardChildren() {
  guidesOverlay_->setGeometry(artboardFrame());
  marquee_.setArtboardFrame(QRect(QPoint(), artboardFrame().size()));
  refresh();
}

// Combines what the frames have in common with what depends on this one layer. An empty primary or
// gradient id equals no layer, so both flags are then false.
InteractiveLayerFrame::Inputs LayerInteractionOverlay::FrameInputsSource::inputsFor(
    const Uuid& id) const {
  InteractiveLayerFrame::Inputs inputs = shared;
  inputs.selected = selection.contains(id);
  inputs.showsControls = primary == id;
  inputs.editsGradient = gradientLayer == id;
  return inputs;
}

// Finds the layers whose selection, primary or gradient state differs between two refreshes. Going
// from selection A, B with primary A to selection B, C with primary C gives A and C; B looks the
// same and is left out. Shared inputs are not compared, so the caller has to check those first.
std::set<Uuid> LayerInteractionOverlay::FrameInputsSource::layersLookingOtherwiseThan(
    const FrameInputsSource& other) const {
  std::set<Uuid> changed;
  std::set_symmetric_difference(selection.begin(), selection.end(), other.selection.begin(),
                                other.selection.end(), std::inserter(changed, changed.end()));
  for (const auto& [mine, theirs] :
       {std::pair{primary, other.primary}, std::pair{gradientLayer, other.gradientLayer}})
    if (mine != theirs)
      for (const std::optional<Uuid>& layer : {mine, theirs})
        if (layer) changed.insert(*layer);
  return changed;
}

// Keeps an exact union for the first few areas and falls back to one bounding rectangle after
// that, so a region of many pieces does not grow with each frame. The result may cover more than
// was added but not less.
void LayerInteractionOverlay::RepaintArea::add(const QRegion& area) {
  region_ = ++areas_ > fewAreas ? QRegion(region_.boundingRect() | area.boundingRect())
                                : region_.united(area);
}

// Reads project and selection anew and updates the frames by the cheaper of two ways: only the
// changed ones if the same layers are shown in the same order with the same shared inputs,
// otherwise all of them. A call that arrives while one is running returns at once, so callbacks
// from the frames cannot start a second pass over half-built lists.
void LayerInteractionOverlay::refresh() {
  if (refreshing_) return;
  refreshing_ = true;
  // The layers the frames showed stay alive until they are compared below.
  const IconProject previous = std::exchange(project_, currentProject());
  const SharedList<IconLayer>& layers = std::as_const(project_).layers;
  // The same layers in the same places keep their indices.
  const bool layersInPlace = sameLayerPlaces(layers, previous.layers);
  if (!layersInPlace) {
    // If an id occurs twice, try_emplace keeps the index of its first layer.
    layerIndices_.clear();
    for (std::size_t index = 0; index < layers.size(); ++index)
      layerIndices_.try_emplace(layers[index].id, index);
  }
  // Each refresh makes a new immutable map, so a frame that still holds the previous one can go on
  // reading it.
  visibleTransforms_ = std::make_shared<const InteractiveLayerFrame::VisibleTransforms>(
      shownLayerTransforms(project_.layers, isolatedLayerIDs_));
  const bool showsArtwork =
      drawsLayersOneByOne(isolationFiltered(project_, isolatedLayerIDs_).layers,
                          artboardFrame().size(), devicePixelRatioF(), imagePaddings_);
  imagePaddings_.forgetUnused();
  // Must run before the frames, paintedArtboard_ and refreshedCanvas_ change below, since it may
  // take a picture of what they last put on screen.
  if (showsArtwork != showsArtwork_) handOverArtwork(showsArtwork);
  showsArtwork_ = showsArtwork;
  FrameInputsSource source{.shared = {.showsArtwork = showsArtwork,
                                      .canvasSize = artboardFrame().size(),
                                      .snapToGrid = project_.showGrid,
                                      .displayScale = devicePixelRatioF()},
                           .selection = bindings_.selection(),
                           .primary = bindings_.primarySelection(),
                           .gradientLayer = gradientEditingLayerID_};

  RepaintArea dirty;
  // The list of shown ids is compared as well as the layers themselves, since a layer can stay in
  // its place in the project and still be shown or left out, for instance when the isolated ids
  // change.
  const bool sameFrames =
      layersInPlace && framesMadeWith_ && framesMadeWith_->shared.looksLike(source.shared) &&
      std::equal(order_.begin(), order_.end(), visibleTransforms_->begin(),
                 visibleTransforms_->end(),
                 [](const Uuid& id, const auto& shown) { return id == shown.first; });
  bool selectionAlone = false;  // changed, and nothing else
  if (sameFrames) {
    const std::set<Uuid> reselected = source.layersLookingOtherwiseThan(*framesMadeWith_);
    // The call stands first in the condition because it does the updating and has to run whatever
    // the other tests say. It returns true if a layer itself changed, which rules out a change of
    // selection alone.
    selectionAlone = !refreshChangedFrames(previous.layers, reselected, source, dirty) &&
                     !reselected.empty() && paintedArtboard_ == artboardFrame();
  } else {
    refreshEveryFrame(source, dirty);
  }
  framesMadeWith_ = std::move(source);
  // A gesture's pictures reach across the artboard, and a moved or resized artboard shifts
  // everything on it, so the areas of single frames are not enough in either case.
  if (paintedArtboard_ != artboardFrame() || gestureUnderway_)
    dirty.add(QRect(QPoint(), artboardFrame().size()));
  paintedArtboard_ = artboardFrame();
  // Kept for handOverArtwork(), which has to paint with the size and pixel ratio that were in
  // force before a later change.
  refreshedCanvas_ = gestureCanvas();
  syncHandleAccessibility();
  refreshing_ = false;
  // Comes after refreshing_ is lowered, because settling emits a signal and a receiver that
  // changes the project or selection must be able to cause a refresh of its own.
  if (awaitsArtwork_) settleArtwork();
  if (!dirty.region().isEmpty()) QWidget::update(fromArtboard(dirty.region()));
  // The still layers look as they did, so their runs stand: the pictures of
  // the new selection's gesture are drawn now, for a drag that may follow
  // at once.
  if (selectionAlone && !gestureUnderway_) {
    // The pictures are prepared right here, so a preparation still waiting for its delay would
    // only repeat the work.
    gesturePicturesAhead_.cancel();
    prepareGesturePictures();
  } else {
    prepareGesturePicturesSoon();
  }
}

// Goes through the frames by place and updates those whose layer is another element than before or
// whose id is among the reselected ones. It may only be called when layers and shown ids have kept
// their places, since it uses the indices from the last full pass for both layer lists. Returns
// whether a layer changed, whatever the selection did.
bool LayerInteractionOverlay::refreshChangedFrames(const SharedList<IconLayer>& before,
                                                   const std::set<Uuid>& reselected,
                                                   const FrameInputsSource& source,
                                                   RepaintArea& dirty) {
  const SharedList<IconLayer>& layers = std::as_const(project_).layers;
  bool layerChanged = false;
  for (std::size_t place = 0; place < ordered_.size(); ++place) {
    const std::size_t index = orderedLayers_[place];
    const bool changed = !layers.sharesElementAt(before, index);
    layerChanged |= changed;
    if (!changed && (reselected.empty() || !reselected.contains(order_[place]))) continue;
    Shown& shown = *ordered_[place];
    const InteractiveLayerFrame::Inputs inputs = source.inputsFor(order_[place]);
    if (!changed && shown.frame->inputs().looksLike(inputs)) continue;
    shown.layer = &layers[index];
    shown.frame->update(inputs);
    // The old area is added before it is overwritten: a layer that moved must be erased where it
    // was as well as painted where it is.
    dirty.add(shown.paintedArea);
    dirty.add(shown.paintedArea = shown.frame->paintedArea());
  }
  // Which frames draw controls follows from their inputs alone. With no layer reselected and the
  // shared inputs alike, the list still holds.
  if (reselected.empty()) return layerChanged;
  withControls_.clear();
  for (std::size_t place = 0; place < ordered_.size(); ++place)
    if (ordered_[place]->frame->inputs().drawsControls())
      withControls_.push_back(ordered_[place]->frame.get());
  return layerChanged;
}

// Builds the parallel lists anew, reusing the frames that are still needed, creating the missing
// ones and dropping the rest. The old lists are read during the loop and replaced only at the end.
// Pointers to Shown entries are kept across insertions, so frames_ must not move its entries when
// it grows.
void LayerInteractionOverlay::refreshEveryFrame(const FrameInputsSource& source,
                                                RepaintArea& dirty) {
  const SharedList<IconLayer>& layers = std::as_const(project_).layers;
  // What a frame shows is its layer and inputs: a frame whose layer is the
  // very element it showed, with the same inputs, looks as it did and is
  // neither updated nor repainted. Only the stacking, the artboard's place
  // and a gesture's pictures reach beyond the frames.
  const std::size_t shownCount = visibleTransforms_->size();
  std::vector<Uuid> order;
  std::vector<Shown*> ordered;
  std::vector<std::size_t> orderedLayers;
  std::vector<InteractiveLayerFrame*> stack, withControls;
  order.reserve(shownCount);
  ordered.reserve(shownCount);
  orderedLayers.reserve(shownCount);
  stack.reserve(shownCount);
  const std::uint64_t refresh = ++refreshes_;
  std::size_t listed = 0;  // frames, each once
  // Only moves forward, so pairing ids with layers takes one pass over the project. With layers A,
  // B, C and only A and C shown, it goes from 0 to 2. Each shown id must occur in the layers in
  // the same order, as the search has no other end.
  std::size_t layerIndex = 0;
  for (const auto& [id, transform] : *visibleTransforms_) {
    // The shown layers keep the project's order.
    while (layers[layerIndex].id != id) ++layerIndex;
    const IconLayer* layer = &layers[layerIndex];
    const InteractiveLayerFrame::Inputs inputs = source.inputsFor(id);
    // A frame that kept its place is found there, without a lookup.
    const std::size_t place = order.size();
    // With the old order A, B, C and the new order A, B, D, C, the first two are found by place. D
    // is not in the map and gets a new frame, and C is found through the map because its place
    // changed.
    Shown* kept = place < order_.size() && order_[place] == id ? ordered_[place] : nullptr;
    order.push_back(id);
    bool added = false;
    if (!kept) {
      const auto [entry, inserted] = frames_.try_emplace(id);
      kept = &entry->second;
      added = inserted;
    }
    Shown& shown = *kept;
    if (added) {
      // The new frame can already read its layer and the visible transforms through its callbacks,
      // as refresh() has renewed both before this point.
      shown.frame = makeFrame(id, inputs);
      dirty.add(shown.paintedArea = shown.frame->paintedArea());
    } else if (shown.layer != layer || !shown.frame->inputs().looksLike(inputs)) {
      shown.frame->update(inputs);
      dirty.add(shown.paintedArea);
      dirty.add(shown.paintedArea = shown.frame->paintedArea());
    }
    shown.layer = layer;
    // Stamps the entry with this pass and counts it the first time only, so an id that came up
    // twice would count once. If the count equals the size of frames_, no frame is left over and
    // the sweep below is skipped.
    if (std::exchange(shown.refresh, refresh) != refresh) ++listed;
    ordered.push_back(&shown);
    orderedLayers.push_back(layerIndex);
    stack.push_back(shown.frame.get());
    if (inputs.drawsControls()) withControls.push_back(shown.frame.get());
  }
  // The frames no longer shown go, and where they were is painted again.
  if (listed != frames_.size())
    std::erase_if(frames_, [&](const auto& entry) {
      // An older stamp means that this pass did not meet the layer. Its area is noted before the
      // entry and its frame are destroyed.
      if (entry.second.refresh == refresh) return false;
      dirty.add(entry.second.paintedArea);
      return true;
    });
  // A new order changes which layer covers which, even where no frame changed by itself.
  if (order != order_) dirty.add(QRect(QPoint(), artboardFrame().size()));
  stack_ = std::move(stack);
  withControls_ = std::move(withControls);
  order_ = std::move(order);
  ordered_ = std::move(ordered);
  orderedLayers_ = std::move(orderedLayers);
}

// Bridges the switch between one composite picture and layers drawn one by one, so that the canvas
// does not go blank in between. Towards layers it only starts the wait that settleArtwork() ends;
// towards the composite it keeps a picture of the layers until compositeShown().
void LayerInteractionOverlay::handOverArtwork(bool toLayers) {
  if (toLayers) {
    awaitsArtwork_ = true;
    return;
  }
  // Layers still waiting for images draw none: the composite's picture, or
  // the one kept before it, stays. Else the frames, as the last refresh left
  // them, draw what was on screen.
  if (!std::exchange(awaitsArtwork_, false) && isVisible())
    handover_.capture(paintedArtboard_, refreshedCanvas_.size, refreshedCanvas_.pixelRatio,
                      [&](QPainter& painter) {
                        gesturePictures_.paintStill(painter, QRect(QPoint(), refreshedCanvas_.size),
                                                    gestureLayers(), refreshedCanvas_);
                      });
}

// Ends the wait once no frame lacks its preview. An empty stack counts as ready, so an artboard
// without shown layers does not wait.
void LayerInteractionOverlay::settleArtwork() {
  if (std::any_of(stack_.begin(), stack_.end(),
                  [](const InteractiveLayerFrame* frame) { return frame->awaitsPreview(); }))
    return;
  awaitsArtwork_ = false;
  handover_.clear();
  QWidget::update();
  emit artworkShown();
}

void LayerInteractionOverlay::compositeShown() {
  if (!handover_.holdsPicture()) return;
  handover_.clear();
  QWidget::update();
}

// Wires a frame to this object. The callbacks carry the layer's id and look things up when they
// are called, so they stay valid when project_ is replaced by a refresh.
std::unique_ptr<InteractiveLayerFrame> LayerInteractionOverlay::makeFrame(
    const Uuid& id, InteractiveLayerFrame::Inputs inputs) {
  InteractiveLayerFrame::Host host;
  host.layer = {[this, id] {
                  const auto found = layerIndices_.find(id);
                  // A layer that has left the project reads as a default one instead of reaching
                  // past the list.
                  if (found == layerIndices_.end()) return IconLayer{};
                  return std::as_const(project_).layers[found->second];
                },
                [this](const IconLayer& layer) { writeLayer(layer); }};
  host.guides = {[this] { return guides_; },
                 [this](const CanvasAlignmentGuides& value) { setGuides(value); }};
  host.visibleTransforms = [this] { return visibleTransforms_; };
  LayerDragSession::Actions& actions = host.actions;
  actions.onInteractionBegan = [this] {
    // Set before the callback runs, so that moves written from then on are already held back.
    gestureUnderway_ = true;
    if (onInteractionBegan_) onInteractionBegan_();
  };
  actions.onInteractionEnded = [this] {
    // The order matters: the flag falls first so that writes go through again, then the held
    // project is written, and only then is the end announced. Whoever listens for the end finds
    // the finished project in the binding.
    gestureUnderway_ = false;
    releaseHeldProject();
    if (onInteractionEnded_) onInteractionEnded_();
  };
  actions.prepareForDrag = [this, id] { clicks_.prepareForDrag(id, currentModifiers()); };
  actions.translateSelection = [this](const Uuid& layer, QSizeF t, double scale, bool ended) {
    return multi_.translateSelection(layer, t, scale, ended);
  };
  actions.duplicateAndTranslateSelection = [this](const Uuid& layer, QSizeF t, double scale,
                                                  bool ended) {
    return multi_.duplicateAndTranslateSelection(layer, t, scale, ended);
  };
  actions.rotateSelection = [this](const Uuid& layer, QPointF start, QPointF current, double scale,
                                   bool ended, CanvasModifiers modifiers) {
    return multi_.rotateSelection(layer, start, current, scale, ended, modifiers);
  };
  host.select = [this, id] { clicks_.select(id, currentModifiers()); };
  host.renderer = options_.renderer;
  host.scheduler = options_.scheduler;
  host.changed = [this, id] { frameChanged(id); };
  return std::make_unique<InteractiveLayerFrame>(std::move(host), std::move(inputs));
}

void LayerInteractionOverlay::writeLayer(const IconLayer& layer) {
  // The frame holds what it wrote, whatever becomes of the write: it reads
  // its layer again at the next refresh.
  if (const auto shown = frames_.find(layer.id); shown != frames_.end())
    shown->second.layer = nullptr;
  // Starts from the project of the last refresh, which includes moves held during the gesture, so
  // that writing one layer does not undo the others.
  IconProject project = project_;
  project.layers.editWhere([&](const IconLayer& candidate) { return candidate.id == layer.id; },
                           [&](IconLayer& candidate) { candidate = layer; });
  writeProject(project);
}

void LayerInteractionOverlay::setGuides(const CanvasAlignmentGuides& guides) {
  if (guides == guides_) return;
  guides_ = guides;
  guidesOverlay_->setGuides(guides_);
}

// Abandons a press on a layer as well as one on the background. Since both press records are
// emptied, later move and release events of the same press are ignored instead of resuming it.
void LayerInteractionOverlay::resetInteractionState() {
  pressedFrame_.reset();
  multi_.reset();
  for (InteractiveLayerFrame* frame : stack_) frame->resetInteraction();
  setGuides(CanvasAlignmentGuides::empty());
  backgroundPress_.reset();
  backgroundDragging_ = false;
  marquee_.clear();
  marqueeRectangle_->hide();
}

// Called by a frame whose look changed outside a refresh, such as at a step of a drag. It repaints
// the old and new areas together and remembers the new one for next time.
void LayerInteractionOverlay::frameChanged(const Uuid& id) {
  // A refresh repaints where every frame was and is, once for all.
  if (refreshing_) return;
  if (awaitsArtwork_) settleArtwork();
  const auto changed = frames_.find(id);
  // Without a frame to ask for its area, the whole widget is repainted.
  if (changed == frames_.end() || !changed->second.frame) return QWidget::update();
  const QRegion now = changed->second.frame->paintedArea();
  QRegion& before = changed->second.paintedArea;
  QWidget::update(fromArtboard(before.united(now)));
  before = now;
  prepareGesturePicturesSoon();
  // Live transforms do not pass through writeProject(), so the signal is sent here too;
  // shownProject() then includes them.
  if (gestureUnderway_) emit gestureMoved();
}

// A frame can be in withControls_ without being the primary one, hence the test. Null means that
// there is no primary layer or that it is not shown.
InteractiveLayerFrame* LayerInteractionOverlay::primaryFrame() const {
  for (InteractiveLayerFrame* frame : withControls_)
    if (frame->inputs().showsControls) return frame;
  return nullptr;
}

// Keeps one invisible-to-the-pointer-logic list of accessible widgets in step with the primary
// frame's handles. It first lists what is needed: nine entries for eight resize handles and the
// rotation knob, three for a gradient, or none. Existing widgets are then reused by position, and
// only the difference in number is created or deleted.
void LayerInteractionOverlay::syncHandleAccessibility() {
  using Handle = CanvasInteractionMath::ResizeHandle;
  using GradientHandle = GradientTransformOverlay::Handle;
  struct StandIn {
    QString label, help;
    QPointF centre;  // in the frame's box
    double side;
    CanvasHandleAccessibility::Value value;
  };
  std::vector<StandIn> standIns;
  InteractiveLayerFrame* primary = primaryFrame();
  if (primary && (primary->showsHandles() || primary->showsGradientOverlay())) {
    const Uuid id = primary->layer().id;
    // The values read the frame anew: it may change or go before they are asked.
    auto shown = [this, id] {
      const InteractiveLayerFrame* f = frame(id);
      return f ? f->displayTransform() : LayerTransform{};
    };
    const QSizeF size = primary->displaySize();
    if (primary->showsHandles()) {
      // The result is dereferenced unchecked, so resizeHandle() must know each number from 0 to 7.
      for (int raw = 0; raw < 8; ++raw) {
        const Handle handle = *CanvasInteractionMath::resizeHandle(raw);
        // Only the top and bottom handles report the height; the corners and the left and right
        // sides report the width.
        const bool width = handle != Handle::top && handle != Handle::bottom;
        standIns.push_back({LayerHandleTexts::resizeLabel(handle, primary->layer()),
                            LayerHandleTexts::resizeHelp(),
                            InteractiveLayerFrame::resizeHandleCenter(handle, size),
                            24,
                            {[shown, width] { return width ? shown().width : shown().height; },
                             [shown] { return LayerHandleTexts::resizeValue(shown()); },
                             [this, id, handle](int direction) {
                               if (InteractiveLayerFrame* f = frame(id))
                                 f->adjustLayerSize(handle, direction);
                             },
                             2, InteractiveLayerFrame::minimumSide, 1e6}});
      }
      standIns.push_back({LayerHandleTexts::rotationLabel(primary->layer()),
                          LayerHandleTexts::rotationHelp(),
                          InteractiveLayerFrame::rotationKnobCenter(size),
                          30,
                          {[shown] { return shown().rotation; },
                           [shown] { return LayerHandleTexts::rotationValue(shown()); },
                           [this, id](int direction) {
                             if (InteractiveLayerFrame* f = frame(id))
                               f->adjustLayerRotation(direction);
                           },
                           1, 0, 360}});
    } else {
      for (GradientHandle handle :
           {GradientHandle::center, GradientHandle::widthAndRotation, GradientHandle::height}) {
        auto overlay = [this, id] {
          InteractiveLayerFrame* f = frame(id);
          return f ? f->gradientOverlay() : nullptr;
        };
        CanvasHandleAccessibility::Value value;
        // The centre handle keeps a default value, as a position has no single number to report.
        if (handle != GradientHandle::center) {
          // In percent of the reference length, the unit the value text uses.
          value = {[this, id, handle] {
                     const InteractiveLayerFrame* f = frame(id);
                     if (!f || !f->layer().gradient) return 100.0;
                     const IconGradient& g = *f->layer().gradient;
                     // An unset scale counts as 1 and reads as 100, and a scale of 0.5 reads as
                     // 50.
                     return 100 *
                            (handle == GradientHandle::height ? g.scaleY : g.scaleX).value_or(1);
                   },
                   [overlay, handle] {
                     const GradientTransformOverlay* o = overlay();
                     return o ? o->accessibleValue(handle) : QString();
                   },
                   [overlay, handle](int direction) {
                     if (GradientTransformOverlay* o = overlay()) o->adjust(handle, direction);
                   },
                   5,
                   5,
                   400};
        }
        // Handle positions are relative to the gradient overlay; the margin shifts them into the
        // frame's box, where the other centres are given as well.
        const QPointF position =
            primary->gradientOverlay()->handlePosition(handle) +
            QPointF(InteractiveLayerFrame::handleMargin, InteractiveLayerFrame::handleMargin);
        standIns.push_back({GradientTransformOverlay::accessibleLabel(handle),
                            GradientTransformOverlay::helpText(handle), position,
                            GradientTransformOverlay::handleHitSize, std::move(value)});
      }
    }
  }
  while (handleStandIns_.size() > standIns.size()) {
    delete handleStandIns_.back();
    handleStandIns_.pop_back();
  }
  while (handleStandIns_.size() < standIns.size())
    handleStandIns_.push_back(new CanvasHandleAccessibility(this));
  const QTransform box = primary ? primary->boxTransform() : QTransform();
  for (std::size_t i = 0; i < standIns.size(); ++i) {
    StandIn& standIn = standIns[i];
    CanvasHandleAccessibility* widget = handleStandIns_[i];
    // Only the centre goes through the frame's transform, so the accessible rectangle stays
    // upright on a rotated layer. A centre that lands at 100, 50 with a side of 24 gives a
    // rectangle starting at 88, 38.
    const QPointF centre = box.map(standIn.centre) + artboardFrame().topLeft();
    widget->setGeometry(QRectF(centre.x() - standIn.side / 2, centre.y() - standIn.side / 2,
                               standIn.side, standIn.side)
                            .toRect());
    // Each change is announced to assistive technology: only real ones.
    if (widget->accessibleName() != standIn.label) widget->setAccessibleName(standIn.label);
    if (widget->accessibleDescription() != standIn.help)
      widget->setAccessibleDescription(standIn.help);
    widget->setValue(std::move(standIn.value));
    widget->show();
  }
}

bool LayerInteractionOverlay::event(QEvent* event) {
  // The handles' help, where the pointer rests on one.
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    for (CanvasHandleAccessibility* standIn : handleStandIns_) {
      if (standIn->geometry().contains(help->pos())) {
        QToolTip::showText(help->globalPos(), standIn->accessibleDescription(), this);
        return true;
      }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return QWidget::event(event);
}

// Describes the shown layers in stacking order for the gesture pictures, each with a flag that
// says whether it would move. Without a press the flag follows the selection; with one it follows
// what a drag would select, so pressing an unselected layer already marks the right layers.
std::vector<GestureStackPictures::Layer> LayerInteractionOverlay::gestureLayers() const {
  // From the press on, the selection a drag of the pressed layer makes.
  std::optional<std::set<Uuid>> dragged;
  if (pressedFrame_) dragged = clicks_.dragSelection(*pressedFrame_, currentModifiers());
  std::vector<GestureStackPictures::Layer> layers;
  layers.reserve(order_.size());
  for (std::size_t index = 0; index < order_.size(); ++index) {
    const Uuid& id = order_[index];
    const InteractiveLayerFrame& frame = *stack_[index];
    layers.push_back({id, LayerArtworkPlacement::of(frame),
                      dragged ? dragged->contains(id) : frame.inputs().selected});
  }
  return layers;
}

GestureStackPictures::Canvas LayerInteractionOverlay::gestureCanvas() const {
  return {size(), devicePixelRatioF(), artboardFrame().topLeft()};
}

// Prepares pictures only while the layers are drawn one by one in a visible widget. Otherwise it
// drops them, so pictures from before a switch to the composite do not linger.
void LayerInteractionOverlay::prepareGesturePictures(bool forPress) {
  if (showsArtwork_ && isVisible())
    gesturePictures_.prepare(gestureLayers(), gestureCanvas(), forPress);
  else
    gesturePictures_.clear();
}

void LayerInteractionOverlay::prepareGesturePicturesSoon() {
  // A gesture's own frames draw what they need.
  if (!gestureUnderway_) gesturePicturesAhead_.schedule([this] { prepareGesturePictures(); });
}

void LayerInteractionOverlay::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // A masked layer makes the artwork one composite, drawn beneath.
  if (showsArtwork_ && !awaitsArtwork_) {
    const std::vector<GestureStackPictures::Layer> layers = gestureLayers();
    const GestureStackPictures::Canvas canvas = gestureCanvas();
    // During a gesture the prepared pictures are tried first. If they cannot be used, paint()
    // returns false and the layers are painted the same way as at rest.
    if (!gestureUnderway_ || !gesturePictures_.paint(painter, event->region(), layers, canvas))
      gesturePictures_.paintStill(painter, event->region(), layers, canvas);
    handover_.noteVisible(visibleRegion().boundingRect(), artboardFrame());
  } else {
    handover_.paint(painter, event->region(), artboardFrame());
  }
  // The artwork above gets the artboard's offset through the canvas, whereas the controls are
  // drawn in artboard coordinates. Moving the translation further up would shift the artwork
  // twice.
  painter.translate(artboardFrame().topLeft());
  for (const InteractiveLayerFrame* frame : withControls_) painter_.paintControls(painter, *frame);
}

void LayerInteractionOverlay::resizeEvent(QResizeEvent*) {
  if (!artboardFrame_) placeArtboardChildren();
}

// Gives the press to a handle, a layer or the background, in that order, and records which one,
// since the move and release handlers decide by that record.
void LayerInteractionOverlay::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const QPointF location = toArtboard(event->position());
  // The primary layer's handles first, then the topmost layer under the pointer.
  for (bool controls : {true, false}) {
    // Counts down from the last place to the first, because the end of order_ is the top of the
    // stack. Three layers are tried as 2, 1, 0.
    for (std::size_t index = order_.size(); index-- > 0;) {
      InteractiveLayerFrame& frame = *stack_[index];
      if (const auto target = frame.hitTest(location, controls)) {
        // Recorded before the press is passed on, since the press can lead to a refresh that
        // replaces order_. The pictures prepared below also depend on it to know which layers a
        // drag would move.
        pressedFrame_ = order_[index];
        frame.press(*target, location);
        // A drag may follow at once.
        gesturePicturesAhead_.cancel();
        prepareGesturePictures(true);
        return;
      }
    }
  }
  // Past the artboard's edge the workspace beneath takes the press and what follows.
  if (!QRectF(QPointF(), artboardFrame().size()).contains(location)) return event->ignore();
  backgroundPress_ = location;
  backgroundDragging_ = false;
}

void LayerInteractionOverlay::mouseMoveEvent(QMouseEvent* event) {
  const QPointF location = toArtboard(event->position());
  const CanvasModifiers modifiers = CanvasModifiers::from(event->modifiers());
  if (pressedFrame_) {
    // If the pressed layer has gone in the meantime, the move is swallowed and does not turn into
    // a marquee.
    if (InteractiveLayerFrame* pressed = frame(*pressedFrame_)) pressed->drag(location, modifiers);
    return;
  }
  if (!backgroundPress_) return event->ignore();
  // The distance is tested only until the drag has begun. Coming back close to the start
  // afterwards shrinks the marquee but does not turn it back into a click.
  if (!backgroundDragging_ && QLineF(*backgroundPress_, location).length() <
                                  WorkspaceMarqueeSelectionSurface::minimumDragDistance)
    return;
  backgroundDragging_ = true;
  marquee_.change(*backgroundPress_, location, modifiers);
  // The start was stored in artboard coordinates and is moved back into the widget's, which the
  // event position already uses.
  marqueeRectangle_->setRectangle(MarqueeSelectionRectangle::spanned(
      *backgroundPress_ + artboardFrame().topLeft(), event->position()));
  marqueeRectangle_->raise();
  marqueeRectangle_->show();
}

void LayerInteractionOverlay::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const QPointF location = toArtboard(event->position());
  const CanvasModifiers modifiers = CanvasModifiers::from(event->modifiers());
  // The record is emptied before the release is handled, so a refresh caused by it no longer sees
  // a pressed layer.
  if (const std::optional<Uuid> pressed = std::exchange(pressedFrame_, std::nullopt)) {
    if (InteractiveLayerFrame* released = frame(*pressed)) released->release(location, modifiers);
    // frameChanged() does not move the accessible handles, so they are brought to the final place
    // here even if the release wrote nothing.
    syncHandleAccessibility();
    return;
  }
  if (!backgroundPress_) return event->ignore();
  const QPointF start = *std::exchange(backgroundPress_, std::nullopt);
  // A press that never reached the minimum distance counts as a tap on the background and is left
  // to the click handling.
  if (std::exchange(backgroundDragging_, false)) {
    marquee_.finish(start, location);
    marqueeRectangle_->hide();
  } else {
    clicks_.clearSelectionOnBackgroundTap(modifiers);
  }
}

// A gesture cannot go on in a hidden widget, so it is reset first; then the pictures are dropped,
// and preparation does not build new ones until the widget is visible.
void LayerInteractionOverlay::hideEvent(QHideEvent* event) {
  resetInteractionState();
  gesturePictures_.clear();
  QWidget::hideEvent(event);
}

}  // namespace pictova
