/*
 * Remembers, by layer and placement, where a group has ink and, where there is room, its pixels,
 * charged to one of two byte budgets. beginDrawing opens each drawing: it advances the count that
 * entries age by and evicts what is stale or over budget. keep makes the entry that keepParts,
 * keepPremasked and learnPremasked fill; without one they leave the pixels out. An entry holds
 * parts or a premasked composite, not both, and that decides which budget it is charged to.
 */
#include "render/LayerInks.h"

#include <cairo.h>

#include <algorithm>

namespace pictova {

namespace {

// Drawings an ink stays unused before it is forgotten: the canvas's redraws
// alternate between a few placements (the margins, the artboard).
constexpr std::uint64_t keptDrawings = 4;

// Leaves out layer and mask, so keep can recognise an entry for the same placement whose content
// has changed.
bool samePlace(const LayerInks::Key& a, const LayerInks::Key& b) {
  return a.includeEffects == b.includeEffects && a.transform == b.transform && a.clip == b.clip;
}

// The pixels of `parts` within `boxes`; nothing when a copy fails.
std::optional<std::vector<DrawingContext::GroupPart>> cutDown(
    const std::vector<DrawingContext::GroupPart>& parts,
    const std::vector<PixelRegion::Box>& boxes) {
  const PixelRegion wanted(boxes);
  std::vector<DrawingContext::GroupPart> cut;
  for (const DrawingContext::GroupPart& part : parts)
    for (const PixelRegion::Box& box : wanted.within(part.box).boxes()) {
      auto pixels =
          RenderedImage::draw(box.width, box.height, part.pixels.format(), [&](cairo_t* cr) {
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            // Shifts the part into the box's coordinates: a part at x 100 and a box at x 130 give
            // an offset of -30.
            cairo_set_source_surface(cr, part.pixels.surface(), part.box.x - box.x,
                                     part.box.y - box.y);
            cairo_paint(cr);
          });
      if (!pixels) return std::nullopt;
      cut.push_back({box, std::move(*pixels)});
    }
  return cut;
}

}  // namespace

LayerInks::Key LayerInks::Key::of(const DrawingContext& context, const IconProject& project,
                                  std::shared_ptr<const IconLayer> layer, bool includeEffects) {
  // Looked up before `layer` is moved into the key. A hidden mask layer is not found, so it counts
  // as no mask.
  const auto mask = IconRenderer::maskLayerIndex(project, *layer);
  const cairo_matrix_t m = context.transform();
  return {std::move(layer),
          mask ? project.layers.sharedAt(*mask) : nullptr,
          includeEffects,
          {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0},
          context.visibleBounds()};
}

std::size_t LayerInks::bytesOf(const std::vector<DrawingContext::GroupPart>& parts) {
  std::size_t bytes = 0;
  // Counts whole rows with their padding, as that is the memory held.
  for (const auto& part : parts) bytes += std::size_t(part.pixels.stride()) * part.box.height;
  return bytes;
}

std::size_t LayerInks::bytesOf(const Kept& kept) {
  return bytesOf(kept.parts) + (kept.premasked ? bytesOf({*kept.premasked}) : 0);
}

// Charges `bytes` before the new pixels are stored, so the caller must store exactly that much
// afterwards. The old charge comes off first, while the entry still shows its size and its budget.
void LayerInks::replacePixels(Entry& found, std::size_t bytes, Budget& budget) {
  budgetOf(found.kept).used -= bytesOf(found.kept);
  budget.used += bytes;
  usingPixels(found);
  found.kept.parts.clear();
  found.kept.partsArea = {};
  found.kept.premasked.reset();
}

bool LayerInks::fits(const Entry& found, std::size_t bytes, const Budget& budget) {
  // What the entry gives back counts only in its own budget: with limit 100, used 90 and 30
  // leaving, 40 new bytes just fit.
  const std::size_t leaving = &budgetOf(found.kept) == &budget ? bytesOf(found.kept) : 0;
  const bool room = budget.used - leaving + bytes <= budget.limit;
  refused_ = refused_ || !room;
  return room;
}

void LayerInks::usingPixels(Entry& found) {
  found.pixelsUse = drawings_;
  found.pixelsOrder = ++pixelUses_;
}

void LayerInks::dropPixels(Budget& budget, std::size_t limit, std::uint64_t since) {
  while (budget.used > limit) {
    Entry* oldest = nullptr;
    for (auto& [id, entry] : entries_)
      if (bytesOf(entry.kept) > 0 && &budgetOf(entry.kept) == &budget && entry.pixelsUse < since &&
          (!oldest || entry.pixelsOrder < oldest->pixelsOrder))
        oldest = &entry;
    // The rest were used too recently, so `used` may stay above `limit`.
    if (!oldest) return;
    // Leaves the entry and its ink in place; with no bytes left it is not picked again, so the
    // loop ends.
    replacePixels(*oldest, 0, budget);
  }
}

void LayerInks::beginDrawing(std::size_t partBytes) {
  ++drawings_;
  parts_.limit = partBytes;
  groups_.limit = partBytes / 2;
  std::erase_if(entries_, [&](auto& entry) {
    // An entry last found in drawing 10 stays through drawing 14 and goes when 15 begins.
    if (entry.second.lastUse + keptDrawings >= drawings_) return false;
    budgetOf(entry.second.kept).used -= bytesOf(entry.second.kept);
    return true;
  });
  const std::uint64_t latest = drawings_ - 1;
  for (Budget* budget : {&parts_, &groups_}) {
    // The new drawing has used nothing yet, so every entry with pixels may go.
    dropPixels(*budget, budget->limit, drawings_);
    // A limit of 0 drops all pixels except those the drawing just ended used.
    if (refused_) dropPixels(*budget, 0, latest);
  }
  refused_ = false;
}

LayerInks::Entry* LayerInks::entry(const Key& key) {
  auto [begin, end] = entries_.equal_range(key.layer->id);
  for (auto it = begin; it != end; ++it)
    if (it->second.key == key) return &it->second;
  return nullptr;
}

const LayerInks::Kept* LayerInks::find(const Key& key) {
  Entry* found = entry(key);
  if (!found) return nullptr;
  // Renews the entry only; its pixels keep their age until usePixels or useParts is called.
  found->lastUse = drawings_;
  return &found->kept;
}

void LayerInks::usePixels(const Key& key) {
  if (Entry* found = entry(key)) usingPixels(*found);
}

void LayerInks::useParts(const Key& key, const std::vector<PixelRegion::Box>& around) {
  Entry* found = entry(key);
  if (!found) return;
  usingPixels(*found);
  std::size_t needed = 0;
  for (const PixelRegion::Box& box : PixelRegion(around).intersected(found->kept.partsArea).boxes())
    needed += std::size_t(box.width) * box.height * 4;
  // At 4 bytes a pixel, 100 by 100 needed pixels are 40,000 bytes, so parts up to 80,000 stay
  // whole. Where none are needed, any parts kept are dropped.
  if (bytesOf(found->kept.parts) <= 2 * needed) return;
  auto cut = cutDown(found->kept.parts, around);
  // When a copy fails, the larger parts stay as they were.
  if (!cut) return;
  keepParts(key, std::move(*cut));
}

const LayerInks::Kept* LayerInks::keep(const Key& key, DrawingContext::GroupInk ink) {
  auto [begin, end] = entries_.equal_range(key.layer->id);
  for (auto it = begin; it != end; ++it) {
    if (!samePlace(it->second.key, key)) continue;
    // The old pixels show the former content and go with the entry, so their bytes are given back
    // before it is overwritten.
    budgetOf(it->second.kept).used -= bytesOf(it->second.kept);
    it->second = {key, {std::move(ink), {}, {}, {}}, drawings_};
    return &it->second.kept;
  }
  return &entries_.emplace(key.layer->id, Entry{key, {std::move(ink), {}, {}, {}}, drawings_})
              ->second.kept;
}

bool LayerInks::roomFor(const Key& key, std::size_t bytes) {
  const Entry* found = entry(key);
  return found && fits(*found, bytes, parts_);
}

void LayerInks::keepParts(const Key& key, std::vector<DrawingContext::GroupPart> parts) {
  Entry* found = entry(key);
  if (!found || !roomFor(key, bytesOf(parts))) return;
  std::vector<PixelRegion::Box> boxes;
  for (const auto& part : parts) boxes.push_back(part.box);
  // Also clears any premasked composite, so it must come before the new parts are stored.
  replacePixels(*found, bytesOf(parts), parts_);
  found->kept.parts = std::move(parts);
  found->kept.partsArea = PixelRegion(boxes);
}

void LayerInks::keepPremasked(const Key& key, DrawingContext::GroupPart premasked) {
  Entry* found = entry(key);
  const std::size_t bytes = bytesOf({premasked});
  if (!found || !fits(*found, bytes, groups_)) return;
  replacePixels(*found, bytes, groups_);
  found->kept.premasked = std::move(premasked);
}

void LayerInks::learnPremasked(const Key& key, DrawingContext::GroupPart premasked) {
  Entry* found = entry(key);
  const std::size_t bytes = bytesOf({premasked});
  // Keeps the subtraction below from wrapping around, as the sizes are unsigned.
  if (!found || bytes > groups_.limit) return;
  // Gives back this entry's own bytes first, so that fewer others have to go.
  replacePixels(*found, 0, groups_);
  // `drawings_ + 1` lets even pixels used in this drawing go, so room is always found: with limit
  // 100 and 30 bytes to add, the others shrink to at most 70.
  dropPixels(groups_, groups_.limit - bytes, drawings_ + 1);
  replacePixels(*found, bytes, groups_);
  found->kept.premasked = std::move(premasked);
}

}  // namespace pictova
