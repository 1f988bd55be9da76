#pragma once

#include <functional>
#include <string>

#include "model/ModelEnums.h"

namespace pictova {

// What an editor window offers its menu bar: the actions the menus call and a
// snapshot of the editor state the menus show (enabled states, check marks).
// The editor builds a fresh value whenever its state changes; the actions act
// on the editor's live state when they run. Until an editor fills them in,
// the actions do nothing (the clipboard ones report that they did nothing).
struct EditorCommandActions {
  std::function<void(LayerKind)> addLayer = [](LayerKind) {};
  std::function<void()> importArtwork = [] {};
  std::function<void()> showColorLibrary = [] {};
  std::function<void()> toggleGrid = [] {};
  std::function<void()> toggleSafeArea = [] {};
  std::function<void()> validate = [] {};
  std::function<void()> togglePreviews = [] {};
  std::function<void()> toggleInspector = [] {};
  std::function<void()> toggleSidebar = [] {};
  std::function<void()> zoomIn = [] {};
  std::function<void()> zoomOut = [] {};
  std::function<void()> fitCanvas = [] {};
  std::function<void()> exportProject = [] {};  // "export" is a C++ keyword
  // The clipboard actions report whether the editor did anything; the menus
  // ignore the answer.
  std::function<bool()> copyLayers = [] { return false; };
  std::function<bool()> pasteLayers = [] { return false; };
  std::function<bool()> duplicateLayers = [] { return false; };
  std::function<bool()> cutLayers = [] { return false; };
  std::function<void()> selectAllLayers = [] {};
  std::function<void()> deselectAllLayers = [] {};
  std::function<void()> toggleGradientEditing = [] {};
  std::function<void()> undo = [] {};
  std::function<void()> redo = [] {};

  bool hasLayerSelection = false;
  bool canEditGradient = false;
  bool isGridVisible = false;
  bool isSafeAreaVisible = false;
  bool isGradientEditing = false;
  bool arePreviewsVisible = false;
  bool isInspectorVisible = false;
  bool isSidebarVisible = false;
  bool canZoomIn = false;
  bool canZoomOut = false;
  bool canUndo = false;
  bool canRedo = false;
  // The localized names of the steps Undo and Redo would take ("Add Layer").
  std::string undoActionName;
  std::string redoActionName;
};

}  // namespace pictova
