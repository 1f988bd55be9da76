#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/IconLayer.h"
#include "model/LayerGroup.h"
#include "model/SharedList.h"

namespace pictova {

// Copied layers on their way between windows, stored on the clipboard under
// layerClipboardData.identifier (TypeIdentifiers.h).
struct LayerClipboardPayload {
  static constexpr std::size_t maxBytes = 256u << 20;

  SharedList<IconLayer> layers;   // project order, bottom of the stack first; bytes inline
  SharedList<LayerGroup> groups;  // the groups those layers refer to

  // Compact JSON. Throws JsonEncodingError, or FileError writeTooLarge beyond
  // `limit` bytes or beyond the layer limits (SizeLimit.h), which decode refuses.
  // (Tests pass a smaller limit.)
  std::string encoded(std::size_t limit = maxBytes) const;

  // Clipboard bytes come from other programs: both keys are required and every
  // value is checked. Throws JsonDecodingError, or FileError beyond `limit` or
  // the layer limits.
  static LayerClipboardPayload decode(std::string_view bytes, std::size_t limit = maxBytes);

  bool operator==(const LayerClipboardPayload&) const = default;
};

}  // namespace pictova
