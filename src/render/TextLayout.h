#pragma once

#include <pango/pango.h>

#include <memory>
#include <string>
#include <vector>

#include "render/Rect.h"
#include "render/TextFont.h"

namespace pictova {

// Text laid out as measured lines. Lines are split at LF only; each line is
// measured by its glyph outlines, not the font's ascender-descender box.
// Coordinates are y-up; the last line's baseline is 0.
struct TextLayout {
  struct Line {
    std::shared_ptr<PangoLayout> layout;  // a one-line layout holding this line
    Rect bounds;                          // glyph bounds from the pen start and baseline
    double baseline = 0;
    double scale = 1;  // the font's layoutScale: the layout is drawn this much larger

    PangoLayoutLine* line() const;
  };

  std::vector<Line> lines;  // first text line first
  Rect verticalBounds;      // union of every line's bounds moved up by its baseline
  double width = 0;         // widest single line's glyph width

  // Never fails; an empty text is one empty line.
  static TextLayout make(const std::string& text, const TextFont& font);
};

}  // namespace pictova
