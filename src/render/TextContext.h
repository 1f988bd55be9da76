#pragma once

#include <pango/pango.h>

#include <memory>

namespace pictova {

// A Pango context on this thread's Cairo font map, set up the way all text is
// measured and drawn: 72 dpi (one point per artboard unit), no hinting, glyph
// positions not rounded.
std::shared_ptr<PangoContext> makeTextContext();

}  // namespace pictova
