#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/RGBAColor.h"
#include "render/AlphaPlane.h"

namespace pictova {

// The part of a cast shadow that can show, in runs along its rows: where it
// has coverage and the group casting it lets anything through. A shadow
// shows only around an opaque shape's edges, so it is kept in a fraction of
// the bytes of its whole plane, and drawn without visiting the rest.
struct ShadowRuns {
  struct Run {
    int x = 0;
    int y = 0;
    int length = 0;
    std::size_t offset = 0;  // of its first value
  };
  std::vector<Run> runs;
  std::vector<std::uint8_t> values;

  // `cast` (within the group's bounds) drawn under the group whose coverage
  // is `caster`. Made, and drawn below, in `parts` parts at once on the
  // composite-band threads, or in as many as the size is worth when 0: the
  // same runs and bytes in any number of parts.
  static ShadowRuns of(const AlphaPlane& cast, const AlphaPlane& caster, int parts = 0);

  std::size_t bytes() const { return values.size() + runs.size() * sizeof(Run); }

  // Composites `color` with this coverage beneath what the group's ARGB32
  // surface holds (destination-over): the surface must have the coverage
  // the runs were made for, and be flushed; it is marked dirty afterwards.
  void drawUnder(cairo_surface_t* surface, const RGBAColor& color, int parts = 0) const;
};

}  // namespace pictova
