#pragma once

#include <QObject>
#include <QPointer>

class QFileDialog;
class QMessageBox;
class QWidget;

namespace pictova {

class EditorView;

// The artwork file chooser and the alert "Couldn’t import artwork" of an
// editor window, each open while the editor's state asks for it; closing
// them clears that state. The chooser takes several files at once, lists
// every importable type until the user picks one, and starts in the folder
// artwork was last imported from.
class ArtworkImportDialogs : public QObject {
  Q_OBJECT

 public:
  ArtworkImportDialogs(QWidget* window, EditorView& editor);

  // The open chooser and alert, if any.
  QFileDialog* importer() const;
  QMessageBox* alert() const;

 private:
  void editorChanged();
  void openImporter();
  void openAlert(const QString& message);

  QWidget* window_;
  EditorView& editor_;
  QPointer<QFileDialog> importer_;
  QPointer<QMessageBox> alert_;
};

}  // namespace pictova
