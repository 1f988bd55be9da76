/*
 * Holds the colour library sheet's view state and keeps it in step with one session. Edits go to
 * the session, whose changed signal comes back through sessionChanged, which repairs the
 * selections before the views are told to show the model again. Copies of the two lists, first
 * taken at construction, decide which selection needs that repair. Colour maps travel both ways
 * here: one can replace the palette, or the palette can be stored as a new one.
 */
#include "colorlibrary/ColorLibrarySheetModel.h"

#include "colorlibrary/LibraryListEditing.h"
#include "model/LocalizedText.h"

namespace pictova {

ColorLibrarySheetModel::ColorLibrarySheetModel(ColorLibrarySession& session,
                                               std::shared_ptr<DocumentFileChooser> files,
                                               std::shared_ptr<ScreenColorSampler> sampler,
                                               QObject* parent)
    : QObject(parent),
      session_(session),
      files_(std::move(files)),
      sampler_(std::move(sampler)),
      seenColors_(session.palette().colors),
      seenGradients_(session.gradients()) {
  connect(&session_, &ColorLibrarySession::changed, this, &ColorLibrarySheetModel::sessionChanged);
}

void ColorLibrarySheetModel::setSelection(const std::optional<Uuid>& id) {
  if (selection_ == id) return;
  selection_ = id;
  emit changed();
}

void ColorLibrarySheetModel::setGradientSelection(const std::optional<Uuid>& id) {
  if (gradientSelection_ == id) return;
  gradientSelection_ = id;
  emit changed();
}

void ColorLibrarySheetModel::setLibrarySection(LibrarySection section) {
  if (librarySection_ == section) return;
  librarySection_ = section;
  emit changed();
}

void ColorLibrarySheetModel::dismissError() {
  if (!errorMessage_) return;
  errorMessage_.reset();
  emit changed();
}

// Both selections are replaced before the single signal, so views never see one list's new
// selection beside the other's old one.
void ColorLibrarySheetModel::selectFirstItems() {
  selection_ = libraryList::firstId(session_.palette().colors);
  gradientSelection_ = libraryList::firstId(session_.gradients());
  emit changed();
}

void ColorLibrarySheetModel::sessionChanged() {
  // Each list's selection is repaired only when that list changed.
  if (session_.palette().colors != seenColors_) {
    seenColors_ = session_.palette().colors;
    // The check runs against the list just stored, so the selection is judged by the session's
    // current items.
    selection_ = libraryList::keptSelection(seenColors_, selection_);
  }
  if (session_.gradients() != seenGradients_) {
    seenGradients_ = session_.gradients();
    gradientSelection_ = libraryList::keptSelection(seenGradients_, gradientSelection_);
  }
  emit changed();
}

void ColorLibrarySheetModel::applyColorMap(const ProjectColorMap& map) {
  session_.setPalette({map.name, map.colors});
  // Selecting after the assignment means the id is looked up in the new palette, not in the one
  // being replaced.
  setSelection(libraryList::firstId(map.colors));
}

// The map is appended under a fresh id, so saving the same palette twice gives two separate maps.
// Notification comes last, once the session holds the longer list.
void ColorLibrarySheetModel::saveColorMap() {
  const ProjectColorPalette normalized = session_.palette().normalized();
  auto maps = session_.maps();
  maps.push_back({Uuid::generate(), normalized.name, normalized.colors});
  session_.setMaps(std::move(maps));
  session_.notifyLibraryChange();
}

std::string ColorLibrarySheetModel::libraryCountText() const {
  if (librarySection_ == LibrarySection::gradients)
    return localizedFormat("%@ gradients", {std::to_string(session_.gradients().size())});
  return localizedFormat("%@ colors", {std::to_string(session_.palette().colors.size())});
}

}  // namespace pictova
