#pragma once

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "layers/LayerEdit.h"

namespace pictova::test {

// A project whose layers carry the given names, bottom of the stack first.
inline IconProject projectWithLayers(const std::vector<std::string>& names) {
  IconProject project;
  for (const auto& name : names) {
    IconLayer layer;
    layer.name = name;
    project.layers.push_back(layer);
  }
  return project;
}

inline std::vector<std::string> layerNames(const SharedList<IconLayer>& layers) {
  std::vector<std::string> names;
  for (const auto& layer : layers) names.push_back(layer.name);
  return names;
}

// The identifiers of the layers at the given indices.
inline std::set<Uuid> idsAt(const IconProject& project, const std::vector<std::size_t>& indices) {
  std::set<Uuid> ids;
  for (auto index : indices) ids.insert(project.layers.at(index).id);
  return ids;
}

// The first layer with the name, writable when the project is.
template <typename Project>
auto& layerNamed(Project& project, const std::string& name) {
  for (auto& layer : project.layers)
    if (layer.name == name) return layer;
  throw std::runtime_error("no layer named " + name);
}

}  // namespace pictova::test
