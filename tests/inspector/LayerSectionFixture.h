#pragma once

#include <algorithm>
#include <vector>

#include "model/IconProject.h"
#include "ui/Binding.h"

namespace pictova::test {

// A displayed project held in a test, with the bindings the layer page hands
// its sections; counts the writes of the project (each is one undo step in the
// editor).
struct LayerSectionFixture {
  IconProject project;
  Uuid layerID;
  int projectWrites = 0;

  explicit LayerSectionFixture(IconLayer layer) : layerID(layer.id) {
    project.layers.push_back(std::move(layer));
  }

  IconLayer& layer() {
    return *std::find_if(project.layers.begin(), project.layers.end(),
                         [&](const IconLayer& l) { return l.id == layerID; });
  }

  Binding<IconProject> projectBinding() {
    return {[this] { return project; },
            [this](const IconProject& p) {
              project = p;
              ++projectWrites;
            }};
  }

  // Reads the layer from the project; writes replace it in place.
  Binding<IconLayer> layerBinding() {
    return {[this] { return layer(); },
            [this](const IconLayer& l) {
              IconProject p = project;
              for (auto& stored : p.layers)
                if (stored.id == l.id) stored = l;
              projectBinding().set(p);
            }};
  }

  Binding<std::vector<LayerStylePreset>> stylesBinding() {
    return {[this] { return project.layerStyles; },
            [this](const std::vector<LayerStylePreset>& styles) {
              project.layerStyles = styles;
              ++projectWrites;
            }};
  }

  Binding<std::vector<IconGradient>> gradientsBinding() {
    return Binding<std::vector<IconGradient>>::of(project.globalGradients);
  }
};

inline IconLayer layerOfKind(LayerKind kind) {
  IconLayer layer;
  layer.kind = kind;
  layer.name = "Layer";
  return layer;
}

}  // namespace pictova::test
