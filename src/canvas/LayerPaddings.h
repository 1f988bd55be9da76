#pragma once

#include <cstddef>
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
    bool used = true;
  };
  double measure(const IconLayer& layer, const IconLayer* element);

  std::unordered_map<Uuid, Measured> measured_;
  // The lists whose elements the measured point to, kept alive so that an
  // element's address names that element alone: those of the calls since
  // the last forgetUnused(), and of the calls before it.
  std::vector<SharedList<IconLayer>> listed_, listedBefore_;
};

}  // namespace pictova
