#include "render/ShadowRuns.h"

#include <algorithm>

namespace pictova {

namespace {

// Pixels that cannot show are still taken into a run when the run's next
// pixel that can lies this close: a run costs more than a few bytes.
constexpr int joinedGap = 16;

}  // namespace

ShadowRuns ShadowRuns::of(const AlphaPlane& cast, const AlphaPlane& caster) {
  ShadowRuns made;
  const AlphaPlane::Box& box = cast.box;
  // The caster's alpha at (x, y); 0 outside its box.
  auto casterAt = [&](int x, int y) -> std::uint8_t {
    const AlphaPlane::Box& c = caster.box;
    if (x < c.x || y < c.y || x >= c.x + c.width || y >= c.y + c.height) return 0;
    return caster.values[std::size_t(y - c.y) * c.width + (x - c.x)];
  };
  for (int y = box.y; y < box.y + box.height; ++y) {
    const std::uint8_t* row = cast.values.data() + std::size_t(y - box.y) * box.width;
    int start = -1, end = -1;  // the run being gathered: [start, end) in plane columns
    auto finish = [&] {
      if (start < 0) return;
      made.runs.push_back({box.x + start, y, end - start, made.values.size()});
      made.values.insert(made.values.end(), row + start, row + end);
      start = -1;
    };
    for (int i = 0; i < box.width; ++i) {
      if (row[i] == 0 || casterAt(box.x + i, y) == 255) continue;
      if (start >= 0 && i - end > joinedGap) finish();
      if (start < 0) start = i;
      end = i + 1;
    }
    finish();
  }
  return made;
}

void ShadowRuns::drawUnder(cairo_surface_t* surface, const RGBAColor& color) const {
  // The premultiplied colour; coverage 255 gives it in full.
  const RGBAColor c = color.clampedToUnit();
  const float unit = 1.0f / 255;
  const float alpha = float(c.alpha);
  const float r = float(c.red) * alpha, g = float(c.green) * alpha, b = float(c.blue) * alpha;
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (const Run& run : runs) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(run.y) * stride) + run.x;
    const std::uint8_t* coverage = values.data() + run.offset;
    // Without a branch, so that the loop is vectorised: where nothing shows
    // through (under opaque pixels or outside the shadow) k is 0 and every
    // channel rounds back to its own value. (The length is read once: the
    // pixels' words could alias it.)
    const int length = run.length;
    for (int i = 0; i < length; ++i) {
      const std::uint32_t word = row[i];
      // What the destination lets through, times the shadow's coverage.
      const std::uint32_t through = (255 - (word >> 24)) * coverage[i];
      const float k = float(std::int32_t(through)) * unit;
      auto channel = [&](int shift, float source) {
        // Between 0.5 and 255: the same through a signed conversion.
        const float value =
            std::min(255.0f, float(std::int32_t((word >> shift) & 0xFF)) + source * k + 0.5f);
        return std::uint32_t(std::int32_t(value)) << shift;
      };
      row[i] = channel(24, alpha) | channel(16, r) | channel(8, g) | channel(0, b);
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace pictova
