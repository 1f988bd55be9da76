#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "model/IconLayer.h"
#include "render/DrawingContext.h"
#include "render/IconRenderer.h"
#include "render/RecentResults.h"
#include "render/Rect.h"

namespace pictova {

// The groups of glass layers, kept from one drawing to the next by whoever
// draws them again and again (the canvas composite). Glass shows what lies
// beneath it, so its group cannot be drawn ahead like the others; but it
// reads the canvas only under itself, and an edit elsewhere (beneath an
// opaque layer it sits on, say) leaves those pixels as they were. A group is
// kept with the hash of the pixels it read, and drawn again only when they,
// the layer, its mask or the drawing's placement changed. The least recently
// used go once the groups pass their byte budget.
//
// One user at a time: a kept group is composited on the thread that keeps it.
class KeptGlassGroups {
 public:
  struct Key {
    IconLayer layer;  // style preset applied
    std::optional<IconLayer> mask;
    bool includeEffects = true;
    std::array<double, 6> transform{};  // the drawing's, onto its target
    Rect clip;                          // the drawing's, in artboard units
    DrawingContext::TargetArea backdrop;

    bool operator==(const Key&) const = default;
  };

  explicit KeptGlassGroups(std::size_t byteBudget);

  // The group kept for key, else draw()'s, kept.
  IconRenderer::StepGroup group(const Key& key,
                                const std::function<IconRenderer::StepGroup()>& draw);

  // The bytes of the groups kept.
  std::size_t keptBytes() const { return groups_.cost(); }

 private:
  struct KeyHash {
    std::size_t operator()(const Key& key) const { return key.backdrop.pixels.low; }
  };
  RecentResults<Key, IconRenderer::StepGroup, KeyHash> groups_;
};

}  // namespace pictova
