/*
 * Asks the user the document controller's questions through file dialogs and message boxes. The
 * choosing and confirming methods block in exec() and translate the button or files picked into a
 * plain answer, with anything but a clear choice counting as a cancel. The report of failed opens
 * is different: it returns at once and keeps its box, list and count between calls, so that later
 * failures can be added to a report still on screen.
 */
#include "app/DialogPrompts.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include "app/Mnemonics.h"
#include "app/PackageFileDialog.h"
#include "app/QtText.h"
#include "model/LocalizedText.h"
#include "ui/RememberedFolder.h"
#include "ui/UIText.h"

namespace pictova {

namespace {

// Shared by the open and save dialogs, so a folder used in one is where the other starts.
const RememberedFolder projectsFolder(RememberedFolder::Kind::projects);

}  // namespace

std::vector<std::filesystem::path> DialogPrompts::chooseDocumentsToOpen(QWidget* parent) {
  PackageFileDialog dialog(parent, PackageFileDialog::Purpose::open, projectsFolder.startFolder());
  std::vector<std::filesystem::path> chosen;
  if (dialog.exec() != QDialog::Accepted) return chosen;
  for (const QString& file : dialog.chosenFiles()) chosen.push_back(toPath(file));
  // The folder is remembered after an accepted choice, not after a cancel. With several files
  // chosen, the first one decides it.
  if (!chosen.empty()) projectsFolder.rememberFolderOf(dialog.chosenFiles().first());
  return chosen;
}

std::optional<std::filesystem::path> DialogPrompts::chooseSaveLocation(
    QWidget* parent, const std::filesystem::path& suggested) {
  // A document with a file suggests its own place; an untitled one only a name.
  QString start = toQString(suggested);
  // A bare name such as "Poster.pictova" becomes a path in the remembered folder, for example
  // "/home/me/Projects/Poster.pictova". An absolute path skips this and keeps its own folder.
  if (suggested.is_relative()) start = QDir(projectsFolder.startFolder()).filePath(start);
  PackageFileDialog dialog(parent, PackageFileDialog::Purpose::save, start);
  if (dialog.exec() != QDialog::Accepted || dialog.chosenFiles().isEmpty()) return std::nullopt;
  projectsFolder.rememberFolderOf(dialog.chosenFiles().first());
  return toPath(dialog.chosenFiles().first());
}

bool DialogPrompts::confirmReplace(QWidget* parent, const std::string& fileName) {
  QMessageBox box(parent);
  box.setIcon(QMessageBox::Warning);
  box.setText(
      toQString(localizedFormat("“%@” already exists. Do you want to replace it?", {fileName})));
  box.setInformativeText(uiText("Replacing it will overwrite its current contents."));
  const QStringList titles = withMnemonics({uiText("Replace"), uiText("Cancel")});
  QPushButton* replace = box.addButton(titles[0], QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(titles[1], QMessageBox::RejectRole);
  // Cancel answers both Return and Escape, so overwriting a file takes a deliberate press of
  // Replace.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == replace;
}

DocumentPrompts::CloseAnswer DialogPrompts::askToSaveChanges(QWidget* parent,
                                                             const std::string& documentName) {
  QMessageBox box(parent);
  box.setIcon(QMessageBox::Warning);
  box.setText(toQString(localizedFormat(
      "Do you want to save the changes made to the document “%@”?", {documentName})));
  box.setInformativeText(uiText("Your changes will be lost if you don’t save them."));
  const QStringList titles =
      withMnemonics({uiText("Save"), uiText("Don’t Save"), uiText("Cancel")});
  QPushButton* save = box.addButton(titles[0], QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(titles[1], QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(titles[2], QMessageBox::RejectRole);
  // Here Return saves, the choice that loses nothing, while Escape keeps the document open.
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return CloseAnswer::save;
  if (box.clickedButton() == discard) return CloseAnswer::discard;
  // Reached for Cancel and for a box dismissed in some other way, so changes are discarded only
  // when that button was clicked.
  return CloseAnswer::cancel;
}

bool DialogPrompts::confirmRevert(QWidget* parent, const std::string& documentName) {
  QMessageBox box(parent);
  box.setIcon(QMessageBox::Warning);
  box.setText(toQString(localizedFormat(
      "Do you want to revert to the most recently saved version of the document “%@”?",
      {documentName})));
  box.setInformativeText(uiText("Your current changes will be lost."));
  const QStringList titles = withMnemonics({uiText("Revert"), uiText("Cancel")});
  QPushButton* revert = box.addButton(titles[0], QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(titles[1], QMessageBox::RejectRole);
  // As with replacing a file, neither Return nor Escape throws the changes away.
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

void DialogPrompts::reportOpenFailures(QWidget* parent, const std::vector<OpenFailure>& failures) {
  // The controller calls this after every open request, including those where nothing failed; no
  // box may appear then.
  if (failures.empty()) return;
  // The box deletes itself when closed, which sets this QPointer to null. Null therefore means
  // that no report is on screen, and the list and count start afresh for a new one.
  if (!openFailureReport_) {
    reportedFailures_.clear();
    reportedCount_ = 0;
    openFailureReport_ = new QMessageBox(parent);
    openFailureReport_->setAttribute(Qt::WA_DeleteOnClose);
    openFailureReport_->setIcon(QMessageBox::Critical);
    openFailureReport_->addButton(QMessageBox::Ok);
    // Without a window (at launch, say) it holds the others until read, and
    // comes above the first one to open.
    openFailureReport_->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // Unlike exec(), open() returns at once, so the caller goes on and the text is filled in
    // below.
    openFailureReport_->open();
    // The box is also the timer's context object: if it is closed and deleted within the 250 ms,
    // the call is dropped and the captured pointer is not used.
    if (!parent)
      QTimer::singleShot(250, openFailureReport_, [report = openFailureReport_] {
        report->raise();
        report->activateWindow();
      });
  }
  // The first failures are listed; however many follow, the report costs
  // no more to show.
  reportedCount_ += failures.size();
  for (const auto& failure : failures)
    if (reportedFailures_.size() < listedOpenFailures) reportedFailures_.push_back(failure);
  // A total of one means this call created the report and brought a single failure, so front() is
  // the one to show. A second failure later switches the same box to the counted form.
  if (reportedCount_ == 1) {
    openFailureReport_->setText(toQString(failures.front().message));
    openFailureReport_->setInformativeText(toQString(failures.front().detail));
    return;
  }
  openFailureReport_->setText(toQString(
      localizedFormat("%@ documents could not be opened.", {std::to_string(reportedCount_)})));
  QStringList lines;
  for (const auto& failure : reportedFailures_)
    lines << toQString(failure.message + " " + failure.detail);
  // With 60 failures the count is 60 but the list stops at 50, so the mark shows that some are
  // left out.
  if (reportedCount_ > reportedFailures_.size()) lines << QStringLiteral("…");
  // Removes the detail of a single failure that the box may have shown before.
  openFailureReport_->setInformativeText({});
  openFailureReport_->setDetailedText(lines.join('\n'));
}

}  // namespace pictova
