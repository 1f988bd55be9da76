#include "render/ShadowRuns.h"

#include <algorithm>
#include <cstring>

#include "render/LayerGroupThreads.h"

namespace pictova {

namespace {

// Pixels that cannot show are still taken into a run when the run's next
// pixel that can lies this close: a run costs more than a few bytes.
constexpr int joinedGap = 16;
// Fewer pixels than this to a part cost more to hand over than to scan.
constexpr std::int64_t smallestPart = 128 * 1024;

int partsFor(int parts, std::int64_t pixels) {
  return parts > 0 ? parts : LayerGroupThreads::compositeBands().partsWorth(pixels, smallestPart);
}

std::uint64_t eightAt(const std::uint8_t* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// One row of a cast shadow and the caster's alpha over it: where the shadow
// can show (it has coverage, and the caster is not opaque there).
struct RowScan {
  const std::uint8_t* cast;
  int width;
  // The caster's row, over the row's columns [casterFrom, casterTo) from
  // casterFrom on; null where the caster has no such row.
  const std::uint8_t* caster;
  int casterFrom, casterTo;

  // The first column from `i` on where the shadow shows, else width. Eight
  // columns at once where none can: the shadow clear or the caster opaque,
  // which is most of a shadow cast by a large shape.
  int nextShowing(int i) const {
    while (i < width) {
      if (!caster || i < casterFrom || i >= casterTo) {
        const int end = caster && i < casterFrom ? casterFrom : width;
        while (i + 8 <= end && eightAt(cast + i) == 0) i += 8;
        for (; i < end; ++i)
          if (cast[i]) return i;
        continue;
      }
      auto casterAt = [&](int column) { return caster + (column - casterFrom); };
      while (i + 8 <= casterTo &&
             (eightAt(casterAt(i)) == ~std::uint64_t(0) || eightAt(cast + i) == 0))
        i += 8;
      for (const int end = std::min(i + 8, casterTo); i < end; ++i)
        if (cast[i] && *casterAt(i) != 255) return i;
    }
    return width;
  }
};

}  // namespace

namespace {

// The runs of the cast shadow's rows [top, bottom).
ShadowRuns runsOfRows(const AlphaPlane& cast, const AlphaPlane& caster, int top, int bottom) {
  ShadowRuns made;
  const AlphaPlane::Box& box = cast.box;
  const AlphaPlane::Box& c = caster.box;
  const int casterFrom = std::clamp(c.x - box.x, 0, box.width);
  const int casterTo = std::clamp(c.x + c.width - box.x, 0, box.width);
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* row = cast.values.data() + std::size_t(y - box.y) * box.width;
    const bool casterRow = y >= c.y && y < c.y + c.height && casterFrom < casterTo;
    const RowScan scan{row, box.width,
                       casterRow ? caster.values.data() + std::size_t(y - c.y) * c.width +
                                       (box.x + casterFrom - c.x)
                                 : nullptr,
                       casterFrom, casterTo};
    int start = -1, end = -1;  // the run being gathered: [start, end) in plane columns
    auto finish = [&] {
      if (start < 0) return;
      made.runs.push_back({box.x + start, y, end - start, made.values.size()});
      made.values.insert(made.values.end(), row + start, row + end);
      start = -1;
    };
    for (int i = scan.nextShowing(0); i < box.width; i = scan.nextShowing(i + 1)) {
      if (start >= 0 && i - end > joinedGap) finish();
      if (start < 0) start = i;
      end = i + 1;
    }
    finish();
  }
  return made;
}

}  // namespace

ShadowRuns ShadowRuns::of(const AlphaPlane& cast, const AlphaPlane& caster, int parts) {
  const AlphaPlane::Box& box = cast.box;
  parts = partsFor(parts, std::int64_t(box.width) * box.height);
  if (parts < 2) return runsOfRows(cast, caster, box.y, box.y + box.height);
  std::vector<ShadowRuns> found(static_cast<std::size_t>(parts));
  LayerGroupThreads::compositeBands().shareRange(
      box.height, parts, [&](int part, int from, int to) {
        found[std::size_t(part)] = runsOfRows(cast, caster, box.y + from, box.y + to);
      });
  // Joined in the order of their rows, each part's values after those before.
  ShadowRuns made = std::move(found.front());
  for (std::size_t part = 1; part < found.size(); ++part) {
    for (Run run : found[part].runs) {
      run.offset += made.values.size();
      made.runs.push_back(run);
    }
    made.values.insert(made.values.end(), found[part].values.begin(), found[part].values.end());
  }
  return made;
}

void ShadowRuns::drawUnder(cairo_surface_t* surface, const RGBAColor& color, int parts) const {
  // The premultiplied colour; coverage 255 gives it in full.
  const RGBAColor c = color.clampedToUnit();
  const float unit = 1.0f / 255;
  const float alpha = float(c.alpha);
  const float r = float(c.red) * alpha, g = float(c.green) * alpha, b = float(c.blue) * alpha;
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  auto drawRun = [&](const Run& run) {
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
  };
  // Runs never share a pixel: parts of them, about as many pixels each, are
  // drawn at once.
  parts = std::max(1, std::min(partsFor(parts, std::int64_t(values.size())), int(runs.size())));
  auto firstRunOf = [&](int part) {
    const std::size_t from = values.size() * std::size_t(part) / std::size_t(parts);
    return std::partition_point(runs.begin(), runs.end(),
                                [&](const Run& run) { return run.offset < from; });
  };
  LayerGroupThreads::compositeBands().share(parts, [&](int part) {
    std::for_each(firstRunOf(part), part + 1 < parts ? firstRunOf(part + 1) : runs.end(), drawRun);
  });
  cairo_surface_mark_dirty(surface);
}

}  // namespace pictova
