#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/IconLayer.h"
#include "model/SharedList.h"
#include "model/Uuid.h"

namespace pictova {

// Each layer's preview padding (IconRenderer::previewPadding), measured again
// only when the layer changed: measuring text and symbols is costly, and an
// edit changes one layer of many.
class LayerPaddings {
 public:
  double of(const IconLayer& layer);
  // The padding of `layers[index]`. An element that is the very one measured
  // before is not even compared: a shared list's elements never change, and
  // an edit leaves all but the edited ones shared with the list before.
  // Its callers call forgetUnused() after each pass over their layers.
  double of(const SharedList<IconLayer>& layers, std::size_t index);
  // Forgets the layers not asked for since the last call, so that the kept
  // copies follow the project's layers.
  void forgetUnused();

 private:
  struct Measured {
    IconLayer layer;
    const IconLayer* element = nullptr;  // what it was measured from, if a listed element
    double padding = 0;
    std::uint64_t pass = 0;  // the last that asked for it
  };
  Measured& measure(const IconLayer& layer, const IconLayer* element);
  // Counts `measured` as asked for in this pass.
  Measured& use(Measured& measured);

  std::unordered_map<Uuid, Measured> measured_;
  // Passes end at forgetUnused(); of this one, the measures asked for.
  std::uint64_t pass_ = 1;
  std::size_t used_ = 0;
  // The measure at each place of a list at the last pass, and at this one:
  // the element measured before at the same place is found without a lookup.
  std::vector<Measured*> placed_, placing_;
  // The lists whose elements the measured point to, kept alive so that an
  // element's address names that element alone: those of the calls since
  // the last forgetUnused(), and of the calls before it.
  std::vector<SharedList<IconLayer>> listed_, listedBefore_;
};

}  // namespace pictova
