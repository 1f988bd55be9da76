/*
 * Holds one window's editing state and is the route by which its edits reach the document. An edit
 * is made on a copy of the displayed project, merged back into the full document, and stored by
 * writeDocument, which then calls documentMayHaveChanged. That function compares the document with
 * the last project seen, and a difference is passed on to undo, recovery and the selection before
 * changed is emitted. Changes to window state alone go through changeState and never touch the
 * document. Canvas gestures are numbered, so that only the bracket of the open gesture can end it.
 */
#include "editor/EditorView.h"

#include <algorithm>

#include "editor/FiniteNumbers.h"
#include "layers/LayerStructureOperations.h"

namespace pictova {

EditorView::EditorView(Binding<IconProject> document, DocumentLocation documentURL,
                       Environment environment, QObject* parent)
    : QObject(parent),
      document_(std::move(document)),
      documentURL_(std::move(documentURL)),
      environment_(std::move(environment)),
      undo_(std::make_unique<ProjectUndoController>()),
      recovery_(std::make_unique<ProjectRecoveryController>(environment_.recovery)),
      lastProject_(document_.get()),
      lastRecoveryDocument_(recoveryDocument()) {
  // The shared widths are filled in before the connection below, which needs an object to listen
  // to.
  if (!environment_.widths) environment_.widths = EditorColumnWidths::shared();
  // A divider dragged in any window resizes the column here too.
  connect(environment_.widths.get(), &EditorColumnWidths::changed, this, &EditorView::takeWidths);
  // No signal has announced the current widths yet, so they are read once here.
  takeWidths();
}

EditorView::EditorView(Binding<IconProject> document, DocumentLocation documentURL)
    : EditorView(std::move(document), std::move(documentURL), Environment()) {}

EditorView::~EditorView() = default;

// Compares the whole state before and after the edit, so an edit that ends where it began emits
// nothing. Listeners run only after the edit is complete.
void EditorView::changeState(const std::function<void(EditorState&)>& edit) {
  EditorState before = state_;
  edit(state_);
  if (state_ != before) emit changed();
}

// The document -------------------------------------------------------------

ProjectRecoveryController::Document EditorView::recoveryDocument() const {
  auto file = documentURL_();
  // A document without a file, or a system without the callback, counts as having no unsaved
  // changes. This is worked out before the file is moved into the result below.
  const bool unsaved =
      file && documentSystem_.hasUnsavedChanges && documentSystem_.hasUnsavedChanges();
  return {std::move(file), unsaved};
}

void EditorView::setDocumentSystem(DocumentSystem system) {
  documentSystem_ = std::move(system);
  // Takes a new baseline, so that a different answer from the new system is not mistaken for a
  // save at the next check.
  lastRecoveryDocument_ = recoveryDocument();
}

// May be called at any time, also when nothing happened: with project, file and unsaved flag all
// as last seen, it returns without a signal. An unchanged project with a new file or flag only
// reschedules recovery, so a save records no undo step.
void EditorView::documentMayHaveChanged() {
  IconProject current = document_.get();
  const auto document = recoveryDocument();
  if (current == lastProject_) {
    if (document == lastRecoveryDocument_) return;
    // Saved, under a name or in place: the snapshot follows.
    lastRecoveryDocument_ = document;
    recovery_->schedule(current, document);
    emit changed();
    return;
  }
  lastRecoveryDocument_ = document;
  // The new project is remembered before anyone is told, so a listener that calls back into
  // documentMayHaveChanged finds no difference and the edit is not recorded twice.
  IconProject before = std::exchange(lastProject_, current);
  documentDidChange(before, current);
}

// The order matters: the preview target is settled first, because pruning reads the design that
// target displays. The steps alter the state directly, so listeners get one signal at the end,
// with everything in agreement.
void EditorView::documentDidChange(const IconProject& before, const IconProject& after) {
  undo_->record(before, after);
  recovery_->schedule(after, lastRecoveryDocument_);
  returnToBaseDesignWhenNotExported(after);
  pruneSelection(state_.displayedDesign().read(after));
  if (state_.gradientEditingLayerID && gradientEditingTarget() != state_.gradientEditingLayerID)
    state_.gradientEditingLayerID.reset();
  emit changed();
}

void EditorView::returnToBaseDesignWhenNotExported(const IconProject& project) {
  const auto& platform = state_.previewTarget.platform;
  if (!platform || state_.previewTarget.isExported(project.targetOutputs)) return;
  state_.previewTarget = EditorPreviewTarget::baseDesign();
  // Appearance and pixel size were chosen for the platform's variant, so they go back to their
  // defaults together with the target.
  state_.appearance = IconAppearance::standard;
  state_.variantPixelSize.reset();
}

void EditorView::pruneSelection(const IconProject& displayed) {
  // Of the few selected and isolated layers, those the project still has.
  std::set<Uuid> present;
  // With nothing selected or isolated, the layers need not be scanned at all.
  if (!state_.selectedLayerIDs.empty() || !state_.isolatedLayerIDs.empty())
    for (const auto& layer : displayed.layers)
      if (state_.selectedLayerIDs.contains(layer.id) || state_.isolatedLayerIDs.contains(layer.id))
        present.insert(layer.id);
  std::erase_if(state_.selectedLayerIDs, [&](const Uuid& id) { return !present.contains(id); });
  std::erase_if(state_.isolatedLayerIDs, [&](const Uuid& id) { return !present.contains(id); });
  if (!state_.selectedLayerID || present.contains(*state_.selectedLayerID)) return;
  // The primary selection moves to the topmost layer still selected.
  state_.selectedLayerID.reset();
  // Layers are stored bottom to top, so the search runs from the back. With layers A, B, C all
  // selected and C primary, deleting C leaves A and B, and B becomes primary. If nothing is still
  // selected, the primary stays empty.
  for (auto layer = displayed.layers.rbegin(); layer != displayed.layers.rend(); ++layer)
    if (state_.selectedLayerIDs.contains(layer->id)) {
      state_.selectedLayerID = layer->id;
      break;
    }
}

// The displayed project ------------------------------------------------------

IconProject EditorView::displayedProject() const {
  return state_.displayedDesign().read(document_.get());
}

void EditorView::setDisplayedProject(const IconProject& project) {
  writeDocument(state_.displayedDesign().written(document_.get(), project));
}

// The gate for edits made through this class. A project with a number that is not finite is
// dropped without a signal, and one equal to the current document is not stored, so it makes no
// undo step.
void EditorView::writeDocument(const IconProject& project) {
  // The document passed before it was written, or came from a file, which
  // holds finite numbers only.
  const IconProject current = document_.get();
  if (!hasOnlyFiniteNumbers(project, &current)) return;
  if (project == current) return;
  document_.set(project);
  // Called directly, so undo, recovery and selection are up to date when the write returns.
  documentMayHaveChanged();
}

Binding<IconProject> EditorView::documentBinding() {
  // The binding's functions keep a pointer to this view, so they must not be called after it is
  // destroyed.
  return {[this] { return document(); },
          [this](const IconProject& project) { writeDocument(project); }};
}

Binding<IconProject> EditorView::displayedProjectBinding() {
  return {[this] { return displayedProject(); },
          [this](const IconProject& project) { setDisplayedProject(project); }};
}

Binding<PreviewPlatform> EditorView::previewPlatformBinding() {
  // The binding has no value for the base design, so that reads as iOS. Writing iOS then still
  // switches from the base design to the iOS target.
  return {[this] { return state_.previewTarget.platform.value_or(PreviewPlatform::iOS); },
          [this](const PreviewPlatform& platform) {
            setPreviewTarget(EditorPreviewTarget::of(platform));
          }};
}

void EditorView::setPreviewTarget(const EditorPreviewTarget& target) {
  // A new target always starts at its standard design for every size.
  changeState([&](EditorState& state) {
    // Leaves only the lambda. Choosing the current target again thus keeps its appearance and
    // pixel size, and changeState sees no difference to report.
    if (state.previewTarget == target) return;
    state.previewTarget = target;
    state.appearance = IconAppearance::standard;
    state.variantPixelSize.reset();
  });
}

void EditorView::setAppearance(IconAppearance appearance) {
  changeState([&](EditorState& state) {
    if (state.appearance == appearance) return;
    state.appearance = appearance;
    state.variantPixelSize.reset();
  });
}

void EditorView::setVariantPixelSize(std::optional<std::int64_t> pixelSize) {
  changeState([&](EditorState& state) { state.variantPixelSize = pixelSize; });
}

// Selection ------------------------------------------------------------------

void EditorView::setSelection(std::set<Uuid> layerIDs, std::optional<Uuid> primary) {
  // Both parts change in one edit, so no listener sees the new set with the old primary.
  changeState([&](EditorState& state) {
    state.selectedLayerIDs = std::move(layerIDs);
    state.selectedLayerID = primary;
  });
  syncGradientEditing();
}

void EditorView::setIsolation(std::set<Uuid> layerIDs) {
  changeState([&](EditorState& state) { state.isolatedLayerIDs = std::move(layerIDs); });
}

Binding<std::set<Uuid>> EditorView::selectionBinding() {
  return {[this] { return state_.selectedLayerIDs; },
          [this](const std::set<Uuid>& ids) { setSelection(ids, state_.selectedLayerID); }};
}

Binding<std::optional<Uuid>> EditorView::primarySelectionBinding() {
  return {[this] { return state_.selectedLayerID; },
          [this](const std::optional<Uuid>& id) { setSelection(state_.selectedLayerIDs, id); }};
}

Binding<std::set<Uuid>> EditorView::isolationBinding() {
  return {[this] { return state_.isolatedLayerIDs; },
          [this](const std::set<Uuid>& ids) { setIsolation(ids); }};
}

// Editing operations -----------------------------------------------------------

void EditorView::addLayer(LayerKind kind) {
  IconProject project = displayedProject();
  Uuid added = project.addLayer(kind);
  // The limit check gets the new layer and the number of layers before it: with 3 layers the copy
  // now has 4, and 3 is passed. On refusal only the copy has changed, so document and selection
  // stay as they were.
  if (!admitsLayers({project.layers.back()}, project.layers.size() - 1)) return;
  setDisplayedProject(project);
  setSelection({added}, added);
}

void EditorView::removeLayers(IconProject project, const std::set<Uuid>& layerIDs) {
  SharedList<IconLayer> kept = project.layers;
  kept.eraseIf([&](const IconLayer& layer) { return layerIDs.contains(layer.id); });
  replaceLayersAfterRemoval(project, std::move(kept));
  setDisplayedProject(project);
  // The primary is chosen anew as the topmost layer still selected, even if the old one survives.
  // With layers A, B, C selected and A primary, removing C makes B primary.
  std::set<Uuid> remaining = state_.selectedLayerIDs;
  for (const Uuid& id : layerIDs) remaining.erase(id);
  std::optional<Uuid> primary;
  for (auto layer = project.layers.rbegin(); layer != project.layers.rend() && !primary; ++layer)
    if (remaining.contains(layer->id)) primary = layer->id;
  setSelection(std::move(remaining), primary);
}

// For callers that have already worked out the remaining layers and what to select next. Without a
// next layer the selection is cleared.
void EditorView::applyLayerRemoval(IconProject project, SharedList<IconLayer> layers,
                                   std::optional<Uuid> next) {
  replaceLayersAfterRemoval(project, std::move(layers));
  setDisplayedProject(project);
  setSelection(next ? std::set<Uuid>{*next} : std::set<Uuid>{}, next);
}

void EditorView::storeColorLibrary(const ProjectColorPalette& palette,
                                   std::vector<ProjectColorMap> maps,
                                   const std::vector<IconGradient>& gradients) {
  IconProject project = document_.get();
  // Works on the whole document, not the displayed design. Palette and gradients are normalized,
  // the maps are stored as given, and a single write carries all three.
  project.colorPalette = palette.normalized();
  project.colorMaps = std::move(maps);
  project.globalGradients.clear();
  for (const auto& gradient : gradients) project.globalGradients.push_back(gradient.normalized());
  writeDocument(project);
}

void EditorView::performAsOneStep(const std::function<void()>& edit) {
  // The group object has to live until edit returns, so it needs a name even though nothing else
  // uses it.
  auto group = undo_->groupWrites();
  edit();
}

// Undo and gestures --------------------------------------------------------------

void EditorView::undo() {
  // An open gesture is closed first, so its end is not recorded after the stack has already moved.
  endCanvasInteraction();
  undo_->undoStack().undo();
  emit changed();
}

void EditorView::redo() {
  endCanvasInteraction();
  undo_->undoStack().redo();
  emit changed();
}

InteractionBracket EditorView::beginCanvasInteraction() {
  // A begin during an open gesture joins it: the undo controller is not told again, and the
  // bracket gets the same number. Zero means that no gesture is open.
  if (!openInteraction_) {
    openInteraction_ = ++interactionCount_;
    undo_->beginInteraction(document_.get());
  }
  return InteractionBracket(*this, openInteraction_);
}

void EditorView::endCanvasInteraction() { endCanvasInteraction(openInteraction_); }

void EditorView::endCanvasInteraction(std::uint64_t interaction) {
  // A bracket that outlived its gesture is ignored. If undo closed gesture 1 and gesture 2 has
  // begun, ending with number 1 leaves gesture 2 open.
  if (!openInteraction_ || interaction != openInteraction_) return;
  // Cleared before the controller and listeners run, so a nested call to end the gesture returns
  // at the test above.
  openInteraction_ = 0;
  undo_->endInteraction(document_.get());
  emit changed();
}

}  // namespace pictova
