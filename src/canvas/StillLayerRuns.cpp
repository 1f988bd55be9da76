#include "canvas/StillLayerRuns.h"

#include <algorithm>
#include <utility>

namespace pictova {

std::size_t StillLayerRuns::runLength(std::size_t layerCount) {
  constexpr std::size_t mostRuns = 32, shortest = 8;
  return std::max(shortest, (layerCount + mostRuns - 1) / mostRuns);
}

const StackPicture* StillLayerRuns::find(std::span<const StackLayer> run, std::size_t index,
                                         const StackCanvas& canvas) const {
  if (canvas_ != canvas || index >= runs_.size() || !std::ranges::equal(runs_[index].layers, run))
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

void StillLayerRuns::drawAll(std::span<const StackLayer> stack, const StackCanvas& canvas,
                             const std::atomic<bool>* abandoned) {
  const std::size_t length = runLength(stack.size());
  const std::size_t count = (stack.size() + length - 1) / length;
  for (std::size_t index = 0; index < count; ++index) {
    const auto run = stack.subspan(index * length, std::min(length, stack.size() - index * length));
    if (std::ranges::any_of(run, &StackLayer::moving) ||
        !std::ranges::all_of(run, &StackLayer::blendsNormally))
      continue;
    if (const std::lock_guard hold(lock_); find(run, index, canvas)) continue;
    std::vector<StackPicture::Piece> pieces;
    for (const StackLayer& layer : run) pieces.emplace_back(&layer);
    StackPicture drawn = StackPicture::draw(pieces, canvas, abandoned);
    if (abandoned && abandoned->load()) return;
    ++drawings_;
    const std::lock_guard hold(lock_);
    if (canvas_ != canvas) {
      canvas_ = canvas;
      runs_.clear();
    }
    runs_.resize(count);
    runs_[index] = {{run.begin(), run.end()}, std::move(drawn)};
  }
}

}  // namespace pictova
