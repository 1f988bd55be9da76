#include "app/DialogPrompts.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "app/QtText.h"
#include "model/LocalizedText.h"
#include "model/TypeIdentifiers.h"

namespace pictova {

namespace {

QString projectFilter(const QString& patterns) {
  return uiText("Pictova Projects") + QStringLiteral(" (%1)").arg(patterns);
}

QString documentsFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return folder.isEmpty() ? QDir::homePath() : folder;
}

}  // namespace

std::vector<std::filesystem::path> DialogPrompts::chooseDocumentsToOpen(QWidget* parent) {
  // A package is a folder: open its "document.json", or a single-file project.
  QFileDialog dialog(parent, uiText("Open"), documentsFolder());
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(
      {projectFilter(QStringLiteral("*.json")), uiText("All Files") + QStringLiteral(" (*)")});
  std::vector<std::filesystem::path> chosen;
  if (dialog.exec() != QDialog::Accepted) return chosen;
  for (const QString& file : dialog.selectedFiles()) chosen.push_back(toPath(file));
  return chosen;
}

std::optional<std::filesystem::path> DialogPrompts::chooseSaveLocation(
    QWidget* parent, const std::filesystem::path& suggested) {
  QString start = toQString(suggested);
  if (suggested.is_relative()) start = QDir(documentsFolder()).filePath(start);
  QFileDialog dialog(parent, uiText("Save As"), start);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  QString extension = QString::fromUtf8(iconProjectPackage.fileExtension.data(),
                                        qsizetype(iconProjectPackage.fileExtension.size()));
  dialog.setNameFilter(projectFilter(QStringLiteral("*.") + extension));
  dialog.setDefaultSuffix(extension);
  dialog.selectFile(start);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return toPath(dialog.selectedFiles().first());
}

DocumentPrompts::CloseAnswer DialogPrompts::askToSaveChanges(QWidget* parent,
                                                             const std::string& documentName) {
  QMessageBox box(parent);
  box.setIcon(QMessageBox::Warning);
  box.setText(toQString(localizedFormat(
      "Do you want to save the changes made to the document “%@”?", {documentName})));
  box.setInformativeText(uiText("Your changes will be lost if you don’t save them."));
  QPushButton* save = box.addButton(uiText("Save"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(uiText("Don’t Save"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(uiText("Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return CloseAnswer::save;
  if (box.clickedButton() == discard) return CloseAnswer::discard;
  return CloseAnswer::cancel;
}

bool DialogPrompts::confirmRevert(QWidget* parent, const std::string& documentName) {
  QMessageBox box(parent);
  box.setIcon(QMessageBox::Warning);
  box.setText(toQString(localizedFormat(
      "Do you want to revert to the most recently saved version of the document “%@”?",
      {documentName})));
  box.setInformativeText(uiText("Your current changes will be lost."));
  QPushButton* revert = box.addButton(uiText("Revert"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(uiText("Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == revert;
}

void DialogPrompts::showError(QWidget* parent, const std::string& message,
                              const std::string& detail) {
  QMessageBox box(parent);
  box.setIcon(QMessageBox::Critical);
  box.setText(toQString(message));
  box.setInformativeText(toQString(detail));
  box.addButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace pictova
