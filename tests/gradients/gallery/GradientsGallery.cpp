// Pictures of the inline gradient control and the gradient designer window
// for a linear, a radial and a freeform gradient.
#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "colors/ProjectColorEnvironment.h"
#include "editor/EditorColumnWidths.h"
#include "gradients/GradientDesignerSheet.h"
#include "gradients/GradientDesignerWindow.h"
#include "gradients/GradientDesignerWindowController.h"
#include "gradients/GradientEditor.h"
#include "gradients/GradientPresets.h"
#include "support/Gallery.h"

namespace pictova {
namespace {

// Both lambdas share one heap value, so what the setter stores is what the getter next returns,
// and the value lives as long as either lambda does. Each call makes separate storage.
template <typename T>
Binding<T> held(T initial) {
  auto value = std::make_shared<T>(std::move(initial));
  return {[value] { return *value; }, [value](const T& next) { *value = next; }};
}

// Gives every stop its own id, because shootDesigner() selects stops by id. The last three members
// start out value-initialised; aurora() later fills in x and y.
GradientStop stop(double location, RGBAColor color) {
  return GradientStop{Uuid::generate(), location, color, {}, {}, {}};
}

// Works on a copy of the preset at index 2, so the preset list must hold at least three entries.
// The fresh id keeps this copy distinct from the preset it came from.
IconGradient sunrise() {
  IconGradient g = GradientPresets::colors()[2];
  g.id = Uuid::generate();
  g.name = "Sunrise Glow";
  return g;
}

IconGradient bloom() {
  IconGradient g = GradientPresets::colors()[1];
  g.id = Uuid::generate();
  g.name = "Violet Bloom";
  g.radius = 0.8;
  return g;
}

IconGradient aurora() {
  IconGradient g;
  g.name = "Aurora Mesh";
  g.kind = GradientKind::freeform;
  g.angle = 0;
  g.radius = 0.55;
  g.stops = {stop(0, {0.05, 0.12, 0.38, 1}), stop(0.3, {0.1, 0.75, 0.85, 1}),
             stop(0.6, {0.55, 0.25, 0.95, 1}), stop(1, {1, 0.45, 0.6, 1})};
  // Row i places stop i, so this table and the stop list must keep the same length and order; stop
  // 2, at location 0.6, lands at (0.3, 0.78).
  const double points[4][2] = {{0.2, 0.25}, {0.75, 0.8}, {0.3, 0.78}, {0.8, 0.3}};
  for (int i = 0; i < 4; ++i) {
    g.stops[i].x = points[i][0];
    g.stops[i].y = points[i][1];
  }
  return g;
}

// Here selectedStop must be a valid index into the draft's stops, since it is used without a range
// check.
void shootDesigner(const IconGradient& gradient, int selectedStop, const char* name) {
  QWidget editor;
  // The environment goes onto the parent widget before the control is created inside it.
  auto* environment = ProjectColorEnvironment::install(&editor);
  environment->setColors({{Uuid::generate(), "Brand Blue", {0.04, 0.48, 1, 1}},
                          {Uuid::generate(), "Coral", {1, 0.42, 0.38, 1}}});
  // Each call to sunrise() or bloom() generates a new id, so the library entries never share one
  // with the gradient being edited, even when their stops match.
  std::vector<IconGradient> library{sunrise(), bloom()};
  library[0].name = "Brand Sunrise";
  library[1].name = "Brand Bloom";
  auto* control = new GradientEditor(held(gradient), held(library), true, &editor);
  control->openDesigner();
  GradientDesignerWindow* window = control->designerController()->window();
  auto* sheet = qobject_cast<GradientDesignerSheet*>(window->content());
  auto& model = sheet->model();
  // The model selects by id, so the index is first looked up in the model's own draft.
  model.setSelectedStopID(model.draft().stops[static_cast<std::size_t>(selectedStop)].id);
  window->resize(GradientDesignerWindow::defaultSize);
  gallery::saveShot(*window, name);
}

PICTOVA_GALLERY_SHOT(gradients_designer_linear) {
  shootDesigner(sunrise(), 1, "gradients-designer-linear");
}

PICTOVA_GALLERY_SHOT(gradients_designer_radial) {
  shootDesigner(bloom(), 0, "gradients-designer-radial");
}

PICTOVA_GALLERY_SHOT(gradients_designer_freeform) {
  shootDesigner(aurora(), 2, "gradients-designer-freeform");
}

PICTOVA_GALLERY_SHOT(gradients_editor_control) {
  QWidget panel;
  ProjectColorEnvironment::install(&panel);
  auto* layout = new QVBoxLayout(&panel);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->setSpacing(12);
  // The editors are created without a parent; adding them to the panel's layout makes the panel
  // their parent, and it deletes them when it goes out of scope.
  layout->addWidget(new GradientEditor(held(sunrise()), held(std::vector{bloom()}), true));
  // An empty list gives nothing to deduce an element type from, so it is spelled out here.
  layout->addWidget(new GradientEditor(held(aurora()), held(std::vector<IconGradient>{}), true));
  panel.resize(int(EditorColumnWidths::defaultInspectorWidth), 130);
  gallery::saveShot(panel, "gradients-editor-control");
}

}  // namespace
}  // namespace pictova
