#pragma once

#include <QWidget>
#include <memory>

#include "editor/EditorView.h"
#include "editor/PreviewStrip.h"

namespace pictova {

class CanvasWorkspace;
class ColorLibraryWindowController;
class ColumnPlaceholder;
class EditorToolbar;
class InspectorView;
class ExportSheet;
class LayerSidebar;
class ExportToast;
class RecoveryPrompt;
class StableSplitDivider;

// The content of a document window: the toolbar over one row of the layer
// sidebar, the canvas column (the canvas workspace over the preview strip)
// and the inspector, with a divider beside each side column; the export
// toast and the recovery prompt over them. It tells the editor when the
// window first appears and when it stops being active.
class EditorWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int canvasMinimumWidth = 600;

  EditorWindow(Binding<IconProject> document, EditorView::DocumentLocation documentURL,
               EditorView::Environment environment, QWidget* parent = nullptr);
  ~EditorWindow() override;

  EditorView& editor() { return *editor_; }
  // A fresh value with the current state; its actions act on the live editor.
  EditorCommandActions commandActions() { return editor_->commandActions(); }

  CanvasWorkspace& canvas() const { return *canvas_; }
  EditorToolbar& toolbar() const { return *toolbar_; }
  QWidget* sidebar() const;
  QWidget* inspector() const;
  PreviewStrip* previewStrip() const { return previewStrip_; }
  StableSplitDivider* sidebarDivider() const { return sidebarDivider_; }
  StableSplitDivider* inspectorDivider() const { return inspectorDivider_; }
  ExportToast& toast() const { return *toast_; }
  RecoveryPrompt* recoveryPrompt() const { return prompt_.get(); }
  // The export sheet while it is presented.
  ExportSheet* exportSheet() const { return exportSheet_; }
  // The window's colour library panel.
  ColorLibraryWindowController& colorLibrary() const { return *colorLibrary_; }
  // The content's smallest size is room for its columns at their current
  // widths, at least `floor` and at most `ceiling` (what the screen has).
  void setMinimumSizeLimits(QSize floor, QSize ceiling);

  // Before the window closes: true unless an export runs that the user
  // chose not to stop. The colour library panel then closes, committing at once.
  bool stopExportBeforeClosing();

 signals:
  // The state behind commandActions() changed.
  void commandActionsChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void editorChanged();
  void updateMinimumSize();
  LayerSidebar* makeSidebar();
  CanvasWorkspace* makeCanvas();
  PreviewStrip* makePreviewStrip();
  InspectorView* makeInspector(Binding<IconProject> document);
  void showRecoveryPromptWhenOffered();
  void presentExportSheet();
  void connectColorLibrary();

  // Made first: the inspector's library gradients go through it.
  ColorLibraryWindowController* colorLibrary_;
  EditorView* editor_;
  EditorToolbar* toolbar_;
  LayerSidebar* sidebar_;
  StableSplitDivider* sidebarDivider_;
  CanvasWorkspace* canvas_;
  PreviewStrip* previewStrip_;
  StableSplitDivider* inspectorDivider_;
  InspectorView* inspector_;
  ExportToast* toast_;
  std::unique_ptr<RecoveryPrompt> prompt_;
  ExportSheet* exportSheet_ = nullptr;
  bool appeared_ = false;
  // The inspector takes in what changed during a gesture on the canvas (the
  // selection a drag made) when the gesture ends.
  bool inspectorDue_ = false;
  QSize minimumFloor_{0, 0};
  QSize minimumCeiling_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
};

}  // namespace pictova
