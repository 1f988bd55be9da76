/*
 * Runs the desktop's open and save dialogs and turns the answer into an optional path. Both
 * choosers take the start folder from folder_, show the dialog, report the result back to folder_
 * and convert it with chosen().
 */
#include "ui/DocumentFileDialogs.h"

#include <QDir>
#include <QFileDialog>

#include "ui/UIText.h"

namespace pictova {
namespace {

std::optional<std::filesystem::path> chosen(const QString& file) {
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

}  // namespace

std::optional<std::filesystem::path> DocumentFileDialogs::chooseFileToImport(QWidget* parent) {
  const QString file = QFileDialog::getOpenFileName(parent, uiText(importTitle_),
                                                    folder_.startFolder(), filter());
  // A cancelled dialog gives an empty string, which rememberFolderOf ignores, so the folder stored
  // before is kept.
  folder_.rememberFolderOf(file);
  return chosen(file);
}

std::optional<std::filesystem::path> DocumentFileDialogs::chooseExportDestination(
    QWidget* parent, const std::string& suggestedName) {
  const QString file = QFileDialog::getSaveFileName(
      parent, uiText(exportTitle_),
      QDir(folder_.startFolder()).filePath(QString::fromStdString(suggestedName)), filter());
  folder_.rememberFolderOf(file);
  return chosen(file);
}

// The extension is held without its dot: "abc" gives the patterns "*.abc *.json" after the
// translated kind.
QString DocumentFileDialogs::filter() const {
  return uiText(fileKind_) + QStringLiteral(" (*.") +
         QString::fromLatin1(extension_.data(), static_cast<qsizetype>(extension_.size())) +
         QStringLiteral(" *.json)");
}

}  // namespace pictova
