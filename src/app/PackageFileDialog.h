#pragma once

#include <QFileDialog>

namespace pictova {

// The open and save dialogs of project documents. A package is a folder on
// disk but one document to the user: choosing it (Open, Save, Enter or a
// double click) selects the package and never enters it. Always Qt's own
// dialog, since the desktop's dialogs would walk into packages.
class PackageFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  enum class Purpose { open, save };

  // `start` is the folder to show; for saving, a file path there whose name
  // is filled in.
  PackageFileDialog(QWidget* parent, Purpose purpose, const QString& start);

  // The documents chosen to open, or the one location to save to.
  QStringList chosenFiles() const { return chosen_; }

 public slots:
  void accept() override;

 private:
  // Accepts with a package as the choice when `path` is one.
  bool acceptPackage(const QString& path);

  Purpose purpose_;
  QStringList chosen_;
};

}  // namespace pictova
