// The project colour actions every colour control of the window offers: keep
// the colour being edited, and open the colour library.
#include <QPointer>
#include <algorithm>

#include "editor/EditorView.h"
#include "model/LocalizedText.h"

namespace pictova {

ProjectColorPalette EditorView::projectPalette() const {
  const IconProject project = document_.get();
  if (project.colorPalette) return *project.colorPalette;
  return {localizedText("Brand Colors"), {}};
}

std::vector<ProjectColorSwatch> EditorView::projectColorSwatches() const {
  if (auto live = colorLibrary_.liveColors()) return *live;
  const IconProject project = document_.get();
  return project.colorPalette ? project.colorPalette->colors : std::vector<ProjectColorSwatch>{};
}

void EditorView::addCurrentColor(const RGBAColor& color) {
  // NaN becomes 0, so it never reaches the palette.
  const RGBAColor clamped = color.clampedToUnit();
  // An open library keeps the colour in its working palette and writes it back itself.
  if (!colorLibrary_.addColorToOpenSession(clamped)) {
    ProjectColorPalette palette = projectPalette();
    const bool known = std::any_of(palette.colors.begin(), palette.colors.end(),
                                   [&](const ProjectColorSwatch& s) { return s.color == clamped; });
    if (!known) {
      const std::string number = std::to_string(palette.colors.size() + 1);
      palette.colors.push_back({Uuid::generate(), localizedFormat("Color %@", {number}), clamped});
      IconProject project = document_.get();
      project.colorPalette = std::move(palette);
      writeDocument(project);
    }
  }
  showColorLibrary();
}

void EditorView::showColorLibrary() {
  const IconProject project = document_.get();
  const ProjectColorPalette palette = projectPalette();
  colorLibrary_.show(palette.name, palette.colors, project.colorMaps, project.globalGradients,
                     [self = QPointer<EditorView>(this)](
                         const ProjectColorPalette& stored, std::vector<ProjectColorMap> maps,
                         const std::vector<IconGradient>& gradients) {
                       if (self) self->storeColorLibrary(stored, std::move(maps), gradients);
                     });
}

}  // namespace pictova
