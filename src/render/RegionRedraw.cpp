#include "render/RegionRedraw.h"

namespace pictova {

RegionRedraw::RegionRedraw(DrawingContext& context, const IconProject& project,
                           const IconRenderer::DrawOptions& options,
                           IconRenderer::Redrawing& redrawing,
                           const std::vector<const IconLayer*>& steps,
                           const std::vector<PixelRegion::Box>& reaches)
    : context_(context),
      includeEffects_(options.includeEffects),
      redrawing_(redrawing),
      inks_(options.redraw->inks) {
  // A pixel takes an opaque group's pixel whatever lies beneath only when
  // composited in full, at alpha 1, with normal compositing, by no mask.
  const bool wholePixels = context.clipIsWholePixels();
  const cairo_matrix_t m = context.transform();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const IconLayer& layer = *steps[i];
    Step step{&layer, reaches[i], std::nullopt, nullptr, false};
    const bool glass = options.includeEffects && layer.glassEnabled.value_or(false);
    if (glass && !redrawing.keptGlass.contains(layer.id)) {
      // Glass that reads further than around itself reads anywhere.
      constexpr PixelRegion::Box anywhere{0, 0, 1 << 30, 1 << 30};
      glass_.emplace_back(i, IconRenderer::glassReadBox(context, layer, true).value_or(anywhere));
      glass_.emplace_back(i, reaches[i]);
    }
    if (!glass && inks_) {
      step.key = LayerInks::Key{layer,
                                options.includeEffects,
                                {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0},
                                context.visibleBounds()};
      step.known = inks_->find(*step.key);
    }
    step.mayCover = wholePixels && !glass && layer.opacity >= 1 &&
                    layer.blendMode.value_or(LayerBlendMode::normal) == LayerBlendMode::normal &&
                    !IconRenderer::maskLayer(project, layer);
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

bool RegionRedraw::needsDrawing(std::size_t i) const {
  const Step& step = steps_[i];
  std::lock_guard guard(lock_);
  const PixelRegion& region = redrawing_.region;
  if (!step.known) return region.meets(step.reach);
  // Where the group holds nothing, every composite leaves the target as it is.
  return !region.intersected(step.known->any).without(covered(i, *step.known)).isEmpty();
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

void RegionRedraw::passOver(std::size_t i) {
  if (steps_[i].known) cover(covered(i, *steps_[i].known));
}

void RegionRedraw::composite(std::size_t i, StepGroup group,
                             std::optional<DrawingContext::GroupInk> ink) {
  Step& step = steps_[i];
  if (step.key && !step.known) {
    if (!ink) ink = context_.inkOf(group.group);
    inks_->keep(*step.key, *ink);
  }
  const DrawingContext::GroupInk* known = step.known ? step.known : ink ? &*ink : nullptr;
  const PixelRegion region = this->region();
  // A scaled mask is sampled from the middle of what it composites: the
  // group goes through it whole, as without the region, and the pixels
  // outside the region are put back.
  if (group.mask)
    return context_.changingOnly(region, step.reach, [&] {
      IconRenderer::compositeStep(context_, *step.layer, includeEffects_, std::move(group));
    });
  const PixelRegion covering = known ? covered(i, *known).intersected(region) : PixelRegion();
  context_.save();
  context_.clipToRegion(covering.isEmpty() ? region : region.without(covering));
  IconRenderer::compositeStep(context_, *step.layer, includeEffects_, std::move(group));
  context_.restore();
  cover(covering);
}

}  // namespace pictova
