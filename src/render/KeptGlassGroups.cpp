#include "render/KeptGlassGroups.h"

namespace pictova {

KeptGlassGroups::KeptGlassGroups(std::size_t byteBudget)
    : groups_(byteBudget, 4096,
              [](const IconRenderer::StepGroup& step) { return step.group.byteCount(); }) {}

IconRenderer::StepGroup KeptGlassGroups::group(
    const Key& key, const std::function<IconRenderer::StepGroup()>& draw) {
  std::optional<IconRenderer::StepGroup> drawn;
  auto kept = groups_.get(key, [&]() -> std::optional<IconRenderer::StepGroup> {
    drawn = draw();
    // A group that could not be drawn is not kept.
    if (!drawn->group.pattern()) return std::nullopt;
    return drawn;
  });
  if (kept) return std::move(*kept);
  return std::move(*drawn);
}

}  // namespace pictova
