// The colours pane's operations on the library palette.
#include <algorithm>

#include "colorlibrary/ColorLibrarySheetModel.h"
#include "colorlibrary/LibraryListEditing.h"
#include "model/LocalizedText.h"

namespace pictova {

const std::vector<RGBAColor>& ColorLibrarySheetModel::newColorCycle() {
  static const std::vector<RGBAColor> cycle{
      {0.04, 0.48, 1.0, 1}, {0.35, 0.78, 0.98, 1}, {0.45, 0.3, 0.95, 1}, {0.95, 0.25, 0.65, 1},
      {1.0, 0.33, 0.25, 1}, {1.0, 0.62, 0.04, 1},  {0.2, 0.78, 0.35, 1}, {0.05, 0.75, 0.7, 1}};
  return cycle;
}

// Adds at the end and selects the new swatch. The id is copied first because the swatch is moved
// into the list, and the selection follows the assignment so that it names a swatch the session
// already has.
void ColorLibrarySheetModel::appendSwatch(ProjectColorSwatch swatch) {
  ProjectColorPalette palette = session_.palette();
  const Uuid id = swatch.id;
  palette.colors.push_back(std::move(swatch));
  session_.setPalette(std::move(palette));
  setSelection(id);
}

// Name and colour both follow from the current length. With 8 colours the new one is "Color 9" and
// 8 % 8 = 0 gives the first colour of the cycle again; with 9 it is "Color 10" and index 1.
void ColorLibrarySheetModel::addColor() {
  const std::size_t count = session_.palette().colors.size();
  appendSwatch({Uuid::generate(), localizedFormat("Color %@", {std::to_string(count + 1)}),
                newColorCycle()[count % newColorCycle().size()]});
}

void ColorLibrarySheetModel::duplicateColor() {
  auto source = selectedSwatch();
  if (!source) return;
  appendSwatch({Uuid::generate(), source->name + " Copy", source->color});
}

// Works on copies, so an id that is not in the palette leaves everything untouched. The new
// selection is stored before the palette is assigned, so sessionChanged meets a selection that
// already suits the shorter list.
void ColorLibrarySheetModel::deleteColor(const Uuid& id) {
  ProjectColorPalette palette = session_.palette();
  std::optional<Uuid> selection = selection_;
  if (!libraryList::remove(palette.colors, id, selection)) return;
  selection_ = selection;
  session_.setPalette(std::move(palette));
}

void ColorLibrarySheetModel::deleteSelectedColor() {
  if (selection_) deleteColor(*selection_);
}

// A move that libraryList refuses assigns nothing, so no change is reported.
void ColorLibrarySheetModel::moveColor(int offset) {
  ProjectColorPalette palette = session_.palette();
  if (libraryList::move(palette.colors, selection_, offset))
    session_.setPalette(std::move(palette));
}

bool ColorLibrarySheetModel::canMoveColor(int offset) const {
  return libraryList::canMove(session_.palette().colors, selection_, offset);
}

std::optional<ProjectColorSwatch> ColorLibrarySheetModel::selectedSwatch() const {
  const auto& colors = session_.palette().colors;
  if (const auto index = libraryList::indexOf(colors, selection_)) return colors[*index];
  return std::nullopt;
}

std::optional<Binding<ProjectColorSwatch>> ColorLibrarySheetModel::swatchBinding(const Uuid& id) {
  if (!libraryList::indexOf(session_.palette().colors, std::optional<Uuid>(id)))
    return std::nullopt;
  // The binding captures the session pointer and the id but not the model, so it may outlive both.
  // Each read and write looks the id up again, because moves and deletions shift the indexes.
  QPointer<ColorLibrarySession> session(&session_);
  return Binding<ProjectColorSwatch>{
      [session, id] {
        if (session) {
          const auto& colors = session->palette().colors;
          if (const auto index = libraryList::indexOf(colors, std::optional<Uuid>(id)))
            return colors[*index];
        }
        return ProjectColorSwatch{Uuid::generate(), localizedText("Missing Color"), {0, 0, 0, 1}};
      },
      [session, id](const ProjectColorSwatch& swatch) {
        if (!session) return;
        ProjectColorPalette palette = session->palette();
        const auto index = libraryList::indexOf(palette.colors, std::optional<Uuid>(id));
        if (!index) return;
        // The whole swatch is stored, id included, so an editor has to keep the id for later reads
        // through this binding to find it.
        palette.colors[*index] = swatch;
        session->setPalette(std::move(palette));
      }};
}

void ColorLibrarySheetModel::addOrSelectColor(const RGBAColor& color) {
  // Clamping comes before the search, so a red of 1.2 finds a swatch stored with 1.0 rather than
  // adding a second one.
  const RGBAColor clamped = color.clampedToUnit();
  const auto& colors = session_.palette().colors;
  const auto equal = std::find_if(colors.begin(), colors.end(),
                                  [&](const ProjectColorSwatch& s) { return s.color == clamped; });
  if (equal != colors.end())
    setSelection(equal->id);
  else
    appendSwatch({Uuid::generate(),
                  localizedFormat("Color %@", {std::to_string(colors.size() + 1)}), clamped});
  showColorsSection();
}

void ColorLibrarySheetModel::showColorsSection() { setLibrarySection(LibrarySection::colors); }

}  // namespace pictova
