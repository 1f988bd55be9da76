// Pictures of the inspector: the layer page of each layer kind, a locked
// layer's page, and the canvas page with a gradient and with a blueprint grid.
#include <QApplication>
#include <memory>

#include "editor/EditorColumnWidths.h"
#include "inspector/InspectorHarness.h"
#include "inspector/InspectorView.h"
#include "support/Gallery.h"

namespace pictova {
namespace {

using testing::InspectorHarness;

void shoot(InspectorHarness& editor, const QString& name) {
  // The real preflight rules on Qt's timers.
  InspectorInputs inputs = editor.inputs();
  inputs.validate = {};
  inputs.timers = makeQtOneShotTimer;
  InspectorView view(std::move(inputs));
  view.resize(int(EditorColumnWidths::defaultInspectorWidth), 760);
  view.show();
  // The preflight list fills once its first run has had its turn.
  for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
  gallery::saveShot(view, name);
}

void shootLayer(LayerKind kind, const std::string& name, const QString& shot, bool locked) {
  InspectorHarness editor;
  const Uuid id = editor.project.addLayer(kind);
  for (IconLayer& layer : editor.project.layers) {
    layer.name = name;
    layer.isLocked = locked;
    layer.transform = {420, 560, 480, 360, 12};
  }
  editor.select(id);
  shoot(editor, shot);
}

PICTOVA_GALLERY_SHOT(inspector_layer_symbol) {
  shootLayer(LayerKind::symbol, "Spark", "inspector-layer-symbol", false);
}
PICTOVA_GALLERY_SHOT(inspector_layer_shape) {
  shootLayer(LayerKind::shape, "Badge", "inspector-layer-shape", false);
}
PICTOVA_GALLERY_SHOT(inspector_layer_image) {
  shootLayer(LayerKind::image, "Artwork", "inspector-layer-image", false);
}
PICTOVA_GALLERY_SHOT(inspector_layer_text) {
  shootLayer(LayerKind::text, "Monogram", "inspector-layer-text", false);
}
PICTOVA_GALLERY_SHOT(inspector_layer_locked) {
  shootLayer(LayerKind::shape, "Backdrop", "inspector-layer-locked", true);
}

PICTOVA_GALLERY_SHOT(inspector_canvas_gradient) {
  InspectorHarness editor;
  editor.project.targetOutputs = {ExportTarget::png, ExportTarget::iOS, ExportTarget::android};
  shoot(editor, "inspector-canvas-gradient");
}

PICTOVA_GALLERY_SHOT(inspector_canvas_grid) {
  InspectorHarness editor;
  editor.project.backgroundStyle = BackgroundStyle::luminousGrid;
  editor.project.backgroundGridScale = 1.26;
  editor.project.showGrid = true;
  shoot(editor, "inspector-canvas-grid");
}

PICTOVA_GALLERY_SHOT(inspector_canvas_solid) {
  InspectorHarness editor;
  editor.project.backgroundStyle = BackgroundStyle::solid;
  editor.project.backgroundTop = {0.05, 0.32, 0.62, 1};
  shoot(editor, "inspector-canvas-solid");
}

}  // namespace
}  // namespace pictova
