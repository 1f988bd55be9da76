#include "editor/LayerBinding.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>

#include "model/LocalizedText.h"

namespace pictova {

IconLayer missingLayer(const Uuid& id) {
  IconLayer layer;
  layer.id = id;
  layer.name = localizedText("Missing");
  layer.kind = LayerKind::shape;
  return layer;
}

Binding<IconLayer> layerBinding(Binding<IconProject> project, const Uuid& id) {
  // Found through the list's reading side, so the search copies no layer;
  // first where it was found last: an inspector's every row reads the
  // layer, and a search through a thousand reads each one's identifier.
  auto place = std::make_shared<std::atomic<std::size_t>>(0);
  auto find = [id, place](const SharedList<IconLayer>& layers) {
    const std::size_t last = place->load(std::memory_order_relaxed);
    if (last < layers.size() && layers[last].id == id) return layers.begin() + std::ptrdiff_t(last);
    const auto found = std::find_if(layers.begin(), layers.end(),
                                    [&](const IconLayer& layer) { return layer.id == id; });
    place->store(std::size_t(found - layers.begin()), std::memory_order_relaxed);
    return found;
  };
  return {[project, id, find] {
            const IconProject current = project.get();
            auto layer = find(current.layers);
            return layer == current.layers.end() ? missingLayer(id) : *layer;
          },
          [project, find](const IconLayer& replacement) {
            IconProject current = project.get();
            const auto layer = find(current.layers);
            if (layer == current.layers.cend()) return;
            current.layers[std::size_t(layer - current.layers.cbegin())] = replacement;
            project.set(current);
          }};
}

}  // namespace pictova
