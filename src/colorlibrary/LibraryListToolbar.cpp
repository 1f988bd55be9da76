/*
 * Builds a row of five flat icon buttons and connects each to a callback handed in by the owner.
 * Clicks go straight out through those callbacks, and nothing here reads the list. The owner
 * therefore has to report selection and room to move through setEnabledStates.
 */
#include "colorlibrary/LibraryListToolbar.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "gradients/DesignerStyle.h"
#include "ui/AppSymbol.h"
#include "ui/UIText.h"

namespace pictova {
namespace {

QToolButton* toolButton(const char* symbol, const char* help, const QColor& color,
                        std::function<void()> action, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setIcon(AppSymbol::icon(symbol, color));
  button->setIconSize(QSize(15, 15));
  button->setFixedSize(26, 24);
  // A null help leaves the button without tooltip and accessible name.
  if (help) {
    button->setToolTip(uiText(help));
    button->setAccessibleName(uiText(help));
  }
  // With the parent as context object the connection ends with the toolbar as well as with the
  // button.
  QObject::connect(button, &QToolButton::clicked, parent, std::move(action));
  return button;
}

}  // namespace

LibraryListToolbar::LibraryListToolbar(const Texts& texts, Actions actions, QWidget* parent)
    : QWidget(parent) {
  const QColor ink = palette().color(QPalette::ButtonText);
  add_ = toolButton("plus", texts.add, ink, actions.add, this);
  add_->setObjectName(QString::fromUtf8(texts.addIdentifier));
  duplicate_ = toolButton("plus.square.on.square", texts.duplicate, ink, actions.duplicate, this);
  remove_ = toolButton("minus", texts.remove, QColor(255, 105, 97), actions.remove, this);
  remove_->setObjectName(QString::fromUtf8(texts.removeIdentifier));
  // One callback serves both directions: offset -1 moves up, 1 moves down. Each lambda keeps its
  // own copy, since `actions` ends with the constructor.
  up_ = toolButton(
      "arrow.up", texts.moveUp, ink, [move = actions.move] { move(-1); }, this);
  down_ = toolButton(
      "arrow.down", texts.moveDown, ink, [move = actions.move] { move(1); }, this);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 10, 10, 10);
  row->setSpacing(8);
  row->addWidget(add_);
  row->addWidget(duplicate_);
  row->addWidget(remove_);
  row->addStretch();
  row->addWidget(up_);
  row->addWidget(down_);
}

// Add is left out because it needs no selection. Until the first call all five buttons are
// enabled, which is Qt's default.
void LibraryListToolbar::setEnabledStates(bool hasSelection, bool canMoveUp, bool canMoveDown) {
  duplicate_->setEnabled(hasSelection);
  remove_->setEnabled(hasSelection);
  up_->setEnabled(canMoveUp);
  down_->setEnabled(canMoveDown);
}

}  // namespace pictova
