/*
 * Builds the text root first by recursion: "layers", 2, "x" gives "layers[2].x".
 */
#include "model/JsonPath.h"

namespace pictova {

std::string JsonPath::text() const {
  if (!parent_) return {};
  std::string out = parent_->text();
  if (isIndex_) return out + "[" + std::to_string(index_) + "]";
  if (!out.empty()) out += '.';
  return out.append(key_);
}

}  // namespace pictova
