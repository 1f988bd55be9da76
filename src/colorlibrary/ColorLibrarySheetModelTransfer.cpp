// The footer's work: screen picks, palette file import and export, the count.
#include <unordered_set>

#include "colorlibrary/ColorLibrarySheetModel.h"
#include "colorlibrary/LibraryListEditing.h"
#include "colors/ScreenColorSampler.h"
#include "model/AtomicFile.h"
#include "model/ColorPaletteTransferDocument.h"
#include "model/Error.h"
#include "model/LocalizedText.h"
#include "model/TextUtilities.h"
#include "model/TypeIdentifiers.h"
#include "ui/DocumentFileChooser.h"

namespace pictova {
namespace {

// A file may repeat an id; the library finds items by id, so each repeat
// gets a fresh one.
template <typename Item>
void renewRepeatedIds(std::vector<Item>& items) {
  // The first holder of an id keeps it. For ids A, B, A the third insert fails, so that item draws
  // new ids until one has not been seen.
  std::unordered_set<Uuid> seen;
  for (auto& item : items)
    while (!seen.insert(item.id).second) item.id = Uuid::generate();
}

}  // namespace

void ColorLibrarySheetModel::pickFromScreen() {
  if (picking_ || !sampler_) return;
  // Set before the sampler starts, because addScreenColor clears it; a sampler that answered at
  // once would otherwise leave the flag on and block later picks.
  picking_ = true;
  emit changed();
  // The answer may arrive after the model has been destroyed, and is then ignored.
  QPointer<ColorLibrarySheetModel> self(this);
  sampler_->pick([self](std::optional<RGBAColor> color) {
    if (self) self->addScreenColor(color);
  });
}

void ColorLibrarySheetModel::addScreenColor(std::optional<RGBAColor> color) {
  // Cleared for a cancelled pick too, which arrives as no colour. That case signals by itself,
  // while a picked colour is announced through appendSwatch.
  picking_ = false;
  if (!color) {
    emit changed();
    return;
  }
  const std::size_t count = session_.palette().colors.size();
  appendSwatch({Uuid::generate(), localizedFormat("Screen Color %@", {std::to_string(count + 1)}),
                color->clampedToUnit()});
}

void ColorLibrarySheetModel::importLibrary(QWidget* dialogParent) {
  const auto file = files_->chooseFileToImport(dialogParent);
  if (!file) return;
  // Declared outside the try block so that the result can be used after it. The session is touched
  // only once reading has succeeded.
  ColorPaletteTransferDocument imported({}, {});
  try {
    imported = ColorPaletteTransferDocument::readFile(*file);
  } catch (const Error& error) {
    errorMessage_ = error.description();
    emit changed();
    return;
  }
  // Ids are made unique before the session and the selections use them.
  renewRepeatedIds(imported.palette.colors);
  renewRepeatedIds(imported.gradients);

  session_.setPalette(imported.palette);
  if (!imported.gradients.empty()) {
    // Taken while the list is still here, as the next line moves it away; the selection repair
    // then finds this id in the new list.
    gradientSelection_ = imported.gradients.front().id;
    session_.replaceGradients(std::move(imported.gradients));
  }
  // The palette was passed to the session without a move, so its first id can still be read here.
  setSelection(libraryList::firstId(imported.palette.colors));
}

bool ColorLibrarySheetModel::canExport() const {
  return !session_.palette().colors.empty() || !session_.gradients().empty();
}

void ColorLibrarySheetModel::exportLibrary(QWidget* dialogParent) {
  // Built before the dialog opens, from the library as it is when the export is asked for.
  const ColorPaletteTransferDocument document(session_.palette(), session_.gradients());
  const auto destination = files_->chooseExportDestination(dialogParent, exportFileName());
  if (!destination) return;
  try {
    writeFileAtomically(*destination, document.fileData());
  } catch (const Error& error) {
    errorMessage_ = error.description();
    emit changed();
  }
}

std::string ColorLibrarySheetModel::exportFileName() const {
  // Trimming follows the cleaning, so white space that the cleaning leaves at either end goes as
  // well.
  std::string name = trimmedWhitespace(cleanedFileName(session_.palette().name));
  if (name.empty()) name = localizedText("Brand Colors");
  return name + "." + std::string(colorPaletteDocument.fileExtension);
}

}  // namespace pictova
