/*
 * Builds the row and passes input to state_, which holds the draft text and knows whether the
 * field is being visited. Typing goes to the state as it happens; Return, the arrows, Escape and a
 * real loss of focus change the state first and then call showDraft() to copy the draft into the
 * line edit. Focus changes and Escape are caught by an event filter on the line edit.
 */
#include "inspector/NumberField.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "inspector/InspectorControlRow.h"
#include "model/LocalizedText.h"
#include "ui/NumberText.h"

namespace pictova {
namespace {

constexpr int stepperButtonWidth = 14;
constexpr int stepperTrailingPadding = 3;
constexpr int suffixWidth = 22;

// The field's context menu or another window taking the keyboard for a while
// is no visit of the field: the typing goes on when focus comes back.
bool isPassingFocusChange(QEvent* event) {
  // The cast is valid only for focus events, so the caller has to check the event type first.
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

QToolButton* stepperButton(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setAutoRaise(true);
  // A button that took focus on a click would send the line edit a FocusOut and end the visit of
  // the field.
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(stepperButtonWidth, 9);
  return button;
}

}  // namespace

NumberField::NumberField(const std::string& title, Binding<double> value, const QString& suffix,
                         double step, QWidget* parent)
    : QWidget(parent), state_(std::move(value), step) {
  const std::string localizedTitle = localizedText(title);

  lineEdit_ = new QLineEdit;
  lineEdit_->setPlaceholderText(QString::fromStdString(localizedTitle));
  lineEdit_->setAccessibleName(QString::fromStdString(localizedTitle));
  lineEdit_->setToolTip(QString::fromStdString(localizedTitle));
  // Keeps 14 + 3 = 17 pixels free at the right so that the text doesn't run under the arrows.
  lineEdit_->setTextMargins(0, 0, stepperButtonWidth + stepperTrailingPadding, 0);
  lineEdit_->installEventFilter(this);

  stepper_ = new QWidget;
  stepper_->setToolTip(QString::fromStdString(
      localizedFormat("Increase or decrease %@ by %@", {localizedTitle, formatNumberText(step)})));
  stepper_->setAccessibleName(
      QString::fromStdString(localizedFormat("Adjust %@", {localizedTitle})));
  increment_ = stepperButton(Qt::UpArrow, stepper_);
  decrement_ = stepperButton(Qt::DownArrow, stepper_);
  auto* arrows = new QVBoxLayout(stepper_);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  arrows->addWidget(increment_);
  arrows->addWidget(decrement_);

  auto* suffixLabel = new QLabel(suffix);
  // Plain text keeps a suffix that looks like markup from being rendered as rich text.
  suffixLabel->setTextFormat(Qt::PlainText);
  suffixLabel->setFixedWidth(suffixWidth);
  suffixLabel->setAlignment(Qt::AlignCenter);
  QFont caption = suffixLabel->font();
  caption.setPointSizeF(caption.pointSizeF() * 0.85);
  suffixLabel->setFont(caption);
  suffixLabel->setEnabled(false);  // the dimmed tertiary style

  // The stepper lies over the field's trailing end as its sibling: a click on
  // it steps without moving the keyboard focus into the field.
  auto* fieldWithStepper = new QGridLayout;
  fieldWithStepper->setContentsMargins(0, 0, 0, 0);
  fieldWithStepper->addWidget(lineEdit_, 0, 0);
  fieldWithStepper->addWidget(stepper_, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
  stepper_->setContentsMargins(0, 0, stepperTrailingPadding, 0);

  auto* content = new QWidget;
  auto* contentLayout = new QHBoxLayout(content);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  contentLayout->setSpacing(8);
  contentLayout->addLayout(fieldWithStepper, 1);
  contentLayout->addWidget(suffixLabel);
  // raise() orders siblings only, so it comes after addLayout() has made both widgets children of
  // content.
  stepper_->raise();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new InspectorControlRow(title, content));

  // textEdited fires for the user's changes but not for setText(), so showDraft() can't feed the
  // draft back as typing.
  connect(lineEdit_, &QLineEdit::textEdited, this,
          [this](const QString& text) { state_.textEdited(text.toStdString()); });
  // Return doesn't take the focus away, so no FocusOut follows to show the committed draft; it is
  // shown here.
  connect(lineEdit_, &QLineEdit::returnPressed, this, [this] {
    state_.commit();
    showDraft();
  });
  connect(increment_, &QToolButton::clicked, this, [this] {
    state_.stepBy(1);
    showDraft();
  });
  connect(decrement_, &QToolButton::clicked, this, [this] {
    state_.stepBy(-1);
    showDraft();
  });
  showDraft();
}

void NumberField::refresh() {
  state_.refresh();
  showDraft();
}

bool NumberField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit_) {
    switch (event->type()) {
      case QEvent::FocusIn:
        // Focus coming back after a passing loss keeps the value at focus.
        if (!state_.isFocused()) state_.focusGained();
        break;
      case QEvent::FocusOut:
        if (isPassingFocusChange(event)) break;
        state_.focusLost();
        showDraft();
        break;
      case QEvent::KeyPress:
        // Escape is handled only during a visit; otherwise it goes on to the line edit as usual.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && state_.isFocused()) {
          state_.escape();
          showDraft();
          // clearFocus() sends a FocusOut through this same filter, so the state sees focusLost()
          // after escape(), not before it.
          lineEdit_->clearFocus();
          // Consuming the key keeps it from also reaching a parent, such as a dialog that closes
          // on Escape.
          return true;
        }
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Equal text is left alone, which keeps the cursor and selection where the user has them.
void NumberField::showDraft() {
  const QString draft = QString::fromStdString(state_.draft());
  // setText keeps the cursor at the end and never counts as typing.
  if (lineEdit_->text() != draft) lineEdit_->setText(draft);
}

}  // namespace pictova
