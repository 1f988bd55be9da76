#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "model/IconLayer.h"
#include "model/Uuid.h"
#include "render/DrawingContext.h"
#include "render/Rect.h"

namespace pictova {

// Where each layer's group holds anything and where it is opaque, as last
// drawn in one placement: kept from one partial redraw to the next by the
// canvas that makes them (IncrementalCanvas), so that a layer above an edit
// is known to change nothing where the edit changed the canvas, or to cover
// it, before it is drawn again. A group depends on its layer and placement
// alone; glass, which shows what lies beneath it, is not kept here.
//
// Not for two threads at once.
class LayerInks {
 public:
  struct Key {
    IconLayer layer;  // style preset applied
    bool includeEffects = true;
    std::array<double, 6> transform{};  // the drawing's, onto its target
    Rect clip;                          // the drawing's, in artboard units
    bool operator==(const Key&) const = default;
  };

  // A drawing begins: inks left unused by the last few are forgotten.
  void beginDrawing();
  // The ink kept for key, or null; valid until the next beginDrawing.
  const DrawingContext::GroupInk* find(const Key& key);
  void keep(const Key& key, DrawingContext::GroupInk ink);

 private:
  struct Kept {
    Key key;
    DrawingContext::GroupInk ink;
    std::uint64_t lastUse;
  };
  // By layer: one per placement.
  std::unordered_multimap<Uuid, Kept> kept_;
  std::uint64_t drawings_ = 0;
};

}  // namespace pictova
