#pragma once

#include <unordered_map>

#include "model/IconLayer.h"
#include "model/Uuid.h"

namespace pictova {

// Each layer's preview padding (IconRenderer::previewPadding), measured again
// only when the layer changed: measuring text and symbols is costly, and an
// edit changes one layer of many.
class LayerPaddings {
 public:
  double of(const IconLayer& layer);
  // Forgets the layers not asked for since the last call, so that the kept
  // copies follow the project's layers.
  void forgetUnused();

 private:
  struct Measured {
    IconLayer layer;
    double padding = 0;
    bool used = true;
  };
  std::unordered_map<Uuid, Measured> measured_;
};

}  // namespace pictova
