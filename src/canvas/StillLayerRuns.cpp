/*
 * Keeps pictures of runs of layers and hands them back as pieces to draw in place of the layers
 * themselves. drawAll fills the store in order, the runs first, then the prefixes and the whole
 * made from them, while piecesOf reads from it for a part of the stack. A run is matched by
 * canvas, index and layers, so an outdated one is just not found. The lock guards lookups and
 * stores but is not held while a picture is drawn; the counter runsChanged_ shows afterwards
 * whether a run was stored in the meantime.
 */
#include "canvas/StillLayerRuns.h"

#include <algorithm>
#include <utility>

#include "render/LayerGroupThreads.h"

namespace pictova {

// Rounds up, so the count never passes 32, and short stacks use runs of 8: 100 layers give max(8,
// 4) = 8 and so 13 runs, 1000 layers give 32 and so 32 runs.
std::size_t StillLayerRuns::runLength(std::size_t layerCount) {
  constexpr std::size_t mostRuns = 32, shortest = 8;
  return std::max(shortest, (layerCount + mostRuns - 1) / mostRuns);
}

std::size_t StillLayerRuns::runCount(std::size_t layerCount) {
  const std::size_t length = runLength(layerCount);
  return (layerCount + length - 1) / length;
}

// The index must be below runCount: past it, the unsigned subtraction would wrap. With 100 layers,
// run 12 starts at layer 96 and holds the last 4.
std::span<const StackLayer> StillLayerRuns::runOf(std::span<const StackLayer> stack,
                                                  std::size_t index) {
  const std::size_t length = runLength(stack.size()), first = index * length;
  return stack.subspan(first, std::min(length, stack.size() - first));
}

// The returned pointer goes into runs_, which a store may resize or clear, so it must not be used
// once the lock is released. A slot that was never drawn has no layers and so matches no run.
const StackPicture* StillLayerRuns::find(std::span<const StackLayer> run, std::size_t index,
                                         const StackCanvas& canvas) const {
  // Whether a layer moves now does not change how it was drawn.
  const auto drawnAlike = [](const StackLayer& a, const StackLayer& b) {
    return a.id == b.id && a.artwork == b.artwork;
  };
  if (canvas_ != canvas || index >= runs_.size() ||
      !std::ranges::equal(runs_[index].layers, run, drawnAlike))
    return nullptr;
  return &runs_[index].picture;
}

std::optional<StackPicture> StillLayerRuns::kept(std::span<const StackLayer> run, std::size_t index,
                                                 const StackCanvas& canvas) {
  // The picture is copied before the lock goes; the QImage in it shares its pixels, so the copy is
  // cheap and outlives a replacement of the run.
  const std::lock_guard hold(lock_);
  const StackPicture* picture = find(run, index, canvas);
  if (!picture) return std::nullopt;
  return *picture;
}

std::vector<StackPicture::Piece> StillLayerRuns::piecesOf(std::span<const StackLayer> layers,
                                                          std::size_t first, std::size_t layerCount,
                                                          const StackCanvas& canvas,
                                                          std::vector<StackPicture>& runPictures,
                                                          int* runsCovered) {
  const std::size_t length = runLength(layerCount);
  // Room for each full run and a shorter last one. Growing the vector later would move the
  // pictures and leave the pieces pointing at freed memory.
  runPictures.reserve(runPictures.size() + layers.size() / length + 1);  // pieces point into it
  std::vector<StackPicture::Piece> pieces;
  std::size_t at = 0;
  int covered = 0;
  // Prefixes start at the bottom of the stack, so they can only stand for layers that do too. A
  // prefix ends on a run boundary, which lets the loop below go on with the next run.
  if (first == 0) {
    const std::lock_guard hold(lock_);
    if (const Prefix* prefix = keptPrefix(layers, length, canvas)) {
      runPictures.push_back(prefix->picture);
      pieces.emplace_back(&runPictures.back());
      at = prefix->runs * length;
      covered = int(prefix->runs);
    }
  }
  // With 20 layers in runs of 8 and the layers from 5 up, layers 5 to 7 go in singly, then run 1
  // (8 to 15) and the short run 2 (16 to 19) as pictures, if kept. When a run is not kept, its
  // first layer is added alone, and the rest follow singly because their indexes are off the
  // boundary.
  while (at < layers.size()) {
    const std::size_t index = first + at;
    const std::size_t runEnd = std::min(index + length, layerCount);
    std::optional<StackPicture> run;
    if (index % length == 0 && runEnd <= first + layers.size())
      run = kept(layers.subspan(at, runEnd - index), index / length, canvas);
    if (run) {
      runPictures.push_back(std::move(*run));
      pieces.emplace_back(&runPictures.back());
      at += runEnd - index;
      ++covered;
    } else {
      pieces.emplace_back(&layers[at++]);
    }
  }
  if (runsCovered) *runsCovered += covered;
  return pieces;
}

StackPicture StillLayerRuns::pictureOf(std::span<const StackLayer> layers, std::size_t first,
                                       std::size_t layerCount, const StackCanvas& canvas,
                                       const std::atomic<bool>* abandoned, int& runsUsed) {
  // Declared here because the pieces point into it: it has to live until the drawing is done.
  std::vector<StackPicture> runPictures;
  const std::vector<StackPicture::Piece> pieces =
      piecesOf(layers, first, layerCount, canvas, runPictures, &runsUsed);
  // A gesture's frame waits for it.
  const LayerGroupThreads::FirstInLine wantedNow;
  return StackPicture::draw(pieces, canvas, *buffers_, abandoned);
}

void StillLayerRuns::drawAll(std::span<const StackLayer> stack, const StackCanvas& canvas,
                             const std::atomic<bool>* abandoned) {
  const std::size_t count = runCount(stack.size());
  for (std::size_t index = 0; index < count; ++index) {
    const auto run = runOf(stack, index);
    // A run with a selected layer is drawn too, though an edit may soon make
    // it out of date: without it there is no picture of the whole stack.
    if (!std::ranges::all_of(run, &StackLayer::blendsNormally)) continue;
    // The lock lasts for this statement only, so gestures can look up pictures while the run is
    // drawn below.
    if (const std::lock_guard hold(lock_); find(run, index, canvas)) continue;
    std::vector<StackPicture::Piece> pieces;
    for (const StackLayer& layer : run) pieces.emplace_back(&layer);
    StackPicture drawn = StackPicture::draw(pieces, canvas, *buffers_, abandoned);
    // An abandoned drawing may lack layers, so it is dropped before it can be stored.
    if (abandoned && abandoned->load()) return;
    ++drawings_;
    const std::lock_guard hold(lock_);
    // The pictures kept all belong to one canvas. The first run drawn for another size, pixel
    // ratio or origin throws out those of the old one.
    if (canvas_ != canvas) {
      canvas_ = canvas;
      runs_.clear();
      prefixes_.clear();
    }
    runs_.resize(count);
    // The run takes the raised counter as its drawnAt, which makes it newer than the prefixes
    // drawn before it; keptPrefix then passes over those that contain it. The whole has no such
    // stamp and is dropped instead.
    runs_[index] = {{run.begin(), run.end()}, std::move(drawn), ++runsChanged_};
    whole_.reset();
  }
  drawWhole(stack, canvas, abandoned);
}

// False as long as a layer blends in another mode, since drawAll stores no picture for its run.
bool StillLayerRuns::keepsEveryRun(std::span<const StackLayer> stack,
                                   const StackCanvas& canvas) const {
  for (std::size_t index = 0; index < runCount(stack.size()); ++index)
    if (!find(runOf(stack, index), index, canvas)) return false;
  return true;
}

// Searches from the end, where the largest prefixes are, so the first match is the largest. Each
// of its runs must still match and must not have been drawn after the prefix: a prefix drawn at 13
// fails once one of its runs is redrawn at 14.
const StillLayerRuns::Prefix* StillLayerRuns::keptPrefix(std::span<const StackLayer> layers,
                                                         std::size_t length,
                                                         const StackCanvas& canvas) const {
  for (auto prefix = prefixes_.rbegin(); prefix != prefixes_.rend(); ++prefix) {
    if (prefix->runs * length > layers.size()) continue;
    bool kept = true;
    for (std::size_t index = 0; kept && index < prefix->runs; ++index)
      kept = find(layers.subspan(index * length, length), index, canvas) &&
             runs_[index].drawnAt <= prefix->drawnAt;
    if (kept) return &*prefix;
  }
  return nullptr;
}

void StillLayerRuns::drawWhole(std::span<const StackLayer> stack, const StackCanvas& canvas,
                               const std::atomic<bool>* abandoned) {
  const std::size_t count = runCount(stack.size()), length = runLength(stack.size());
  // Each prefix from the largest one kept beneath it and the runs past that,
  // then the whole stack from the largest: blending a picture into an empty
  // one copies it, so each has the bytes of its runs blended one by one.
  for (std::size_t runs = runsPerPrefix;; runs += runsPerPrefix) {
    const bool whole = runs >= count;
    const std::span<const StackLayer> layers = whole ? stack : stack.first(runs * length);
    std::uint64_t drawnFrom = 0;
    {
      const std::lock_guard hold(lock_);
      if (!keepsEveryRun(stack, canvas) || (whole && whole_)) return;
      const Prefix* kept = whole ? nullptr : keptPrefix(layers, length, canvas);
      if (kept && kept->runs == runs) continue;
      // Noted under the same lock as the check that every run is kept, so that the comparison
      // after drawing covers all the time in between.
      drawnFrom = runsChanged_;
    }
    std::vector<StackPicture> pictures;
    const std::vector<StackPicture::Piece> pieces =
        piecesOf(layers, 0, stack.size(), canvas, pictures);
    StackPicture drawn = StackPicture::draw(pieces, canvas, *buffers_, abandoned);
    if (abandoned && abandoned->load()) return;
    const std::lock_guard hold(lock_);
    // Runs drawn meanwhile, by another thread, make it out of date.
    if (runsChanged_ != drawnFrom) return;
    if (whole) {
      whole_ = std::move(drawn);
      return;
    }
    // Replaces an outdated prefix of the same size, then restores the order by size that
    // keptPrefix relies on.
    std::erase_if(prefixes_, [&](const Prefix& prefix) { return prefix.runs == runs; });
    prefixes_.push_back({runs, drawnFrom, std::move(drawn)});
    std::ranges::sort(prefixes_, {}, &Prefix::runs);
  }
}

std::size_t StillLayerRuns::prefixesKept() const {
  const std::lock_guard hold(lock_);
  return prefixes_.size();
}

std::optional<StackPicture> StillLayerRuns::whole(std::span<const StackLayer> stack,
                                                  const StackCanvas& canvas) {
  // The copy is made under the lock, so it stays usable when another thread resets whole_.
  const std::lock_guard hold(lock_);
  if (!whole_ || !keepsEveryRun(stack, canvas)) return std::nullopt;
  return *whole_;
}

}  // namespace pictova
