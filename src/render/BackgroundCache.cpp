#include "render/BackgroundCache.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <optional>

#include "render/BlueprintGrid.h"
#include "render/IconRenderer.h"
#include "render/RenderCaches.h"

namespace pictova {

namespace {

constexpr int largestKeptSize = 1024;
constexpr std::size_t keptDrawings = 6;  // 24 MB at most
// Backgrounds drawn once and not kept, remembered so that a second drawing
// of one is kept. An export's canvases rarely share a background (it draws
// each design at each size once), while the editor draws the same ones again
// on every change: kept at once, each export held a few canvases' worth of
// backgrounds no other canvas used.
constexpr std::size_t rememberedDrawings = 16;

// Everything the background's pixels depend on.
struct Key {
  BackgroundStyle style;
  RGBAColor top, bottom;
  double angle;
  std::optional<IconGradient> gradient;
  std::optional<double> gridScale, gridOpacity;
  bool opaque;
  int size;
  RenderedImage::Format format;
  bool operator==(const Key&) const = default;
};

struct Entry {
  Key key;
  RenderedImage image;
};

// Never destroyed: the preview render thread may draw until the process ends.
std::mutex& lock = *new std::mutex;
std::list<Entry>& entries = *new std::list<Entry>;  // most recently used first
std::list<Key>& drawnOnce = *new std::list<Key>;     // most recent first

std::optional<RenderedImage> kept(const Key& key) {
  std::lock_guard guard(lock);
  const auto found =
      std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; });
  if (found == entries.end()) return std::nullopt;
  entries.splice(entries.begin(), entries, found);
  return found->image;
}

// Whether the background was drawn once before (and is now worth keeping);
// remembers it otherwise.
bool drawnBefore(const Key& key) {
  std::lock_guard guard(lock);
  const auto found = std::find(drawnOnce.begin(), drawnOnce.end(), key);
  if (found != drawnOnce.end()) {
    drawnOnce.erase(found);
    return true;
  }
  drawnOnce.push_front(key);
  if (drawnOnce.size() > rememberedDrawings) drawnOnce.pop_back();
  return false;
}

void keep(const Key& key, const RenderedImage& image) {
  std::lock_guard guard(lock);
  if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; }))
    return;  // drawn by another thread meanwhile
  entries.push_front({key, image});
  if (entries.size() > keptDrawings) entries.pop_back();
}

}  // namespace

bool BackgroundCache::paint(cairo_t* cr, int size, RenderedImage::Format format,
                            const IconProject& project, bool opaque) {
  const BackgroundStyle style = project.backgroundStyle.value_or(BackgroundStyle::gradient);
  if (!RenderCaches::enabled() || !BlueprintGrid::forStyle(style) || size < 1 ||
      size > largestKeptSize)
    return false;
  const Key key{style,
                project.backgroundTop,
                project.backgroundBottom,
                project.backgroundAngle,
                project.backgroundGradient,
                project.backgroundGridScale,
                project.backgroundGridOpacity,
                opaque,
                size,
                format};
  std::optional<RenderedImage> image = kept(key);
  if (!image) {
    // The first time, the caller draws it on the canvas itself.
    if (!drawnBefore(key)) return false;
    image = RenderedImage::draw(size, size, format, [&](cairo_t* background) {
      DrawingContext context(background, size);
      const Rect artboard{0, 0, DrawingContext::artboardUnits, DrawingContext::artboardUnits};
      IconRenderer::drawBackground(context, project, opaque, artboard);
    });
    if (!image) return false;
    keep(key, *image);
  }
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, image->surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  return true;
}

void BackgroundCache::clear() {
  std::list<Entry> dropped;
  std::lock_guard guard(lock);
  dropped.swap(entries);
  drawnOnce.clear();
}

}  // namespace pictova
