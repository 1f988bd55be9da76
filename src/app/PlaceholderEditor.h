#pragma once

#include <QWidget>

#include "app/EditorCommandActions.h"
#include "app/PlaceholderEditorState.h"

class QLabel;

namespace pictova {

class OpenDocument;

// Stands in for the editor in a document window: shows the document's name
// and a render of its icon, and publishes the EditorCommandActions the
// window's menus act on.
class PlaceholderEditor : public QWidget {
  Q_OBJECT

 public:
  explicit PlaceholderEditor(OpenDocument& document, QWidget* parent = nullptr);

  // A fresh value with the current state; its actions act on the live editor.
  EditorCommandActions commandActions();
  const PlaceholderEditorState& state() const { return state_; }

  // The side of the icon preview, in pixels.
  static constexpr int previewSize = 512;
  const QLabel* previewLabel() const { return preview_; }

 signals:
  // Published whenever the state behind commandActions() changed.
  void commandActionsChanged();

 private:
  void documentChanged();
  // Runs an edit of the editor's own state, then publishes.
  void changeState(const std::function<void(PlaceholderEditorState&)>& edit);
  void toggleProjectFlag(bool IconProject::*flag);

  OpenDocument& document_;
  PlaceholderEditorState state_;
  QLabel* name_;
  QLabel* preview_;
};

}  // namespace pictova
