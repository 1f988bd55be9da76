// Pictures of the inspector's Appearance and Effects sections for a shape, a
// text and an image layer.
#include <QFrame>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "editor/EditorColumnWidths.h"
#include "inspector/AppearanceSection.h"
#include "inspector/EffectsSection.h"
#include "inspector/FontPicker.h"
#include "inspector/InspectorSection.h"
#include "inspector/InspectorView.h"
#include "inspector/SymbolPicker.h"
#include "support/Gallery.h"

namespace pictova {
namespace {

// The displayed project of a shot, kept alive by the bindings.
struct HeldProject {
  // Each binding captures a copy of this pointer and not the HeldProject itself, so all of them
  // see the same project and stay usable after the HeldProject is gone.
  std::shared_ptr<IconProject> project = std::make_shared<IconProject>();
  Uuid layerID;

  // The ID is copied in the initializer list, before the body moves the layer into the project.
  explicit HeldProject(IconLayer layer) : layerID(layer.id) {
    project->layers.push_back(std::move(layer));
  }
  Binding<IconProject> projectBinding() const {
    // Writing replaces the project's value behind the same pointer, so the other bindings read the
    // new contents at once.
    return {[p = project] { return *p; }, [p = project](const IconProject& v) { *p = v; }};
  }
  Binding<IconLayer> layerBinding() const {
    // Looks the layer up by ID on every read, so it still finds it after the layers are reordered
    // or their vector is reallocated.
    return {[p = project, id = layerID] {
              for (const auto& layer : p->layers)
                if (layer.id == id) return layer;
              // Reached when the layer is no longer in the project; readers then get a default
              // layer.
              return IconLayer{};
            },
            [p = project](const IconLayer& edited) {
              // Matches on the ID of the edited value, not on the captured one. A layer whose ID
              // is not in the project changes nothing.
              for (auto& layer : p->layers)
                if (layer.id == edited.id) layer = edited;
            }};
  }
  Binding<std::vector<LayerStylePreset>> stylesBinding() const {
    // Reads and writes just the preset list; the rest of the project stays as it is.
    return {[p = project] { return p->layerStyles; },
            [p = project](const std::vector<LayerStylePreset>& v) { p->layerStyles = v; }};
  }
  Binding<std::vector<IconGradient>> gradientsBinding() const {
    return {[p = project] { return p->globalGradients; },
            [p = project](const std::vector<IconGradient>& v) { p->globalGradients = v; }};
  }
};

// The inspector column's width inside its padding, at its default width.
const int contentWidth = int(EditorColumnWidths::defaultInspectorWidth) - 2 * InspectorView::padding;

// One section in an inspector-wide column, as the layer page shows it.
void shoot(const char* title, QWidget* content, const QString& name) {
  // Lives on the stack and is the parent of what its layout holds, so the section is deleted with
  // it when the shot is done.
  QWidget column;
  auto* layout = new QVBoxLayout(&column);
  layout->setContentsMargins(16, 16, 16, 16);
  auto* section = new InspectorSection(title);
  section->addRow(content);
  layout->addWidget(section);
  // Takes up any spare height, so the section keeps its own height at the top.
  layout->addStretch();
  // Rows that put their control under the title are taller at this width
  // than the column's plain size hint says.
  const int width = int(EditorColumnWidths::defaultInspectorWidth);
  // The height can be asked for only now that the layout is filled. A column whose height does not
  // depend on its width falls back to the size hint.
  column.resize(width, column.hasHeightForWidth() ? column.heightForWidth(width)
                                                  : column.sizeHint().height());
  gallery::saveShot(column, name);
}

// Both sections get bindings to the same project. The reference is const, yet edits would still go
// through, since the bindings write through the shared pointer.
void shootBoth(const HeldProject& held, const QString& kind) {
  shoot("Appearance",
        new AppearanceSection(held.layerBinding(), held.projectBinding(), held.gradientsBinding()),
        "inspector-appearance-" + kind);
  shoot("Effects",
        new EffectsSection(held.layerBinding(), held.projectBinding(), held.stylesBinding()),
        "inspector-effects-" + kind);
}

PICTOVA_GALLERY_SHOT(inspector_sections_shape) {
  IconLayer layer;
  layer.kind = LayerKind::shape;
  layer.name = "Badge";
  layer.fill = {0.16, 0.45, 0.92, 1};
  layer.strokeColor = RGBAColor{1, 1, 1, 0.8};
  layer.strokeWidth = 12;
  layer.shadowOpacity = 0.35;
  layer.shadowRadius = 24;
  // The project holds a copy of the layer, so later changes to the local one would not show in the
  // pictures.
  HeldProject held(layer);
  LayerStylePreset soft;
  soft.name = "Soft lift";
  // Set before the sections are built, so that they find the preset in the list. The layer itself
  // is not styled by it.
  held.project->layerStyles = {soft};
  shootBoth(held, "shape");
}

PICTOVA_GALLERY_SHOT(inspector_sections_text) {
  IconLayer layer;
  layer.kind = LayerKind::text;
  layer.name = "Monogram";
  layer.text = "Pv";
  layer.fontName = "DejaVuSans-Bold";
  layer.fontSize = 420;
  layer.gradientEnabled = true;
  layer.gradient = IconGradient::makeDefault();
  layer.glowEnabled = true;
  layer.blendMode = LayerBlendMode::screen;
  shootBoth(HeldProject(layer), "text");
}

PICTOVA_GALLERY_SHOT(inspector_sections_image) {
  IconLayer layer;
  layer.kind = LayerKind::image;
  layer.name = "Logo";
  layer.sourceFilename = "logo-mark.svg";
  layer.fill = {0.95, 0.55, 0.1, 1};
  layer.exportRole = LayerExportRole::androidForeground;
  layer.glassEnabled = true;
  layer.blurRadius = 7.9;
  shootBoth(HeldProject(layer), "image");
}

// Shoots the open popup of a picker.
void savePopup(QWidget& picker, const QString& name) {
  // An open popup is a window of its own and does not appear in a picture of the picker, but it is
  // still found among the picker's children. If no frame matches, nothing is saved.
  for (auto* popup : picker.findChildren<QFrame*>())
    if (popup->windowFlags() & Qt::Popup) gallery::saveShot(*popup, name);
}

PICTOVA_GALLERY_SHOT(inspector_symbol_picker) {
  std::string symbol = "arrow.right.circle";
  SymbolPicker picker(Binding<std::string>::of(symbol));
  // The picker stands alone here, without a column to size it, so it gets the width it would have
  // inside the inspector's padding.
  picker.resize(contentWidth, picker.sizeHint().height());
  gallery::saveShot(picker, "inspector-symbol-picker");
  picker.setPresented(true);
  // The query is set after opening, so the popup is pictured with the filtered grid.
  picker.setQuery("arrow circle");
  savePopup(picker, "inspector-symbol-picker-search");
}

PICTOVA_GALLERY_SHOT(inspector_font_picker) {
  std::string font = "DejaVuSerif-Bold";
  FontPicker picker(Binding<std::string>::of(font));
  picker.resize(contentWidth, picker.sizeHint().height());
  gallery::saveShot(picker, "inspector-font-picker");
  picker.setPresented(true);
  // The popup is shot twice while it stays open: first with the unfiltered list, then narrowed by
  // the query below.
  savePopup(picker, "inspector-font-picker-open");
  picker.setQuery("bold");
  savePopup(picker, "inspector-font-picker-search");
}

}  // namespace
}  // namespace pictova
