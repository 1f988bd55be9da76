// Pictures of the inspector: the layer page of each layer kind, a locked
// layer's page, and the canvas page with a gradient and with a blueprint grid.
#include <QApplication>
#include <memory>

#include "editor/LayerBinding.h"
#include "inspector/InspectorView.h"
#include "support/Gallery.h"

namespace pictova {
namespace {

// A document and selection that live as long as the shot.
struct HeldEditor {
  IconProject project;
  std::optional<Uuid> selection;
  std::set<Uuid> selectedLayerIDs;

  InspectorInputs inputs() {
    InspectorInputs inputs;
    inputs.project = Binding<IconProject>::of(project);
    inputs.selection = Binding<std::optional<Uuid>>::of(selection);
    inputs.selectedLayerIDs = Binding<std::set<Uuid>>::of(selectedLayerIDs);
    inputs.globalGradients = inputs.project.member(&IconProject::globalGradients);
    inputs.layerStyles = inputs.project.member(&IconProject::layerStyles);
    inputs.layerBinding = [this](const Uuid& id) {
      return layerBinding(Binding<IconProject>::of(project), id);
    };
    return inputs;
  }
};

void shoot(HeldEditor& editor, const QString& name) {
  InspectorView view(editor.inputs());
  view.resize(300, 760);
  view.show();
  // The preflight list fills once its first run has had its turn.
  for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
  gallery::saveShot(view, name);
}

void shootLayer(LayerKind kind, const std::string& name, const QString& shot, bool locked) {
  HeldEditor editor;
  editor.project.layers.clear();
  const Uuid id = editor.project.addLayer(kind);
  for (IconLayer& layer : editor.project.layers) {
    layer.name = name;
    layer.isLocked = locked;
    layer.transform = {420, 560, 480, 360, 12};
  }
  editor.selection = id;
  editor.selectedLayerIDs = {id};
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
  HeldEditor editor;
  editor.project.targetOutputs = {ExportTarget::png, ExportTarget::iOS, ExportTarget::android};
  shoot(editor, "inspector-canvas-gradient");
}

PICTOVA_GALLERY_SHOT(inspector_canvas_grid) {
  HeldEditor editor;
  editor.project.backgroundStyle = BackgroundStyle::luminousGrid;
  editor.project.backgroundGridScale = 1.26;
  editor.project.showGrid = true;
  shoot(editor, "inspector-canvas-grid");
}

PICTOVA_GALLERY_SHOT(inspector_canvas_solid) {
  HeldEditor editor;
  editor.project.backgroundStyle = BackgroundStyle::solid;
  editor.project.backgroundTop = {0.05, 0.32, 0.62, 1};
  shoot(editor, "inspector-canvas-solid");
}

}  // namespace
}  // namespace pictova
