#pragma once

#include <string>
#include <vector>

#include "model/IconProject.h"

namespace pictova::test {

// A shape well inside the artboard and the Android safe zone.
inline IconLayer shapeLayer(const std::string& name, double size = 400) {
  IconLayer layer;
  layer.name = name;
  layer.kind = LayerKind::shape;
  layer.transform = {512, 512, size, size, 0};
  return layer;
}

inline IconProject projectWith(std::vector<IconLayer> layers, ExportTargetSet targets) {
  IconProject project;
  project.layers = std::move(layers);
  project.targetOutputs = std::move(targets);
  return project;
}

}  // namespace pictova::test
