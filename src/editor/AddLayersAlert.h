#pragma once

#include <QObject>
#include <QPointer>

class QMessageBox;
class QWidget;

namespace pictova {

class EditorView;

// The alert "Couldn’t add layers" of an editor window, window-modal and open
// while the editor's addLayersError asks for it; closing it clears the error.
class AddLayersAlert : public QObject {
  Q_OBJECT

 public:
  AddLayersAlert(QWidget* window, EditorView& editor);

 private:
  void editorChanged();

  QWidget* window_;
  EditorView& editor_;
  QPointer<QMessageBox> box_;
};

}  // namespace pictova
