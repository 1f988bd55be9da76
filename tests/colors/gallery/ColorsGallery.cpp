// Pictures of the colour well and the HSB chooser.
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "colors/ProjectColorChooser.h"
#include "colors/SquareColorPicker.h"
#include "editor/EditorColumnWidths.h"
#include "support/Gallery.h"

namespace pictova {
namespace {

// The getter and setter share one heap-held colour, so it lives as long as any copy of either, and
// each call starts a separate colour.
Binding<RGBAColor> heldColor(RGBAColor initial) {
  auto color = std::make_shared<RGBAColor>(initial);
  return {[color] { return *color; }, [color](const RGBAColor& value) { *color = value; }};
}

PICTOVA_GALLERY_SHOT(colors_square_picker) {
  QWidget panel;
  auto* layout = new QVBoxLayout(&panel);
  layout->addWidget(new SquareColorPicker("Fill", heldColor({0.16, 0.45, 0.92, 1}), true));
  // Half opacity, so the picture also shows how the well draws a translucent colour.
  layout->addWidget(new SquareColorPicker("Stroke", heldColor({0.95, 0.55, 0.1, 0.5}), true));
  // As wide as the inspector's rows.
  panel.resize(int(EditorColumnWidths::defaultInspectorWidth) - 32, 90);
  gallery::saveShot(panel, "colors-square-picker");
}

PICTOVA_GALLERY_SHOT(colors_hsb_chooser) {
  ProjectColorChooser chooser(heldColor({0.16, 0.45, 0.92, 0.8}), true);
  // The chooser stands in no layout, so its preferred size is set by hand before the shot.
  chooser.resize(chooser.sizeHint());
  gallery::saveShot(chooser, "colors-hsb-chooser");
}

}  // namespace
}  // namespace pictova
