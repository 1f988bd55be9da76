/*
 * Holds what the preview strip shows and decides when its images are rendered. Choices are written
 * through the bindings, then refresh() compares the bound values with those last seen: a new
 * target or appearance clears the images and renders at once, an edit of the project alone waits
 * for quiet. A finished render is scaled and handed back to the strip's thread, where it counts
 * only if its number is still the latest. Once no render is on its way, the same timer readies the
 * layer being edited. No render starts while the strip is off screen.
 */
#include "editor/PreviewStripModel.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "editor/PreviewDesignVariants.h"
#include "model/LocalizedText.h"
#include "render/IconPreviewRenderQueue.h"
#include "ui/IconPreviewImage.h"

namespace pictova {

namespace {

// The rendered image as its tile shows it: small sizes keep their pixels
// sharp, large ones are interpolated.
QImage displayImage(const RenderedImage& rendered, std::int64_t pixels, double scale) {
  QImage image = toQImage(rendered);
  // The plan already asks for this many pixels, so scaling is needed only when the image comes
  // back in another size.
  const int shown = PreviewStripModel::shownPixels(pixels, scale);
  if (shown != image.width())
    image = image.scaled(shown, shown, Qt::IgnoreAspectRatio,
                         PreviewStripModel::isSmoothlyScaled(pixels) ? Qt::SmoothTransformation
                                                                     : Qt::FastTransformation);
  // At a scale of 2, an image 128 pixels wide is painted 64 units wide.
  image.setDevicePixelRatio(scale);
  return image;
}

// Stands in when the constructor is given no render function.
void renderOnSharedQueue(PreviewRenderPlan plan, CancellationToken cancellation,
                         PreviewStripModel::Completion completion) {
  IconPreviewRenderQueue::shared().previewImages(std::move(plan), std::move(cancellation),
                                                 std::move(completion));
}

}  // namespace

PreviewStripModel::PreviewStripModel(Bindings bindings, OneShotTimerFactory timers,
                                     RenderFunction render, QObject* parent)
    : QObject(parent),
      bindings_(std::move(bindings)),
      delay_((timers ? timers : makeQtOneShotTimer)()),
      render_(render ? std::move(render) : renderOnSharedQueue),
      seen_(read()) {}

// A render on its way keeps its own copy of the token and may finish after the model is gone.
PreviewStripModel::~PreviewStripModel() { cancelRender(); }

// The chosen pixel size is left out: it moves the selection, but the images stay the same, as each
// size is drawn with its own design anyway.
PreviewStripModel::Seen PreviewStripModel::read() const {
  return {project(), target(), appearance()};
}

// What the strip says -------------------------------------------------------

std::vector<EditorPreviewTarget> PreviewStripModel::availableTargets(const IconProject& project) {
  // The base design is offered whatever the project exports, so there is a target to fall back to.
  std::vector<EditorPreviewTarget> targets{EditorPreviewTarget::baseDesign()};
  for (const auto& target : EditorPreviewTarget::allCases())
    if (target.isExported(project.targetOutputs)) targets.push_back(target);
  return targets;
}

std::vector<EditorPreviewTarget> PreviewStripModel::availableTargets() const {
  return availableTargets(project());
}

std::string PreviewStripModel::appearanceTitle(IconAppearance appearance) const {
  if (appearance == IconAppearance::standard) return displayName(platform()) + " design";
  return displayName(appearance);
}

std::string PreviewStripModel::variantStatusText() const {
  if (target().isBaseDesign()) return localizedText("Base design · all variants");
  const IconAppearance shown = appearance();
  std::string text = shown == IconAppearance::standard
                         ? appearanceTitle(shown)
                         : localizedFormat("%@ variant", {displayName(shown)});
  const auto pixelSize = variantPixelSize();
  return text + (pixelSize ? " · " + std::to_string(*pixelSize) + " px" : " · all sizes");
}

std::vector<PreviewStripModel::Tile> PreviewStripModel::tiles() const {
  const EditorPreviewTarget shown = target();
  const PreviewPlatform shownPlatform = previewPlatform(shown);
  const auto pixelSize = variantPixelSize();
  const bool squarePlaceholder = shown.isBaseDesign() ||
                                 shownPlatform == PreviewPlatform::windows ||
                                 shownPlatform == PreviewPlatform::website;
  std::vector<Tile> tiles;
  for (const auto& size : PlatformPreviewSize::previewSizes(shownPlatform)) {
    const std::string digits = std::to_string(size.pixels);
    Tile tile;
    tile.pixels = size.pixels;
    tile.caption = localizedFormat("%@ px", {digits});
    tile.detail = size.detail;
    tile.imageSide = imageSide(size.pixels);
    // A side of 40 gives max(64, 88) = 88; a side of 100 gives 124.
    tile.width = std::max(tile.imageSide + 24, 88.0);
    // Without a chosen size no tile is selected.
    tile.isSelected = !shown.isBaseDesign() && pixelSize == size.pixels;
    tile.smoothScaling = isSmoothlyScaled(size.pixels);
    // A side of 10 gives max(2, 3) = 3; a side of 100 gives 20.
    tile.placeholderRadius = squarePlaceholder ? 0 : std::max(0.2 * tile.imageSide, 3.0);
    if (shown.isBaseDesign())
      tile.toolTip = "Base design applies to all sizes and platforms";
    else if (tile.isSelected)
      tile.toolTip = "Return to the all-sizes design";
    else
      tile.toolTip = localizedFormat("Edit the %@ px variant", {digits});
    tile.imageLabel = localizedFormat("%@ preview at %@ pixels", {shown.title(), digits});
    // A size without a rendered image leaves the tile's image empty.
    if (auto image = renderedPreviews_.find(size.pixels); image != renderedPreviews_.end())
      tile.image = image->second;
    tiles.push_back(std::move(tile));
  }
  return tiles;
}

// Needs no render, as the background is no part of the plan.
void PreviewStripModel::setEvaluationBackground(PreviewEvaluationBackground background) {
  if (background == evaluationBackground_) return;
  evaluationBackground_ = background;
  emit changed();
}

// Design variants ------------------------------------------------------------

std::vector<IconAppearance> PreviewStripModel::designVariantAppearances() const {
  return PreviewDesignVariants::designVariantAppearances(project(), shownDesign());
}

std::vector<IconAppearance> PreviewStripModel::missingAppearances() const {
  return PreviewDesignVariants::missingAppearances(project(), shownDesign());
}

bool PreviewStripModel::hasCurrentVariant() const {
  return PreviewDesignVariants::hasCurrentVariant(project(), shownDesign());
}

// Writes the target only; on screen, the change rules behind refresh() put appearance and size
// back.
void PreviewStripModel::selectTarget(const EditorPreviewTarget& target) {
  if (target != this->target()) bindings_.target.set(target);
  refresh();
}

void PreviewStripModel::selectAppearance(IconAppearance appearance) {
  bindings_.appearance.set(appearance);
  // Needed when the appearance is the one already shown: the change rules then see no change and
  // would leave the size as it is.
  bindings_.variantPixelSize.set(std::nullopt);
  refresh();
}

void PreviewStripModel::selectVariantPixelSize(std::optional<std::int64_t> pixelSize) {
  bindings_.variantPixelSize.set(pixelSize);
  refresh();
}

void PreviewStripModel::toggleVariantSize(std::int64_t pixelSize) {
  if (target().isBaseDesign()) return;
  // With 48 chosen, a click on 48 returns to all sizes and a click on 64 chooses 64.
  selectVariantPixelSize(variantPixelSize() == pixelSize ? std::nullopt : std::optional(pixelSize));
}

void PreviewStripModel::createAppearanceVariant(IconAppearance appearance) {
  auto change =
      PreviewDesignVariants::createAppearanceVariant(project(), shownDesign(), appearance);
  if (!change) return;
  // The project goes first, so that the render started by the new appearance finds the variant in
  // it.
  bindings_.project.set(change->project);
  selectAppearance(change->design.appearance);
}

void PreviewStripModel::resetCurrentVariant() {
  auto change = PreviewDesignVariants::resetCurrentVariant(project(), shownDesign());
  if (!change) return;
  bindings_.project.set(change->project);
  bindings_.appearance.set(change->design.appearance);
  bindings_.variantPixelSize.set(std::nullopt);
  refresh();
  // The removed variant's images must not stay while the edit's render waits.
  if (!delay_->isActive()) return;
  clearPreviews();
  scheduleRender(project(), std::nullopt);
  emit changed();
}

// Change rules ---------------------------------------------------------------

void PreviewStripModel::appear() {
  onScreen_ = true;
  // Taken over without comparing, since the full render below covers whatever changed while the
  // strip was off screen.
  seen_ = read();
  scheduleRender(seen_.project, std::nullopt);
  emit changed();
}

void PreviewStripModel::disappear() {
  onScreen_ = false;
  cancelRender();
  renderedPreviews_.clear();
  evaluationBackground_ = PreviewEvaluationBackground::workspace;
  emit changed();
}

void PreviewStripModel::refresh() {
  // A rule's own writes come back here through the bindings' owner; they are
  // taken up by one more pass once the current one is done.
  if (refreshing_) {
    refreshAgain_ = true;
    return;
  }
  refreshing_ = true;
  do {
    refreshAgain_ = false;
    if (onScreen_) applyChangeRules();
  } while (refreshAgain_);
  refreshing_ = false;
  // Sent after the flag is cleared, so a slot that calls refresh() gets a pass of its own. Calls
  // made during a pass send no signal themselves.
  emit changed();
}

// The rules run in order, each feeding the next. If the project stops exporting the shown
// platform, the target becomes the base design, which puts the appearance back to standard, clears
// the size and renders at once.
void PreviewStripModel::applyChangeRules() {
  const Seen now = read();
  const bool projectChanged = now.project != seen_.project;
  bool targetChanged = now.target != seen_.target;
  const bool appearanceChanged = now.appearance != seen_.appearance;
  if (now.project.targetOutputs != seen_.project.targetOutputs &&
      !now.target.isExported(now.project.targetOutputs)) {
    bindings_.target.set(EditorPreviewTarget::baseDesign());
    targetChanged = true;
  }
  if (targetChanged && appearance() != IconAppearance::standard)
    bindings_.appearance.set(IconAppearance::standard);
  if ((targetChanged || appearanceChanged) && variantPixelSize())
    bindings_.variantPixelSize.set(std::nullopt);
  // Read again after the rules' own writes, so that a further pass does not take them for new
  // changes.
  seen_ = read();
  // Of the rules that fired, a switch of target or appearance comes last and
  // renders at once; an edit alone waits for quiet.
  if (targetChanged || appearanceChanged) {
    clearPreviews();
    scheduleRender(seen_.project, std::nullopt);
  } else if (projectChanged) {
    // The old images stay up meanwhile, and each further edit starts the wait anew.
    scheduleRender(seen_.project, editDelay);
  }
}

// Rendering ------------------------------------------------------------------

void PreviewStripModel::clearPreviews() { renderedPreviews_.clear(); }

void PreviewStripModel::cancelRender() {
  delay_->stop();
  cancellation_.cancel();
  // A fresh token, or the next request would start out cancelled.
  cancellation_ = CancellationToken();
  pending_ = 0;
}

void PreviewStripModel::scheduleRender(IconProject project,
                                       std::optional<std::chrono::milliseconds> delay) {
  cancelRender();
  // Each request gets a higher number, which makes the results of earlier ones stale.
  const std::uint64_t generation = ++generation_;
  pending_ = generation;
  if (!delay) return startRender(project, generation);
  delay_->start(*delay, [this, project = std::move(project), generation] {
    startRender(project, generation);
  });
}

PreviewRenderPlan PreviewStripModel::planFor(const IconProject& project) const {
  // The target and appearance of this moment; the project of the request.
  PreviewRenderPlan plan = PreviewRenderPlan::make(project, target(), appearance());
  // Asks for each size in the pixels its tile covers on this display.
  for (const auto& [size, design] : plan.designs)
    plan.drawnPixels[size] = shownPixels(size, displayScale_);
  plan.editing = editing_;
  return plan;
}

void PreviewStripModel::startRender(const IconProject& project, std::uint64_t generation) {
  if (generation != generation_) return;
  PreviewRenderPlan plan = planFor(project);
  // Copied, because cancelRender() replaces the member while this render may still be running.
  const CancellationToken cancellation = cancellation_;
  // The completion may run on another thread, so the pointer is only looked at back on the strip's
  // thread, where the model may be gone by then. For the same reason the application object
  // receives the call, not the model.
  QPointer<PreviewStripModel> self(this);
  render_(std::move(plan), cancellation,
          [self, generation, cancellation,
           scale = displayScale_](std::map<std::int64_t, RenderedImage> rendered) {
            if (cancellation.isCancelled()) return;
            // Scaled here, off the UI thread, so that painting a tile is a copy.
            std::map<std::int64_t, QImage> images;
            for (auto& [size, image] : rendered)
              images.emplace(size, displayImage(image, size, scale));
            // Back on the strip's thread, where the request number decides.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, generation, images = std::move(images)]() mutable {
                  if (self) self->receive(generation, std::move(images));
                },
                Qt::QueuedConnection);
          });
}

void PreviewStripModel::receive(std::uint64_t generation, std::map<std::int64_t, QImage> images) {
  // disappear() cancels without raising the number, so images already posted by then are turned
  // away by the on-screen test alone.
  if (generation != generation_ || !onScreen_) return;
  // All tiles change together.
  renderedPreviews_ = std::move(images);
  pending_ = 0;
  emit changed();
  readyWhenIdle();
}

void PreviewStripModel::setEditing(std::optional<Uuid> layer) {
  if (layer == editing_) return;
  editing_ = std::move(layer);
  readyWhenIdle();
}

// Waits for quiet, then readies each newly edited layer once. An edit during the wait cancels it,
// but the render that follows ends in receive(), which calls here again.
void PreviewStripModel::readyWhenIdle() {
  // Once the render on its way is in: a render readies the canvases only
  // when it draws what they drew before, or an edit of the layer.
  if (!onScreen_ || !editing_ || readiedFor_ == editing_ || isRendering()) return;
  cancelRender();  // the readying for the layer before
  delay_->start(editDelay, [this] {
    PreviewRenderPlan plan = planFor(seen_.project);
    plan.readying = true;
    // Marked when the request goes out, not when it is done. Its images are dropped, so the tiles
    // keep theirs.
    readiedFor_ = editing_;
    render_(std::move(plan), cancellation_, [](std::map<std::int64_t, RenderedImage>) {});
  });
}

}  // namespace pictova
