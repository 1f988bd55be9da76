/*
 * Builds the toolbar from a table of items and ties it to the editor in both directions. A click
 * goes through trigger to one of the editor's command actions, and the editor's changed signal
 * comes back through refresh, which sets the buttons and the validation popover. The popover
 * follows the editor's showingValidation flag, but it can also close by itself on a press outside.
 * The event filter then brings the flag back in line, so flag and popover agree whichever side
 * moved first.
 */
#include "editor/EditorToolbar.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>

#include "editor/EditorView.h"
#include "export-ui/ValidationPopover.h"
#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"
#include "ui/ToolbarIconLabel.h"
#include "ui/UIText.h"

namespace pictova {

namespace {

using C = EditorToolbar::Control;

// One row per button. The row order decides the layout, and the constructor inserts the gaps
// before particular controls, so moving the Colors or Previews row moves its gap as well.
struct Item {
  C control;
  const char* title;
  const char* symbol;
  const char* help;
};

// In toolbar order; a zero control marks the gaps between the groups.
const Item items[] = {
    {C::sidebar, localizable("Sidebar"), "sidebar.leading", localizable("Show or hide layers")},
    {C::add, localizable("Add"), "plus", localizable("Add layer")},
    {C::import, localizable("Import"), "square.and.arrow.down",
     localizable("Import SVG, PDF, PNG or JPEG")},
    {C::colors, localizable("Colors"), "swatchpalette", localizable("Manage project colors")},
    {C::grid, localizable("Grid"), "grid", localizable("Toggle pixel grid")},
    {C::safeArea, localizable("Safe Area"), "viewfinder", localizable("Toggle platform safe area")},
    {C::editGradient, localizable("Edit Gradient"), "paintbrush.pointed",
     localizable("Toggle gradient editing")},
    {C::validate, localizable("Validate"), "checkmark.seal", localizable("Validate project")},
    {C::previews, localizable("Previews"), "rectangle.bottomthird.inset.filled",
     localizable("Show or hide previews")},
    {C::inspector, localizable("Inspector"), "sidebar.trailing",
     localizable("Show or hide inspector")},
    {C::exportProject, localizable("Export"), "square.and.arrow.up", localizable("Export")},
};

}  // namespace

EditorToolbar::EditorToolbar(EditorView& editor, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      addMenu_(new QMenu(this)),
      popover_(new QFrame(this)),
      validation_(new ValidationPopover) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->setSpacing(2);
  for (const Item& item : items) {
    // Group A at the leading edge, then a flexible gap, group B, a fixed gap, group C.
    if (item.control == C::colors) layout->addStretch();
    if (item.control == C::previews) layout->addSpacing(24);
    auto* button = new ToolbarIconLabel(item.title, item.symbol, this);
    button->setToolTip(uiText(item.help));
    controls_[item.control] = button;
    layout->addWidget(button);
    if (item.control == C::add) {
      // Add has no clicked connection: InstantPopup opens the menu as soon as the button is
      // pressed, and the menu entries do the work. That is why trigger has nothing to do for this
      // control.
      button->setMenu(addMenu_);
      button->setPopupMode(QToolButton::InstantPopup);
    } else {
      connect(button, &QToolButton::clicked, this,
              [this, control = item.control] { trigger(control); });
    }
  }

  const QColor ink = palette().color(QPalette::WindowText);
  const std::pair<LayerKind, const char*> kinds[] = {{LayerKind::symbol, "sparkles"},
                                                     {LayerKind::shape, "square.on.circle"},
                                                     {LayerKind::text, "textformat"}};
  for (const auto& [kind, symbol] : kinds) {
    // The layer kind is copied into the lambda, since the local array it comes from is gone by the
    // time an entry is chosen.
    addMenu_->addAction(AppSymbol::icon(symbol, ink), QString::fromStdString(displayName(kind)),
                        this, [this, kind = kind] { editor_.addLayer(kind); });
  }

  // The preflight popover of the document's current project.
  popover_->setWindowFlags(Qt::Popup);
  popover_->setFrameShape(QFrame::StyledPanel);
  auto* popoverLayout = new QVBoxLayout(popover_);
  popoverLayout->setContentsMargins(0, 0, 0, 0);
  // The content was created without a parent. Adding it to this layout makes it a child of the
  // popover, which belongs to the toolbar and deletes it in turn.
  popoverLayout->addWidget(validation_);
  popover_->installEventFilter(this);

  connect(&editor_, &EditorView::changed, this, &EditorToolbar::refresh);
  // The signal reports later changes only, so the first states have to be fetched here.
  refresh();
}

// Asks the editor for its actions at each click instead of keeping a set from an earlier state.
// The buttons are not updated here; that happens when the editor signals a change.
void EditorToolbar::trigger(Control control) {
  EditorCommandActions actions = editor_.commandActions();
  switch (control) {
    case C::sidebar:
      return actions.toggleSidebar();
    case C::import:
      return actions.importArtwork();
    case C::colors:
      return actions.showColorLibrary();
    case C::grid:
      return actions.toggleGrid();
    case C::safeArea:
      return actions.toggleSafeArea();
    case C::editGradient:
      return actions.toggleGradientEditing();
    case C::validate:
      return actions.validate();
    case C::previews:
      return actions.togglePreviews();
    case C::inspector:
      return actions.toggleInspector();
    case C::exportProject:
      return actions.exportProject();
    case C::add:
      return;
  }
}

void EditorToolbar::refresh() {
  const EditorCommandActions actions = editor_.commandActions();
  const EditorState& state = editor_.state();
  control(C::sidebar)->setActive(state.showSidebar);
  control(C::grid)->setActive(actions.isGridVisible);
  control(C::safeArea)->setActive(actions.isSafeAreaVisible);
  control(C::editGradient)->setActive(actions.isGradientEditing);
  control(C::editGradient)->setEnabled(actions.canEditGradient);
  control(C::validate)->setActive(state.showingValidation);
  control(C::previews)->setActive(state.showPreviews);
  control(C::inspector)->setActive(state.showInspector);

  // The project is handed over on each refresh while the flag is set, so an open popover follows
  // edits. It also comes before the size is measured below, so that the content is current by
  // then.
  if (state.showingValidation) validation_->setProject(editor_.document());
  if (state.showingValidation && !popover_->isVisible()) {
    QWidget* anchor = control(C::validate);
    // The size must be settled before the move, because the position uses the width. With a button
    // 40 wide and a popover 300 wide, x is 20 - 150 = -130 from the button's left edge, which
    // centres the popover 4 pixels below the button.
    popover_->adjustSize();
    popover_->move(anchor->mapToGlobal(
        QPoint(anchor->width() / 2 - popover_->width() / 2, anchor->height() + 4)));
    popover_->show();
  } else if (!state.showingValidation && popover_->isVisible()) {
    // The filter sees this hide too, but the flag is already clear, so it does not toggle it back
    // on.
    popover_->hide();
  }
}

bool EditorToolbar::eventFilter(QObject* watched, QEvent* event) {
  if (watched != popover_) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    // A press outside closes the popover. On the Validate button that press
    // must not reach the button too, or it would open the popover again.
    auto* press = static_cast<QMouseEvent*>(event);
    QWidget* validate = control(C::validate);
    const QPoint onButton = validate->mapFromGlobal(press->globalPosition().toPoint());
    // Set anew on each press, so a press elsewhere clears the attribute again and is replayed to
    // whatever lies under it.
    popover_->setAttribute(Qt::WA_NoMouseReplay, validate->rect().contains(onButton));
  } else if (event->type() == QEvent::Hide && editor_.state().showingValidation) {
    // Reached when the popover closed by itself. The flag is known to be set here, so toggling
    // clears it.
    editor_.toggleStateFlag(&EditorState::showingValidation);
  }
  // The popover still has to handle these events itself, including the press that closes it.
  return false;
}

}  // namespace pictova
