/*
 * Sets up Qt's file dialog for opening or saving and catches the two ways in which a package could
 * be entered as a folder: the directoryEntered signal and accept(). Both end in a choice stored in
 * chosen_ and a direct call of QDialog::accept(), which passes over QFileDialog's own handling of
 * folders. Anything else goes to QFileDialog::accept(), and its selection is stored only when the
 * dialog was accepted.
 */
#include "app/PackageFileDialog.h"

#include <QFileInfo>

#include "app/OpenDocument.h"
#include "app/PackagePaths.h"
#include "app/QtText.h"
#include "ui/UIText.h"

namespace pictova {

namespace {

// The filter patterns add their own dot, and ".pictova" cut to "pictova" gives "*.pictova".
QString packageExtension() {
  return toQString(OpenDocument::packageExtension()).mid(1);  // without the dot
}

}  // namespace

PackageFileDialog::PackageFileDialog(QWidget* parent, Purpose purpose, const QString& start)
    : QFileDialog(parent), purpose_(purpose) {
  setOption(QFileDialog::DontUseNativeDialog);
  const QString patterns = purpose == Purpose::open
                               ? QStringLiteral("*.%1 *.json").arg(packageExtension())
                               : QStringLiteral("*.%1").arg(packageExtension());
  setNameFilter(uiText("Pictova projects") + QStringLiteral(" (%1)").arg(patterns));
  if (purpose == Purpose::open) {
    setWindowTitle(uiText("Open"));
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFiles);
    setDirectory(start);
  } else {
    setWindowTitle(uiText("Save As"));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The controller asks before replacing, for packages too.
    setOption(QFileDialog::DontConfirmOverwrite);
    setDefaultSuffix(packageExtension());
    // A start of "/a/b.pictova" shows the folder "/a" with "b.pictova" filled in as the name.
    setDirectory(QFileInfo(start).absolutePath());
    selectFile(QFileInfo(start).fileName());
  }
  // Typing a package's path or double-clicking it enters it as a folder:
  // take it as the choice instead.
  connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
    if (!PackagePaths::isPackage(toPath(folder))) return;
    QFileInfo package(folder);
    // The dialog is already inside the package when the signal arrives, so it goes back to the
    // parent folder before selecting the package there.
    setDirectory(package.absolutePath());
    selectFile(package.fileName());
    acceptPackage(package.absoluteFilePath());
  });
}

bool PackageFileDialog::acceptPackage(const QString& path) {
  if (!PackagePaths::isPackage(toPath(path))) return false;
  chosen_ = {path};
  // Calling the base class by name matters: accept() itself calls this method, and an unqualified
  // call would come back to the override.
  QDialog::accept();
  return true;
}

void PackageFileDialog::accept() {
  const QStringList files = selectedFiles();
  if (files.isEmpty()) return QFileDialog::accept();
  if (purpose_ == Purpose::save) {
    if (acceptPackage(files.first())) return;
  } else {
    // Packages and project files together; a plain folder is entered as usual.
    bool allDocuments = true;
    for (const QString& file : files) {
      QFileInfo info(file);
      // A single plain folder or missing file makes this false and leaves the whole selection to
      // QFileDialog.
      allDocuments = allDocuments && (info.isFile() || PackagePaths::isPackage(toPath(file)));
    }
    if (allDocuments) {
      chosen_ = files;
      QDialog::accept();
      return;
    }
  }
  QFileDialog::accept();
  // QFileDialog::accept() can return with the dialog still open, for example after entering a
  // folder, so the result decides whether there is a choice.
  if (result() == QDialog::Accepted) chosen_ = selectedFiles();
}

}  // namespace pictova
