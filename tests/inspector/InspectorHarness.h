/*
 * Stands in for the editor behind an inspector. inputs() bundles bindings over the harness's own
 * fields, so a test changes those fields directly or through the inspector and sees the same
 * state. Project writes, including those to gradients, styles and layers, pass through
 * projectBinding() and are counted; selection writes go straight to their fields. The bindings and
 * callbacks capture this harness, so it must stay in place and outlive whatever uses them.
 */
#pragma once

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/LayerBinding.h"
#include "export/ValidationIssue.h"
#include "inspector/InspectorInputs.h"
#include "model/IconProject.h"
#include "ui/ManualTimers.h"

namespace pictova::testing {

// The editor's side of an inspector: a project, a selection, counted project
// writes, manual timers and a counted preflight run.
struct InspectorHarness {
  IconProject project;
  std::optional<Uuid> selection;
  std::set<Uuid> selectedLayerIDs;
  int projectWrites = 0;
  ManualTimers timers;
  int validations = 0;
  // What the preflight run finds; by default nothing.
  std::vector<ValidationIssue> findings;

  InspectorHarness() { project.layers.clear(); }

  Uuid addLayer(LayerKind kind, const std::string& name, LayerTransform transform = {}) {
    IconLayer layer;
    layer.kind = kind;
    layer.name = name;
    layer.transform = transform;
    project.layers.push_back(layer);
    return layer.id;
  }

  // The reference points into project.layers: addLayer or a project write can invalidate it, so
  // fetch it again afterwards.
  IconLayer& layer(const Uuid& id) {
    for (IconLayer& candidate : project.layers)
      if (candidate.id == id) return candidate;
    throw std::out_of_range("no such layer");
  }

  // Keeps both selection fields in step; nullopt empties both.
  void select(std::optional<Uuid> primary) {
    selection = primary;
    selectedLayerIDs.clear();
    if (primary) selectedLayerIDs.insert(*primary);
  }

  Binding<IconProject> projectBinding() {
    return {[this] { return project; },
            [this](const IconProject& written) {
              ++projectWrites;
              project = written;
            }};
  }

  InspectorInputs inputs() {
    InspectorInputs inputs;
    inputs.project = projectBinding();
    inputs.selection = Binding<std::optional<Uuid>>::of(selection);
    inputs.selectedLayerIDs = Binding<std::set<Uuid>>::of(selectedLayerIDs);
    inputs.globalGradients = inputs.project.member(&IconProject::globalGradients);
    inputs.layerStyles = inputs.project.member(&IconProject::layerStyles);
    inputs.layerBinding = [this](const Uuid& id) { return layerBinding(projectBinding(), id); };
    inputs.validate = [this](const IconProject&) {
      ++validations;
      return findings;
    };
    inputs.timers = timers.factory();
    // Work and its follow-up run in order before the call returns, so tests need no threads.
    inputs.runInBackground = [](std::function<void()> work, std::function<void()> then) {
      work();
      then();
    };
    return inputs;
  }
};

}  // namespace pictova::testing
