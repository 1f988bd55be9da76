#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <optional>
#include <set>
#include <string>

#include "canvas/CanvasSelectionBindings.h"

namespace pictova {

// The editor's side of the canvas bindings: a project, a selection and a
// primary layer, with every project write counted, and every write of the
// selection, its primary layer or both at once.
struct FakeCanvasEditor {
  IconProject project;
  std::set<Uuid> selection;
  std::optional<Uuid> primary;
  int projectWrites = 0;
  int selectionWrites = 0;

  CanvasSelectionBindings bindings() {
    return {{[this] { return project; },
             [this](const IconProject& value) {
               project = value;
               ++projectWrites;
             }},
            {[this] { return selection; },
             [this](const std::set<Uuid>& value) {
               selection = value;
               ++selectionWrites;
             }},
            {[this] { return primary; },
             [this](const std::optional<Uuid>& value) {
               primary = value;
               ++selectionWrites;
             }},
            {},
            [this](const std::set<Uuid>& layers, const std::optional<Uuid>& primaryLayer) {
              selection = layers;
              primary = primaryLayer;
              ++selectionWrites;
            }};
  }

  // Adds a layer on top of the stack, centred at (x, y) artboard units.
  Uuid add(const std::string& name, double x, double y, double size = 100) {
    IconLayer layer;
    layer.name = name;
    layer.transform = {x, y, size, size, 0};
    project.layers.push_back(layer);
    return layer.id;
  }

  IconLayer& layer(const Uuid& id) {
    for (IconLayer& candidate : project.layers)
      if (candidate.id == id) return candidate;
    throw std::out_of_range("no such layer");
  }
};

// Gathers the regions of the paint events of the widgets it filters.
struct PaintedRegions : QObject {
  QRegion painted;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted |= static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

}  // namespace pictova
