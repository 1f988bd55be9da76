#include "gradients/GradientFileChooser.h"

#include "model/LocalizedText.h"
#include "model/TypeIdentifiers.h"
#include "ui/DocumentFileDialogs.h"

namespace pictova {
namespace {

const DocumentFileDialogs dialogs(localizable("Gradient files"), gradientDocument.fileExtension,
                                  localizable("Import Gradient"), localizable("Export Gradient"));

}  // namespace

std::optional<std::filesystem::path> DialogGradientFileChooser::chooseFileToImport(
    QWidget* parent) {
  return dialogs.chooseFileToImport(parent);
}

std::optional<std::filesystem::path> DialogGradientFileChooser::chooseExportDestination(
    QWidget* parent, const std::string& suggestedName) {
  return dialogs.chooseExportDestination(parent, suggestedName);
}

}  // namespace pictova
