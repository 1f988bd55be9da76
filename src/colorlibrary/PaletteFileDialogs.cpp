#include "colorlibrary/PaletteFileChooser.h"

#include "model/LocalizedText.h"
#include "model/TypeIdentifiers.h"
#include "ui/DocumentFileDialogs.h"

namespace pictova {
namespace {

const DocumentFileDialogs dialogs(localizable("Color palettes"), colorPaletteDocument.fileExtension,
                                  localizable("Import Library"), localizable("Export Library"));

}  // namespace

std::optional<std::filesystem::path> DialogPaletteFileChooser::chooseFileToImport(QWidget* parent) {
  return dialogs.chooseFileToImport(parent);
}

std::optional<std::filesystem::path> DialogPaletteFileChooser::chooseExportDestination(
    QWidget* parent, const std::string& suggestedName) {
  return dialogs.chooseExportDestination(parent, suggestedName);
}

}  // namespace pictova
