#pragma once

#include <cairo.h>

#include "model/IconProject.h"
#include "render/RenderedImage.h"

namespace pictova {

// Grid backgrounds drawn once per design and canvas, and copied onto every
// canvas that starts with them: a grid with its glow costs more than all the
// layers of a plain icon, and an export starts many canvases of one size with
// the same background. The copy has the pixels the drawing would have made,
// since both start from the same empty bitmap. A background is kept when it
// is drawn a second time, a few of the latest, at most 1024 px each; safe
// from any thread.
class BackgroundCache {
 public:
  BackgroundCache() = delete;

  // Paints the background of `project` (`opaque`: its colours at alpha 1) on
  // `cr`, an untouched size x size bitmap of `format`, and returns true; or
  // returns false and paints nothing when the background is not one kept, or
  // not yet (the caller draws it as usual).
  static bool paint(cairo_t* cr, int size, RenderedImage::Format format, const IconProject& project,
                    bool opaque);

  // Forgets every kept drawing.
  static void clear();
};

}  // namespace pictova
