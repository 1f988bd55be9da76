#include "editor/DisplayedDesign.h"

namespace pictova {

IconProject DisplayedDesign::read(const IconProject& base) const {
  if (!target.platform) return base;
  return base.resolvedDesign(*target.platform, appearance, pixelSize);
}

IconProject DisplayedDesign::written(const IconProject& base, const IconProject& edited) const {
  IconProject result = base;
  if (!target.platform) {
    if (edited.hasSameDesign(base)) {
      // A new name or palette leaves the stored variants alone.
      result = edited;
      result.variants = base.variants;
    } else {
      // Every stored variant follows a changed base design.
      result.applyBaseDesign(edited);
    }
    return result;
  }
  result = edited;
  result.variants = base.variants;
  result.takeDesign(base);
  if (!edited.hasSameDesign(read(base)))
    result.storeVariant(edited, *target.platform, appearance, pixelSize);
  return result;
}

}  // namespace pictova
