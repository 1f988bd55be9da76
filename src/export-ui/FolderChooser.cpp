#include "export-ui/FolderChooser.h"

#include <QFileDialog>

#include "model/LocalizedText.h"
#include "ui/RememberedFolder.h"

namespace pictova {

std::optional<std::filesystem::path> DialogFolderChooser::chooseFolder(QWidget* parent) {
  const RememberedFolder lastUsed(RememberedFolder::Kind::exportDestinations);
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Choose"));
  dialog.setDirectory(lastUsed.startFolder());
  dialog.setWindowTitle(QString::fromStdString(localizedText("Choose a folder")));
  // Qt's own dialog, drawn in the program's palette; a desktop's native one
  // would come in its own theme.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString folder = dialog.selectedFiles().first();
  lastUsed.remember(folder);
  return std::filesystem::path(folder.toStdString());
}

}  // namespace pictova
