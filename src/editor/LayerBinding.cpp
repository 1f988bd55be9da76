#include "editor/LayerBinding.h"

#include <algorithm>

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
  // Found through the list's reading side, so the search copies no layer.
  auto find = [id](const SharedList<IconLayer>& layers) {
    return std::find_if(layers.begin(), layers.end(),
                        [&](const IconLayer& layer) { return layer.id == id; });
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
