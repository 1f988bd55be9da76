#include "render/RegionRedraw.h"

#include <algorithm>

namespace pictova {

RegionRedraw::RegionRedraw(DrawingContext& context, const IconProject& project,
                           const IconRenderer::DrawOptions& options,
                           IconRenderer::Redrawing& redrawing,
                           const std::vector<std::shared_ptr<const IconLayer>>& steps,
                           const std::vector<PixelRegion::Box>& reaches)
    : context_(context),
      includeEffects_(options.includeEffects),
      redrawing_(redrawing),
      inks_(options.redraw->inks) {
  // A pixel takes an opaque group's pixel whatever lies beneath only when
  // composited in full, at alpha 1, with normal compositing, by no mask.
  const bool wholePixels = context.clipIsWholePixels();
  tile_ = PixelRegion::tileFor(context.targetWidth());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const IconLayer& layer = *steps[i];
    const auto mask = IconRenderer::maskLayerIndex(project, layer);
    Step step{.layer = &layer,
              .reach = reaches[i],
              .key = std::nullopt,
              .known = nullptr,
              .mayCover = false,
              .masked = mask.has_value()};
    const bool glass = options.includeEffects && layer.glassEnabled.value_or(false);
    if (glass && !redrawing.keptGlass.contains(layer.id)) {
      // Glass that reads further than around itself reads anywhere.
      constexpr PixelRegion::Box anywhere{0, 0, 1 << 30, 1 << 30};
      glass_.emplace_back(i, IconRenderer::glassReadBox(context, layer, true).value_or(anywhere));
      glass_.emplace_back(i, reaches[i]);
    }
    if (!glass && inks_) {
      step.key = LayerInks::Key::of(context, project, steps[i], options.includeEffects);
      step.known = inks_->find(*step.key);
      step.knownAtStart = step.known != nullptr;
    }
    step.mayCover = wholePixels && !glass && !step.masked && layer.opacity >= 1 &&
                    layer.blendMode.value_or(LayerBlendMode::normal) == LayerBlendMode::normal;
    steps_.push_back(std::move(step));
  }
}

PixelRegion RegionRedraw::region() const {
  std::lock_guard guard(lock_);
  return redrawing_.region;
}

PixelRegion RegionRedraw::covered(std::size_t i, const DrawingContext::GroupInk& ink) const {
  if (!steps_[i].mayCover) return {};
  PixelRegion covered = ink.opaque;
  for (const auto& [glassStep, box] : glass_)
    if (glassStep > i && !covered.isEmpty()) covered = covered.without(box);
  return covered;
}

namespace {

// The blocks of the target's pixels that `region` grown by a tile meets,
// joined along their rows: kept pixels reach a little past what a group was
// composited in, since the next edit of the layer beneath moves its edges by
// a pixel or so.
std::vector<PixelRegion::Box> blocksAround(const PixelRegion& region, int tile) {
  const int keptBlock = 2 * tile, margin = tile;
  std::vector<PixelRegion::Box> blocks;
  for (const PixelRegion::Box& b : region.boxes())
    for (int y = std::max(0, b.y - margin) / keptBlock; y <= (b.y + b.height + margin) / keptBlock;
         ++y)
      for (int x = std::max(0, b.x - margin) / keptBlock; x <= (b.x + b.width + margin) / keptBlock;
           ++x)
        blocks.push_back({x * keptBlock, y * keptBlock, keptBlock, keptBlock});
  return PixelRegion(blocks).boxes();
}

}  // namespace

RegionRedraw::Need RegionRedraw::need(std::size_t i) const {
  const Step& step = steps_[i];
  std::lock_guard guard(lock_);
  const PixelRegion& region = redrawing_.region;
  if (!step.known) return region.meets(step.reach) ? Need::group : Need::nothing;
  const PixelRegion drawn = drawnIn(region, i);
  if (drawn.isEmpty()) return Need::nothing;
  if (step.known->premasked) return Need::keptPixels;
  return !step.known->parts.empty() && drawn.without(step.known->partsArea).isEmpty()
             ? Need::keptPixels
             : Need::group;
}

PixelRegion RegionRedraw::drawnIn(const PixelRegion& region, std::size_t i,
                                  const DrawingContext::GroupInk& ink) const {
  // Where the group holds nothing, every composite leaves the target as it is.
  return region.intersected(ink.any).without(covered(i, ink));
}

bool RegionRedraw::wantsInk(std::size_t i) const { return steps_[i].key && !steps_[i].known; }

void RegionRedraw::cover(const PixelRegion& covered) {
  PixelRegion part;
  {
    std::lock_guard guard(lock_);
    part = redrawing_.region.intersected(covered);
    if (part.isEmpty()) return;
    redrawing_.region = redrawing_.region.without(part);
  }
  context_.putBackOnTarget(redrawing_.latest, part);
}

void RegionRedraw::passed(std::size_t i) { passed_.store(i + 1, std::memory_order_release); }

PixelRegion RegionRedraw::regionFor(std::size_t i) const {
  // Covering again what a step covered already changes nothing: the steps
  // from the first the render may not have gone past are all taken away.
  const std::size_t first = passed_.load(std::memory_order_acquire);
  PixelRegion region = this->region();
  for (std::size_t j = first; j < i && !region.isEmpty(); ++j) {
    if (!steps_[j].knownAtStart) continue;
    const PixelRegion covers = covered(j, steps_[j].known->ink);
    if (!covers.isEmpty()) region = region.without(covers);
  }
  return region;
}

void RegionRedraw::compositeWithin(std::size_t i, const DrawingContext::GroupInk* ink,
                                   const std::function<void()>& composite) {
  const PixelRegion region = this->region();
  const PixelRegion covering = ink ? covered(i, *ink).intersected(region) : PixelRegion();
  context_.save();
  context_.clipToRegion(covering.isEmpty() ? region : region.without(covering));
  composite();
  context_.restore();
  cover(covering);
  passed(i);
}

void RegionRedraw::compositeMasked(std::size_t i, StepGroup group,
                                   std::optional<DrawingContext::GroupPart> premasked) {
  const Step& step = steps_[i];
  // A scaled mask is sampled from the middle of what it composites: cut
  // down to the region, the composite would sample it elsewhere. What it
  // puts on a transparent target, premasked, composites alike under any
  // clip, and is kept for the next edit.
  if (!premasked) premasked = IconRenderer::premaskedStep(context_, *step.layer, group);
  if (premasked) {
    if (step.known) inks_->keepPremasked(*step.key, *premasked);
    return compositePremasked(i, *premasked);
  }
  // Else (soft light, or a target it cannot be made on) the group goes
  // through it whole, as without the region, and the pixels outside the
  // region are put back.
  context_.changingOnly(region(), step.reach, [&] {
    IconRenderer::compositeStep(context_, *step.layer, includeEffects_, std::move(group));
  });
  passed(i);
}

void RegionRedraw::compositePremasked(std::size_t i, const DrawingContext::GroupPart& premasked) {
  compositeWithin(i, nullptr, [&] {
    IconRenderer::compositePremaskedStep(context_, *steps_[i].layer, premasked);
  });
}

void RegionRedraw::passOver(std::size_t i) {
  if (steps_[i].known) cover(covered(i, steps_[i].known->ink));
  passed(i);
}

void RegionRedraw::compositeKept(std::size_t i) {
  const Step& step = steps_[i];
  if (step.known->premasked) {
    inks_->usePixels(*step.key);
    return compositePremasked(i, *step.known->premasked);
  }
  const std::vector<PixelRegion::Box> around = blocksAround(drawnIn(region(), i), tile_);
  compositeWithin(i, &step.known->ink, [&] {
    IconRenderer::placeLayer(context_, *step.layer, includeEffects_);
    context_.compositeParts(step.known->parts);
    context_.restore();
  });
  inks_->useParts(*step.key, around);
}

RegionRedraw::MadeAhead RegionRedraw::madeAhead(
    std::size_t i, const DrawingContext& context, const StepGroup& group,
    const std::optional<DrawingContext::GroupInk>& ink) const {
  const Step& step = steps_[i];
  MadeAhead made;
  if (group.mask) {
    made.premasked = IconRenderer::premaskedStep(context, *step.layer, group);
  } else if (step.key && (step.known || ink)) {
    made.partsFor =
        blocksAround(drawnIn(regionFor(i), i, step.known ? step.known->ink : *ink), tile_);
    made.parts = context.partsOf(group.group, made.partsFor);
  }
  return made;
}

namespace {

bool sameBoxes(const std::vector<PixelRegion::Box>& a, const std::vector<PixelRegion::Box>& b) {
  return std::ranges::equal(a, b, [](const PixelRegion::Box& p, const PixelRegion::Box& q) {
    return p.x == q.x && p.y == q.y && p.width == q.width && p.height == q.height;
  });
}

std::size_t pixelBytes(const std::vector<PixelRegion::Box>& boxes) {
  std::size_t bytes = 0;
  for (const PixelRegion::Box& box : boxes) bytes += std::size_t(box.width) * box.height * 4;
  return bytes;
}

}  // namespace

void RegionRedraw::composite(std::size_t i, StepGroup group,
                             std::optional<DrawingContext::GroupInk> ink, MadeAhead made) {
  Step& step = steps_[i];
  if (step.key && !step.known)
    step.known = inks_->keep(*step.key, ink ? std::move(*ink) : context_.inkOf(group.group));
  if (group.mask) return compositeMasked(i, std::move(group), std::move(made.premasked));
  if (step.known) {
    // Its pixels around where it changes what is left, for the next edit:
    // those made ahead when made for these blocks.
    const std::vector<PixelRegion::Box> blocks = blocksAround(drawnIn(region(), i), tile_);
    if (inks_->roomFor(*step.key, pixelBytes(blocks)))
      inks_->keepParts(*step.key, made.parts && sameBoxes(made.partsFor, blocks)
                                      ? std::move(*made.parts)
                                      : context_.partsOf(group.group, blocks));
  }
  compositeWithin(i, step.known ? &step.known->ink : nullptr, [&] {
    IconRenderer::compositeStep(context_, *step.layer, includeEffects_, std::move(group));
  });
}

}  // namespace pictova
