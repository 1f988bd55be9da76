#pragma once

#include <QScrollArea>
#include <optional>

#include "inspector/InspectorInputs.h"

class QVBoxLayout;

namespace pictova {

class CanvasInspector;
class InspectorLayerPage;

// The editor's right-hand column: the page of the layer that the primary
// selection names in the displayed project, or the canvas page when it names
// none (nothing selected, a deleted layer, a layer the shown variant lacks).
// It holds no document data: every edit goes through the bindings; the
// editor calls refresh() after every change of its document or selection.
class InspectorView : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr int padding = 16;

  explicit InspectorView(InspectorInputs inputs, QWidget* parent = nullptr);

  // Reads the bindings again: picks the page and shows the current values.
  void refresh();

  // The primary selection when the displayed project has that layer.
  std::optional<Uuid> inspectedLayerID() const;

  // The page shown; the other is null.
  InspectorLayerPage* layerPage() const { return layerPage_; }
  CanvasInspector* canvasPage() const { return canvasPage_; }

 private:
  InspectorInputs inputs_;
  QVBoxLayout* stack_;
  InspectorLayerPage* layerPage_ = nullptr;
  CanvasInspector* canvasPage_ = nullptr;
};

}  // namespace pictova
