#include "render/IconRenderer.h"

#include <algorithm>

#include "render/BackgroundCache.h"
#include "render/EffectLimits.h"
#include "render/KeptGlassGroups.h"
#include "render/LayerGroupsAhead.h"
#include "render/LayerInks.h"
#include "render/RegionRedraw.h"

namespace pictova {

namespace {

bool admits(const std::optional<IconRenderer::LayerIDSet>& layerIDs, const IconLayer& layer) {
  return layer.isVisible && (!layerIDs || layerIDs->contains(layer.id));
}

const LayerStylePreset* findPreset(const IconProject& project, const Uuid& id) {
  for (const auto& preset : project.layerStyles)
    if (preset.id == id) return &preset;
  return nullptr;
}

// What a glass layer's group drawn next on `context` over `backdrop` is kept by.
KeptGlassGroups::Key keptGlassKey(const DrawingContext& context, const IconProject& project,
                                  const IconLayer& layer, const IconRenderer::DrawOptions& options,
                                  const DrawingContext::TargetArea& backdrop) {
  const IconLayer* mask = IconRenderer::maskLayer(project, layer);
  const cairo_matrix_t m = context.transform();
  return {layer,
          mask ? std::optional(*mask) : std::nullopt,
          options.includeEffects,
          {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0},
          context.visibleBounds(),
          backdrop};
}

}  // namespace

SharedList<IconLayer> IconRenderer::drawnLayers(const IconProject& project,
                                                const std::optional<LayerIDSet>& layerIDs) {
  // Layers without a style preset are the project's own, shared: a render
  // asks for these often, and a project may hold thousands.
  SharedList<IconLayer> admitted;
  for (std::size_t i = 0; i < project.layers.size(); ++i) {
    const IconLayer& stored = project.layers[i];
    if (!admits(layerIDs, stored)) continue;
    if (const LayerStylePreset* preset = stylePreset(stored, project))
      admitted.push_back(stored.applyingStylePreset(*preset));
    else
      admitted.appendShared(project.layers, i);
  }
  // A layer that masks a drawn layer is not drawn itself (nor is one that
  // masks itself).
  std::set<Uuid> maskIDs;
  for (const auto& layer : std::as_const(admitted))
    if (layer.maskLayerID) maskIDs.insert(*layer.maskLayerID);
  SharedList<IconLayer> drawn;
  for (std::size_t i = 0; i < admitted.size(); ++i)
    if (!maskIDs.contains(std::as_const(admitted)[i].id)) drawn.appendShared(admitted, i);
  return drawn;
}

void IconRenderer::drawProject(DrawingContext& context, const IconProject& project,
                               const DrawOptions& options) {
  const Rect artboard{0, 0, DrawingContext::artboardUnits, DrawingContext::artboardUnits};
  if (options.drawBackground) drawBackground(context, project, options.opaqueBackground, artboard);

  const SharedList<IconLayer> drawn = drawnLayers(project, options.layerIDs);
  std::optional<Redrawing> redrawn =
      options.redraw ? std::optional(redrawing(context, project, options)) : std::nullopt;
  std::vector<std::shared_ptr<const IconLayer>> steps;
  std::vector<PixelRegion::Box> reaches;  // each step's, when drawn within a region
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (redrawn) {
      const auto reach = stepReach(context, drawn[i], options.includeEffects);
      if (!reach || !redrawn->region.meets(*reach)) continue;
      reaches.push_back(*reach);
    }
    steps.push_back(drawn.sharedAt(i));
  }
  std::optional<RegionRedraw> within;
  if (redrawn) within.emplace(context, project, options, *redrawn, steps, reaches);
  // Glass shows what is drawn beneath it so far: background and earlier
  // layers, read from the canvas itself while the layer draws in its group.
  auto showsGlass = [&](const IconLayer& layer) {
    return options.includeEffects && layer.glassEnabled.value_or(false);
  };
  // A drawing in full keeps what each group holds where none is kept yet:
  // the first edit of a layer then knows the layers above it before it
  // draws them. Glass, which shows what lies beneath it, is not kept.
  LayerInks* const learning = within ? nullptr : options.keptInks;
  std::vector<std::optional<LayerInks::Key>> learnt(learning ? steps.size() : 0);
  for (std::size_t i = 0; i < learnt.size(); ++i) {
    if (showsGlass(*steps[i])) continue;
    LayerInks::Key key = LayerInks::Key::of(context, project, steps[i], options.includeEffects);
    if (!learning->find(key)) learnt[i] = std::move(key);
  }
  // The ink of each group drawn ahead, found where it was drawn: within a
  // region, or to be kept.
  std::vector<std::optional<DrawingContext::GroupInk>> inks(steps.size());
  // And what they made of each group to keep: within a region, for the
  // redraw; in full, a masked group's composite through its mask, which an
  // edit beneath then composites without drawing the group again.
  std::vector<RegionRedraw::MadeAhead> made(within || learning ? steps.size() : 0);
  auto wantsInk = [&](std::size_t i) {
    return within ? within->wantsInk(i) : learning && learnt[i].has_value();
  };
  auto composite = [&](std::size_t i, StepGroup group) {
    if (within)
      return within->composite(i, std::move(group), std::move(inks[i]), std::move(made[i]));
    if (wantsInk(i)) {
      learning->keep(*learnt[i], inks[i] ? std::move(*inks[i]) : context.inkOf(group.group));
      auto& premasked = made[i].premasked;
      if (group.mask && !premasked) premasked = premaskedStep(context, *steps[i], group);
      if (premasked) {
        learning->learnPremasked(*learnt[i], *premasked);
        return compositePremaskedStep(context, *steps[i], *premasked);
      }
    }
    compositeStep(context, *steps[i], options.includeEffects, std::move(group));
  };

  // Threads draw the groups of the steps from `first` on ahead of the render.
  std::optional<LayerGroupsAhead> ahead;
  auto drawAheadFrom = [&](std::size_t first) {
    if (options.aheadThreads <= 0 || steps.size() < first + 2) return;
    std::vector<LayerGroupsAhead::Draw> draws(first);
    for (std::size_t i = first; i < steps.size(); ++i) {
      if (showsGlass(*steps[i])) {
        draws.emplace_back();
        continue;
      }
      draws.emplace_back([&, i](DrawingContext& c) -> std::optional<StepGroup> {
        // Left to the render once it needs no group.
        if (within && !within->needsGroup(i)) return std::nullopt;
        StepGroup group = drawStepApart(c, project, *steps[i], options.includeEffects, nullptr);
        if (wantsInk(i)) inks[i] = c.inkOf(group.group);
        if (within && options.redraw->keptMadeAhead)
          made[i] = within->madeAhead(i, c, group, inks[i]);
        else if (!within && wantsInk(i))
          made[i].premasked = premaskedStep(c, *steps[i], group);
        return group;
      });
    }
    ahead.emplace(context, std::move(draws), options.aheadThreads);
  };
  // Within a region, from the first step that needs its group drawn: a
  // redraw that composites only kept pixels sets no threads going.
  if (!within) drawAheadFrom(0);

  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (options.cancellation && options.cancellation->isCancelled()) return;
    const IconLayer& layer = *steps[i];
    if (within) {
      const RegionRedraw::Need need = within->need(i);
      if (need == RegionRedraw::Need::nothing) within->passOver(i);
      if (need == RegionRedraw::Need::keptPixels) within->compositeKept(i);
      if (need != RegionRedraw::Need::group) {
        // The threads may draw that much further ahead.
        if (ahead) ahead->pass(i);
        continue;
      }
      if (!ahead) drawAheadFrom(i);
    }
    if (auto group = ahead ? ahead->take(i) : std::nullopt) {
      composite(i, std::move(*group));
      continue;
    }
    if (redrawn) {
      if (const auto kept = redrawn->keptGlass.find(layer.id); kept != redrawn->keptGlass.end()) {
        composite(i, kept->second);
        continue;
      }
    }
    std::optional<GlassBackdrop> backdrop;
    if (showsGlass(layer)) {
      if (auto image = context.targetImage()) backdrop = GlassBackdrop{*image, artboard};
    }
    composite(i, backdrop && options.keptGlass
                     ? keptGlassStep(context, project, layer, options, *backdrop)
                     : drawStepApart(context, project, layer, options.includeEffects,
                                     backdrop ? &*backdrop : nullptr));
  }

  if (options.silhouette) {
    context.save();
    if (within) context.clipToRegion(within->region());
    context.setCompositing(DrawingContext::Compositing::sourceIn);
    context.fillRect(artboard, Paint::color({1, 1, 1, 1}));
    context.restore();
  }
}

IconRenderer::Redrawing IconRenderer::redrawing(DrawingContext& context, const IconProject& project,
                                                const DrawOptions& options) {
  const RenderedImage& beneath = options.redraw->beneath;
  Redrawing redrawing{options.redraw->changed, {}, {}};
  PixelRegion& region = redrawing.region;
  // Glass reads what lies beneath it. Where that changed, the glass is drawn
  // again over what is beneath it now: the region grows over what it reads
  // and what it draws, which may reach glass drawn earlier. Glass that only
  // draws into the region composites its group as drawn last, when that is
  // kept, and is drawn again like the others when not. Glass that reads
  // more than around itself, or a target that is not an image, has
  // everything drawn again.
  const PixelRegion::Box whole{0, 0, beneath.width(), beneath.height()};
  const SharedList<IconLayer> drawn = drawnLayers(project, options.layerIDs);
  for (bool grown = true; grown;) {
    grown = false;
    redrawing.keptGlass.clear();
    for (const IconLayer& layer : drawn) {
      if (!options.includeEffects || !layer.glassEnabled.value_or(false)) continue;
      const auto reads = glassReadBox(context, layer, options.includeEffects);
      const auto draws = stepReach(context, layer, options.includeEffects);
      if (!reads || !draws) {
        region = PixelRegion(whole);
        redrawing.keptGlass.clear();
        break;
      }
      if (!region.meets(*draws)) continue;
      if (!region.meets(*reads) && options.keptGlass) {
        if (auto kept = options.keptGlass->drawnLast(
                keptGlassKey(context, project, layer, options, DrawingContext::TargetArea{}))) {
          redrawing.keptGlass.emplace(layer.id, std::move(*kept));
          continue;
        }
      }
      if (!region.contains(*reads) || !region.contains(*draws)) {
        region = region.united(*reads).united(*draws);
        grown = true;
      }
    }
  }
  redrawing.latest = context.keepTargetPixels(region);
  context.save();
  context.clipToRegion(region);
  context.copyOntoTarget(beneath);
  context.restore();
  return redrawing;
}

std::optional<PixelRegion::Box> IconRenderer::glassReadBox(DrawingContext& context,
                                                           const IconLayer& layer,
                                                           bool includeEffects) {
  // The glass draws the backdrop into its frame, and magnified about the
  // frame's centre, filtered at its own scale: it reads the frame's box and
  // a pixel or so past it.
  const LayerTransform& t = layer.transform;
  placeLayer(context, layer, includeEffects);
  std::optional<PixelRegion::Box> box;
  if (glassAtOwnScale(context, layer)) {
    context.clipToDeviceBox({0, 0, t.width, t.height});
    box = context.targetBoxUnderClip(4);
  }
  context.restore();
  return box;
}

bool IconRenderer::glassAtOwnScale(const DrawingContext& context, const IconLayer& layer) {
  const LayerTransform& t = layer.transform;
  const double scale = effectScale(context);
  return scale == context.deviceScale() &&
         std::max(t.width, t.height) * scale <= maximumEffectBufferSide;
}

std::optional<PixelRegion::Box> IconRenderer::stepReach(DrawingContext& context,
                                                        const IconLayer& layer,
                                                        bool includeEffects) {
  // Through a mask too, the group holds nothing outside the layer's clip,
  // and every blend mode leaves the target as it is under nothing.
  placeLayer(context, layer, includeEffects);
  const auto reach = context.targetBoxUnderClip(0);
  context.restore();
  return reach;
}

IconRenderer::StepGroup IconRenderer::keptGlassStep(DrawingContext& context,
                                                    const IconProject& project,
                                                    const IconLayer& layer,
                                                    const DrawOptions& options,
                                                    const GlassBackdrop& backdrop) {
  auto draw = [&] {
    return drawStepApart(context, project, layer, options.includeEffects, &backdrop);
  };
  const auto area = glassBackdropArea(context, layer, options.includeEffects);
  if (!area) return draw();
  return options.keptGlass->group(keptGlassKey(context, project, layer, options, *area), draw);
}

std::optional<DrawingContext::TargetArea> IconRenderer::glassBackdropArea(DrawingContext& context,
                                                                          const IconLayer& layer,
                                                                          bool includeEffects) {
  const auto box = glassReadBox(context, layer, includeEffects);
  return box ? context.targetArea(*box) : std::nullopt;
}

std::optional<RenderedImage> IconRenderer::drawCanvas(int size, RenderedImage::Format format,
                                                      const IconProject& project,
                                                      const DrawOptions& options) {
  return RenderedImage::draw(size, size, format, [&](cairo_t* cr) {
    DrawOptions rest = options;
    if (options.drawBackground &&
        BackgroundCache::paint(cr, size, format, project, options.opaqueBackground))
      rest.drawBackground = false;
    DrawingContext context(cr, size);
    drawProject(context, project, rest);
  });
}

std::optional<RenderedImage> IconRenderer::renderImage(const IconProject& project, int pixelSize,
                                                       const DrawOptions& options,
                                                       RenderedImage::Format format) {
  if (pixelSize <= 0) return std::nullopt;
  const int renderSize =
      needsSupersampling(project, options) ? supersampledSize(pixelSize) : pixelSize;
  auto image = drawCanvas(renderSize, format, project, options);
  if (!image || renderSize == pixelSize) return image;
  return image->resized(pixelSize, format);
}

bool IconRenderer::needsSupersampling(const IconProject& project, const DrawOptions& options) {
  if (options.drawBackground && project.backgroundStyle == BackgroundStyle::technicalMatrix)
    return true;
  return std::any_of(project.layers.begin(), project.layers.end(), [&](const IconLayer& layer) {
    return layerNeedsSupersampling(layer, options.layerIDs, project);
  });
}

bool IconRenderer::layerNeedsSupersampling(const IconLayer& layer,
                                           const std::optional<LayerIDSet>& layerIDs,
                                           const IconProject& project) {
  if (!admits(layerIDs, layer)) return false;
  const IconLayer styled = applyingStylePreset(layer, project);
  return styled.shadowOpacity > 0 || styled.innerShadowEnabled.value_or(false) ||
         styled.glowEnabled.value_or(false) || styled.blurRadius.value_or(0) > 0 ||
         styled.glassEnabled.value_or(false);
}

int IconRenderer::supersampledSize(int pixelSize) {
  if (pixelSize <= 0 || pixelSize >= 1024) return pixelSize;
  return std::min(std::max(4 * pixelSize, 256), 1024);
}

const LayerStylePreset* IconRenderer::stylePreset(const IconLayer& layer,
                                                  const IconProject& project) {
  std::optional<Uuid> presetID = layer.stylePresetID;
  if (!presetID && layer.groupID) {
    for (const auto& group : project.groups) {
      if (group.id == *layer.groupID) {
        presetID = group.stylePresetID;
        break;
      }
    }
  }
  return presetID ? findPreset(project, *presetID) : nullptr;
}

IconLayer IconRenderer::applyingStylePreset(const IconLayer& layer, const IconProject& project) {
  const LayerStylePreset* preset = stylePreset(layer, project);
  return preset ? layer.applyingStylePreset(*preset) : layer;
}

}  // namespace pictova
