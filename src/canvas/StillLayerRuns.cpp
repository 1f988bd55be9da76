#include "canvas/StillLayerRuns.h"

#include <algorithm>
#include <utility>

namespace pictova {

std::size_t StillLayerRuns::runLength(std::size_t layerCount) {
  constexpr std::size_t mostRuns = 32, shortest = 8;
  return std::max(shortest, (layerCount + mostRuns - 1) / mostRuns);
}

std::size_t StillLayerRuns::runCount(std::size_t layerCount) {
  const std::size_t length = runLength(layerCount);
  return (layerCount + length - 1) / length;
}

std::span<const StackLayer> StillLayerRuns::runOf(std::span<const StackLayer> stack,
                                                  std::size_t index) {
  const std::size_t length = runLength(stack.size()), first = index * length;
  return stack.subspan(first, std::min(length, stack.size() - first));
}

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
  const std::lock_guard hold(lock_);
  const StackPicture* picture = find(run, index, canvas);
  if (!picture) return std::nullopt;
  return *picture;
}

std::vector<StackPicture::Piece> StillLayerRuns::piecesOf(std::span<const StackLayer> layers,
                                                          std::size_t first, std::size_t layerCount,
                                                          const StackCanvas& canvas,
                                                          std::vector<StackPicture>& runPictures) {
  const std::size_t length = runLength(layerCount);
  runPictures.reserve(runPictures.size() + layers.size() / length + 1);  // pieces point into it
  std::vector<StackPicture::Piece> pieces;
  for (std::size_t at = 0; at < layers.size();) {
    const std::size_t index = first + at;
    const std::size_t runEnd = std::min(index + length, layerCount);
    std::optional<StackPicture> run;
    if (index % length == 0 && runEnd <= first + layers.size())
      run = kept(layers.subspan(at, runEnd - index), index / length, canvas);
    if (run) {
      runPictures.push_back(std::move(*run));
      pieces.emplace_back(&runPictures.back());
      at += runEnd - index;
    } else {
      pieces.emplace_back(&layers[at++]);
    }
  }
  return pieces;
}

StackPicture StillLayerRuns::pictureOf(std::span<const StackLayer> layers, std::size_t first,
                                       std::size_t layerCount, const StackCanvas& canvas,
                                       const std::atomic<bool>* abandoned, int& runsUsed) {
  std::vector<StackPicture> runPictures;
  const std::vector<StackPicture::Piece> pieces =
      piecesOf(layers, first, layerCount, canvas, runPictures);
  runsUsed += int(runPictures.size());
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
    if (const std::lock_guard hold(lock_); find(run, index, canvas)) continue;
    std::vector<StackPicture::Piece> pieces;
    for (const StackLayer& layer : run) pieces.emplace_back(&layer);
    StackPicture drawn = StackPicture::draw(pieces, canvas, *buffers_, abandoned);
    if (abandoned && abandoned->load()) return;
    ++drawings_;
    const std::lock_guard hold(lock_);
    if (canvas_ != canvas) {
      canvas_ = canvas;
      runs_.clear();
    }
    runs_.resize(count);
    runs_[index] = {{run.begin(), run.end()}, std::move(drawn)};
    ++runsChanged_;
    whole_.reset();
  }
  drawWhole(stack, canvas, abandoned);
}

bool StillLayerRuns::keepsEveryRun(std::span<const StackLayer> stack,
                                   const StackCanvas& canvas) const {
  for (std::size_t index = 0; index < runCount(stack.size()); ++index)
    if (!find(runOf(stack, index), index, canvas)) return false;
  return true;
}

void StillLayerRuns::drawWhole(std::span<const StackLayer> stack, const StackCanvas& canvas,
                               const std::atomic<bool>* abandoned) {
  std::uint64_t drawnFrom = 0;
  {
    const std::lock_guard hold(lock_);
    if (whole_ || !keepsEveryRun(stack, canvas)) return;
    drawnFrom = runsChanged_;
  }
  std::vector<StackPicture> runs;
  const std::vector<StackPicture::Piece> pieces = piecesOf(stack, 0, stack.size(), canvas, runs);
  StackPicture drawn = StackPicture::draw(pieces, canvas, *buffers_, abandoned);
  if (abandoned && abandoned->load()) return;
  const std::lock_guard hold(lock_);
  // Runs drawn meanwhile, by another thread, make it out of date.
  if (runsChanged_ == drawnFrom) whole_ = std::move(drawn);
}

std::optional<StackPicture> StillLayerRuns::whole(std::span<const StackLayer> stack,
                                                  const StackCanvas& canvas) {
  const std::lock_guard hold(lock_);
  if (!whole_ || !keepsEveryRun(stack, canvas)) return std::nullopt;
  return *whole_;
}

}  // namespace pictova
