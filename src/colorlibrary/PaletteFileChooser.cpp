/*
 * Asks for a palette file to import or a destination to export to, using Qt's static file dialogs.
 * Both calls block until the dialog closes and start in the home folder. They return a path only;
 * reading and writing the file is left to the caller.
 */
#include "colorlibrary/PaletteFileChooser.h"

#include <QDir>
#include <QFileDialog>

#include "model/LocalizedText.h"
#include "model/TypeIdentifiers.h"

namespace pictova {
namespace {

// Builds a Qt name filter of the form "Color palettes (*.ext *.json)". The extension is passed
// with its length, so it need not end in a null character.
QString paletteFilter() {
  return QString::fromStdString(localizedText("Color palettes")) + QStringLiteral(" (*.") +
         QString::fromLatin1(colorPaletteDocument.fileExtension.data(),
                             static_cast<qsizetype>(colorPaletteDocument.fileExtension.size())) +
         QStringLiteral(" *.json)");
}

}  // namespace

std::optional<std::filesystem::path> DialogPaletteFileChooser::chooseFileToImport(QWidget* parent) {
  const QString file =
      QFileDialog::getOpenFileName(parent, QString::fromStdString(localizedText("Import Library")),
                                   QDir::homePath(), paletteFilter());
  // Qt returns an empty name when the user cancels, which becomes nullopt.
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

std::optional<std::filesystem::path> DialogPaletteFileChooser::chooseExportDestination(
    QWidget* parent, const std::string& suggestedName) {
  // The suggested name is joined to the home folder, so the dialog opens there with the name
  // filled in.
  const QString file = QFileDialog::getSaveFileName(
      parent, QString::fromStdString(localizedText("Export Library")),
      QDir::home().filePath(QString::fromStdString(suggestedName)), paletteFilter());
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

}  // namespace pictova
