/*
 * Maps a layer kind to its symbol name; a value outside the four cases gives "sparkles".
 */
#include "ui/LayerKindSymbol.h"

namespace pictova {

const char* layerKindSymbol(LayerKind kind) {
  switch (kind) {
    case LayerKind::symbol:
      return "sparkles";
    case LayerKind::shape:
      return "square.on.circle";
    case LayerKind::image:
      return "photo";
    case LayerKind::text:
      return "textformat";
  }
  return "sparkles";
}

}  // namespace pictova
