#pragma once

#include <optional>
#include <vector>

#include "model/IconProject.h"
#include "model/Uuid.h"

namespace pictova {

// The editing state of the stand-in editor that document windows show until
// the real editor exists: the layer selection, gradient editing, panel
// visibility and zoom, enough to drive every menu command.
struct PlaceholderEditorState {
  static constexpr double minimumZoom = 0.25;
  static constexpr double maximumZoom = 4.0;
  static constexpr double zoomStep = 0.25;

  std::vector<Uuid> selectedLayerIDs;
  std::optional<Uuid> selectedLayerID;  // the primary selection
  std::optional<Uuid> gradientEditingLayerID;
  double zoom = 1.0;
  bool showSidebar = true;
  bool showInspector = true;
  bool showPreviews = true;

  bool hasLayerSelection() const { return !selectedLayerIDs.empty() || selectedLayerID; }
  // The one selected, visible, unlocked layer filled with a gradient.
  std::optional<Uuid> gradientEditingTarget(const IconProject& project) const;
  bool isGradientEditing(const IconProject& project) const;
  void toggleGradientEditing(const IconProject& project);

  void select(const Uuid& layerID);
  // Selects every visible layer, the topmost one primary.
  void selectAll(const IconProject& project);
  void deselectAll();
  // Forgets layers that no longer exist.
  void keepExistingLayers(const IconProject& project);

  void zoomIn();
  void zoomOut();
  void fitCanvas() { zoom = 1.0; }
};

}  // namespace pictova
