#include "export-ui/FolderChooser.h"

#include <QFileDialog>

namespace pictova {

std::optional<std::filesystem::path> DialogFolderChooser::chooseFolder(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Choose"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

}  // namespace pictova
