#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/IconLayer.h"
#include "model/SharedList.h"
#include "model/Uuid.h"
#include "render/DrawingContext.h"
#include "render/IconRenderer.h"
#include "render/PixelRegion.h"
#include "render/Rect.h"

namespace pictova {

// What each layer's group held as last drawn in one placement, kept from
// one partial redraw to the next by the canvas that makes them
// (IncrementalCanvas): where the group holds anything and where it is
// opaque, so that a layer above an edit is known to change nothing where the
// edit changed the canvas, or to cover it, before it is drawn again; and its
// pixels around where it was composited, so that the next edit there (the
// same layer typed or dragged again) composites them without drawing the
// group; a masked layer, which goes through its mask whole, keeps what its
// composite through the mask puts on a transparent target. A group depends
// on its layer, mask and placement alone; glass, which shows what lies
// beneath it, is not kept here.
//
// Not for two threads at once, but for reading what find gave while the
// drawing that found it runs.
class LayerInks {
 public:
  struct Key {
    std::shared_ptr<const IconLayer> layer;  // style preset applied; never null
    std::shared_ptr<const IconLayer> mask;   // null without one
    bool includeEffects = true;
    std::array<double, 6> transform{};  // the drawing's, onto its target
    Rect clip;                          // the drawing's, in artboard units
    bool operator==(const Key& other) const {
      return sameValue(layer, other.layer) && sameValue(mask, other.mask) &&
             includeEffects == other.includeEffects && transform == other.transform &&
             clip == other.clip;
    }
    // What the group of `layer`, a layer `project` draws, is kept by when
    // drawn next on `context`.
    static Key of(const DrawingContext& context, const IconProject& project,
                  std::shared_ptr<const IconLayer> layer, bool includeEffects);
  };
  struct Kept {
    DrawingContext::GroupInk ink;
    std::vector<DrawingContext::GroupPart> parts;
    PixelRegion partsArea;  // where the parts lie
    // A masked layer's composite through its mask, premasked
    // (IconRenderer::premaskedStep).
    std::optional<DrawingContext::GroupPart> premasked;
  };

  // A drawing begins: what the last few left unused is forgotten, and parts
  // past `partBytes` and masked groups past half that, those composited
  // longest ago first. After a drawing that found no room for some layer's
  // pixels, the pixels it did not composite give way too: those kept around
  // a larger edit would otherwise leave no room, drawing after drawing, for
  // the layers a smaller one needs.
  void beginDrawing(std::size_t partBytes);
  // What is kept for key, or null; it stays as it is until this drawing
  // keeps another group's parts in its place, and until the next one begins.
  const Kept* find(const Key& key);
  // This drawing composites the pixels kept for key.
  void usePixels(const Key& key);
  // This drawing composites the parts kept for key where `around` shows
  // they are needed: parts that hold more than twice as many pixels (kept
  // around a larger edit) are cut down to those, so that the smaller edits
  // that follow leave room for the parts of the other layers they need.
  void useParts(const Key& key, const std::vector<PixelRegion::Box>& around);
  const Kept* keep(const Key& key, DrawingContext::GroupInk ink);
  // Whether parts of `bytes` for key's group, in place of those kept for
  // it, stay within the budget.
  bool roomFor(const Key& key, std::size_t bytes);
  // The parts of key's group, in place of those kept for it; left out past
  // the budget.
  void keepParts(const Key& key, std::vector<DrawingContext::GroupPart> parts);
  // Key's masked composite, premasked, in place of what is kept for it; left
  // out past the budget.
  void keepPremasked(const Key& key, DrawingContext::GroupPart premasked);
  // As keepPremasked, for a drawing in full, which goes up the layers: past
  // the budget, the masked composites used longest ago, or kept earlier in
  // it, give way. A layer higher up serves the first edits of more layers
  // beneath it.
  void learnPremasked(const Key& key, DrawingContext::GroupPart premasked);

  std::size_t partBytes() const { return parts_.used; }
  std::size_t groupBytes() const { return groups_.used; }

 private:
  struct Entry {
    Key key;
    Kept kept;
    std::uint64_t lastUse;        // the latest drawing that found it
    std::uint64_t pixelsUse = 0;  // ... that kept or composited its pixels
    std::uint64_t pixelsOrder = 0;  // and how late in it, against the others
  };
  Entry* entry(const Key& key);
  // Parts and masked groups are kept within budgets of their own: a few
  // large masked layers' groups would leave no room for the parts of the
  // many layers above an edit.
  struct Budget {
    std::size_t limit = 0;
    std::size_t used = 0;
  };
  static std::size_t bytesOf(const std::vector<DrawingContext::GroupPart>& parts);
  static std::size_t bytesOf(const Kept& kept);
  Budget& budgetOf(const Kept& kept) { return kept.premasked ? groups_ : parts_; }
  const Budget& budgetOf(const Kept& kept) const { return kept.premasked ? groups_ : parts_; }
  // Whether `bytes` in `budget` can take the place of what `found` keeps;
  // when not, the next drawing begins by making room.
  bool fits(const Entry& found, std::size_t bytes, const Budget& budget);
  // Forgets the pixels kept for `found`, to be replaced by `bytes` in `budget`.
  void replacePixels(Entry& found, std::size_t bytes, Budget& budget);
  // This drawing keeps or composites the pixels of `found`.
  void usingPixels(Entry& found);

  // Drops the pixels of the entries in `budget` whose pixels no drawing
  // since `since` used, those used longest ago first, until `used` is at
  // most `limit`.
  void dropPixels(Budget& budget, std::size_t limit, std::uint64_t since);

  Budget parts_, groups_;
  bool refused_ = false;  // this drawing found no room for some pixels
  // By layer: one per placement.
  std::unordered_multimap<Uuid, Entry> entries_;
  std::uint64_t drawings_ = 0;
  std::uint64_t pixelUses_ = 0;
};

}  // namespace pictova
