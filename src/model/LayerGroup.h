#pragma once

#include <optional>
#include <string>

#include "model/Uuid.h"

namespace pictova {

// A tag on layers (they name it in their groupID); it never moves them.
struct LayerGroup {
  Uuid id = Uuid::generate();
  std::string name;
  std::optional<Uuid> stylePresetID;

  bool operator==(const LayerGroup&) const = default;
};

}  // namespace pictova
