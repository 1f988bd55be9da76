#pragma once

#include <QWidget>

#include "editor/EditorView.h"

class QLabel;

namespace pictova {

class DisplayedProjectView;

// The content of a document window: the editor of its document and, in the
// centre, the displayed project. It tells the editor when the window first
// appears and when it stops being active.
class EditorWindow : public QWidget {
  Q_OBJECT

 public:
  EditorWindow(Binding<IconProject> document, EditorView::DocumentLocation documentURL,
               EditorView::Environment environment, QWidget* parent = nullptr);

  EditorView& editor() { return *editor_; }
  // A fresh value with the current state; its actions act on the live editor.
  EditorCommandActions commandActions() { return editor_->commandActions(); }
  const DisplayedProjectView& displayedProjectView() const { return *view_; }

 signals:
  // The state behind commandActions() changed.
  void commandActionsChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void editorChanged();

  EditorView* editor_;
  DisplayedProjectView* view_;
  bool appeared_ = false;
  IconProject shownProject_;
};

}  // namespace pictova
