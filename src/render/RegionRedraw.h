#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "render/DrawingContext.h"
#include "render/IconRenderer.h"
#include "render/LayerInks.h"
#include "render/PixelRegion.h"

namespace pictova {

// The layers above an edit drawn again only where the edit changed the
// latest drawing (IconRenderer::Redraw), composited there alone. A layer
// whose group holds nothing in what is left of the region is not drawn at
// all. A layer opaque over part of it leaves there what the latest drawing
// holds, whatever changed beneath: that part is put back from the latest
// drawing and leaves the region, so the layers above are drawn for less.
// What each group holds, and its pixels around where it was composited, are
// kept between redraws (LayerInks): a layer is known before it is drawn
// again, and composited from the kept pixels when they reach far enough.
//
// For an edit (Redraw::keptMadeAhead), the threads drawing the groups ahead
// (LayerGroupsAhead) also make what is kept of them (madeAhead): the
// render's thread then only composites.
//
// needsGroup and madeAhead may be asked on any thread; the rest on the
// render's.
class RegionRedraw {
 public:
  using StepGroup = IconRenderer::StepGroup;

  // `steps` are what the drawing draws within `redrawing`'s region, each
  // with the target's pixels it may change (`reaches`).
  RegionRedraw(DrawingContext& context, const IconProject& project,
               const IconRenderer::DrawOptions& options, IconRenderer::Redrawing& redrawing,
               const std::vector<std::shared_ptr<const IconLayer>>& steps,
               const std::vector<PixelRegion::Box>& reaches);

  // What step i takes: nothing (it changes nothing left of the region, or
  // only covers it), its kept pixels, or its group drawn.
  enum class Need { nothing, keptPixels, group };
  Need need(std::size_t i) const;
  // Whether step i's group has to be drawn.
  bool needsGroup(std::size_t i) const { return need(i) == Need::group; }
  // Whether the ink of step i's group, when drawn, is not known yet.
  bool wantsInk(std::size_t i) const;
  // What a thread that drew step i's group ahead of the render makes of it
  // there, on its own context, so that the render's thread only composites:
  // a masked step's composite, premasked, or the group's pixels around
  // where it changes the region, to be kept. That region is the one the
  // step will be composited in, the steps before it having covered what
  // their known inks cover; the render keeps the pixels when it is.
  struct MadeAhead {
    std::optional<DrawingContext::GroupPart> premasked;
    std::optional<std::vector<DrawingContext::GroupPart>> parts;
    std::vector<PixelRegion::Box> partsFor;  // the blocks they were cut for
  };
  // `ink` is the group's, when found where it was drawn.
  MadeAhead madeAhead(std::size_t i, const DrawingContext& context, const StepGroup& group,
                      const std::optional<DrawingContext::GroupInk>& ink) const;
  // Composites step i's group within the region; `ink` and `made` are what
  // was found and made where it was drawn.
  void composite(std::size_t i, StepGroup group, std::optional<DrawingContext::GroupInk> ink,
                 MadeAhead made = {});
  // Step i that needs nothing: covers what its known ink covers.
  void passOver(std::size_t i);
  // Step i that needs its kept pixels, composited within the region.
  void compositeKept(std::size_t i);
  // What is left of the region.
  PixelRegion region() const;

 private:
  struct Step {
    const IconLayer* layer;
    PixelRegion::Box reach;
    std::optional<LayerInks::Key> key;  // none for glass
    const LayerInks::Kept* known = nullptr;
    bool knownAtStart = false;  // then `known` stays as it is
    bool mayCover = false;
    bool masked = false;
  };
  // What step i covers of the region with `ink`.
  PixelRegion covered(std::size_t i, const DrawingContext::GroupInk& ink) const;
  // Where step i, whose group holds `ink`, changes what lies in `region`.
  PixelRegion drawnIn(const PixelRegion& region, std::size_t i,
                      const DrawingContext::GroupInk& ink) const;
  // ... with the ink known for it.
  PixelRegion drawnIn(const PixelRegion& region, std::size_t i) const {
    return drawnIn(region, i, steps_[i].known->ink);
  }
  void cover(const PixelRegion& covered);
  // The render went past step i: it covered what it covers.
  void passed(std::size_t i);
  // The region step i will be composited in, as far as the inks known for
  // the steps before it tell; on any thread.
  PixelRegion regionFor(std::size_t i) const;
  // Composites step i by `composite` under a clip to the region less what it
  // covers, then covers that.
  void compositeWithin(std::size_t i, const DrawingContext::GroupInk* ink,
                       const std::function<void()>& composite);
  // Composites step i's masked group through its mask, keeping it premasked
  // (`premasked`, when made already).
  void compositeMasked(std::size_t i, StepGroup group,
                       std::optional<DrawingContext::GroupPart> premasked);
  // Composites step i's masked group, premasked, within the region.
  void compositePremasked(std::size_t i, const DrawingContext::GroupPart& premasked);

  DrawingContext& context_;
  const bool includeEffects_;
  IconRenderer::Redrawing& redrawing_;
  LayerInks* inks_;
  int tile_ = 0;  // of the target's regions
  std::vector<Step> steps_;
  // Glass drawn again reads and draws from what changed beneath it: its
  // boxes, by step, stay in the region beneath it.
  std::vector<std::pair<std::size_t, PixelRegion::Box>> glass_;
  mutable std::mutex lock_;  // the region's, for needsGroup
  // The render went past the steps before it.
  std::atomic<std::size_t> passed_ = 0;
};

}  // namespace pictova
