/*
 * Configures the shared document dialogs for palettes: their texts, file extension and the
 * remembered folder kind, returned behind the DocumentFileChooser interface.
 */
#include "colorlibrary/PaletteFileDialogs.h"

#include "model/LocalizedText.h"
#include "model/TypeIdentifiers.h"
#include "ui/DocumentFileDialogs.h"

namespace pictova {

std::shared_ptr<DocumentFileChooser> paletteFileDialogs() {
  return std::make_shared<DocumentFileDialogs>(
      localizable("Color palettes"), colorPaletteDocument.fileExtension,
      localizable("Import Library"), localizable("Export Library"),
      RememberedFolder(RememberedFolder::Kind::palettes));
}

}  // namespace pictova
