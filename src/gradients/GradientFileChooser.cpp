/*
 * Asks for gradient files with Qt's own file dialogs, both starting in the home folder and sharing
 * one name filter, and turns the answer into an optional path.
 */
#include "gradients/GradientFileChooser.h"

#include <QDir>
#include <QFileDialog>

#include "model/LocalizedText.h"
#include "model/TypeIdentifiers.h"

namespace pictova {
namespace {

// Builds a filter of the form "Gradient files (*.ext *.json)". The extension is passed with its
// length, so it need not end in a null character.
QString gradientFilter() {
  return QString::fromStdString(localizedText("Gradient files")) + QStringLiteral(" (*.") +
         QString::fromLatin1(gradientDocument.fileExtension.data(),
                             static_cast<qsizetype>(gradientDocument.fileExtension.size())) +
         QStringLiteral(" *.json)");
}

}  // namespace

std::optional<std::filesystem::path> DialogGradientFileChooser::chooseFileToImport(
    QWidget* parent) {
  const QString file =
      QFileDialog::getOpenFileName(parent, QString::fromStdString(localizedText("Import Gradient")),
                                   QDir::homePath(), gradientFilter());
  // Qt returns an empty string when the dialog is cancelled.
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

std::optional<std::filesystem::path> DialogGradientFileChooser::chooseExportDestination(
    QWidget* parent, const std::string& suggestedName) {
  // Joining the suggested name to the home folder sets both the starting folder and the name
  // filled in.
  const QString file = QFileDialog::getSaveFileName(
      parent, QString::fromStdString(localizedText("Export Gradient")),
      QDir::home().filePath(QString::fromStdString(suggestedName)), gradientFilter());
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

}  // namespace pictova
