#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "editor/DisplayedDesign.h"
#include "model/ProjectRecoverySnapshot.h"
#include "model/Uuid.h"

namespace pictova {

// The editing state of one window that is not part of the document. None of
// it is saved except the two column widths, which all windows share.
struct EditorState {
  static constexpr double minimumZoom = 0.25;
  static constexpr double maximumZoom = 4.0;
  static constexpr double zoomStep = 0.25;

  std::optional<Uuid> selectedLayerID;  // the primary selection, shown by the inspector
  std::set<Uuid> selectedLayerIDs;
  std::set<Uuid> isolatedLayerIDs;
  EditorPreviewTarget previewTarget;  // the base design
  IconAppearance appearance = IconAppearance::standard;
  std::optional<std::int64_t> variantPixelSize;  // none: the variant for every size
  double zoom = 1.0;
  bool showSidebar = true;
  bool showInspector = true;
  double sidebarWidth = 252;  // shared by all windows (EditorColumnWidths)
  double inspectorWidth = 304;
  bool showPreviews = true;
  std::optional<Uuid> gradientEditingLayerID;
  bool showingImporter = false;
  bool showingExporter = false;
  bool showingValidation = false;
  std::optional<std::string> exportToast;
  std::optional<std::string> importError;
  // Why a paste or duplicate added nothing: the design would pass its limits.
  std::optional<std::string> addLayersError;
  std::optional<ProjectRecoverySnapshot> recoveryCandidate;

  DisplayedDesign displayedDesign() const { return {previewTarget, appearance, variantPixelSize}; }
  bool hasLayerSelection() const { return !selectedLayerIDs.empty() || selectedLayerID; }

  bool operator==(const EditorState&) const = default;
};

}  // namespace pictova
