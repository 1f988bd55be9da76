#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>

#include "model/IconLayer.h"
#include "model/Uuid.h"
#include "render/DrawingContext.h"
#include "render/IconRenderer.h"
#include "render/Rect.h"

namespace pictova {

// The groups of glass layers, kept from one drawing to the next by whoever
// draws them again and again (the canvas composite, a strip tile). Glass
// shows what lies beneath it, so its group cannot be drawn ahead like the
// others; but it reads the canvas only under itself, and an edit elsewhere
// (beneath an opaque layer it sits on, say) leaves those pixels as they
// were. A group is kept with the hash of the pixels it read, and drawn again
// only when they, the layer, its mask or the drawing's placement changed.
// Each glass layer keeps one group per placement: the one drawn last. The
// least recently used go once the groups pass their byte budget.
//
// Not for two threads at once: a kept group is composited where it is kept.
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

  explicit KeptGlassGroups(std::size_t byteBudget) : byteBudget_(byteBudget) {}
  KeptGlassGroups(const KeptGlassGroups&) = delete;
  KeptGlassGroups& operator=(const KeptGlassGroups&) = delete;

  // The group kept for key, else draw()'s, kept in place of the layer's
  // earlier one.
  IconRenderer::StepGroup group(const Key& key,
                                const std::function<IconRenderer::StepGroup()>& draw);

  // The group kept for key's layer in key's placement, whatever backdrop it
  // was drawn over: for a caller that knows the backdrop is as it was then.
  std::optional<IconRenderer::StepGroup> drawnLast(const Key& key);

  // The bytes of the groups kept, and how many groups were drawn rather
  // than found kept.
  std::size_t keptBytes() const { return bytes_; }
  std::size_t groupsDrawn() const { return groupsDrawn_; }

 private:
  // One glass layer in one drawing's placement.
  struct Place {
    Uuid layer;
    std::array<double, 6> transform;
    Rect clip;
    bool operator==(const Place&) const = default;
  };
  struct PlaceHash {
    std::size_t operator()(const Place& place) const { return std::hash<Uuid>{}(place.layer); }
  };
  struct Kept {
    Place place;
    Key key;
    IconRenderer::StepGroup group;
    std::size_t bytes;
  };

  void forget(std::list<Kept>::iterator kept);

  const std::size_t byteBudget_;
  std::size_t bytes_ = 0;
  std::size_t groupsDrawn_ = 0;
  std::list<Kept> recent_;  // most recently used first
  std::unordered_map<Place, std::list<Kept>::iterator, PlaceHash> places_;
};

}  // namespace pictova
