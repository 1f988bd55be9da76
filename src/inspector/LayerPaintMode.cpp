/*
 * Maps a mode to its localized label; a value other than solid is shown as the gradient label.
 */
#include "inspector/LayerPaintMode.h"

#include "model/LocalizedText.h"

namespace pictova {

std::string displayName(LayerPaintMode mode) {
  return localizedText(mode == LayerPaintMode::solid ? localizable("Solid Color")
                                                     : localizable("Gradient"));
}

}  // namespace pictova
