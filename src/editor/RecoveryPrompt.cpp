/*
 * Shows a warning box with three buttons and turns the way it closes into one Answer. The
 * constructor builds and wires the box, open() returns without waiting for the user, and the
 * answer arrives later through the callback. The box and this object are both children of the
 * window, which deletes them.
 */
#include "editor/RecoveryPrompt.h"

#include <QMessageBox>
#include <QPushButton>

#include "ui/UIText.h"

namespace pictova {

RecoveryPrompt::RecoveryPrompt(QWidget* window, std::function<void(Answer)> answered)
    : QObject(window), box_(new QMessageBox(window)) {
  box_->setWindowModality(Qt::WindowModal);
  box_->setIcon(QMessageBox::Warning);
  box_->setText(uiText("Recover Unsaved Project?"));
  box_->setInformativeText(
      uiText("Pictova found changes from a project that did not close normally."));
  recover_ = box_->addButton(uiText("Recover"), QMessageBox::AcceptRole);
  discard_ = box_->addButton(uiText("Discard Recovery"), QMessageBox::DestructiveRole);
  notNow_ = box_->addButton(uiText("Not Now"), QMessageBox::RejectRole);
  box_->setDefaultButton(static_cast<QPushButton*>(recover_));
  // Escape then reports Not Now as the clicked button.
  box_->setEscapeButton(notNow_);
  connect(box_, &QMessageBox::finished, this, [this, answered = std::move(answered)] {
    QAbstractButton* clicked = box_->clickedButton();
    // Compares button pointers; anything that is neither Recover nor Discard Recovery, null
    // included, leaves the snapshot undecided as notNow.
    answered(clicked == recover_   ? Answer::recover
             : clicked == discard_ ? Answer::discard
                                   : Answer::notNow);
  });
}

RecoveryPrompt::~RecoveryPrompt() = default;

void RecoveryPrompt::open() { box_->open(); }

bool RecoveryPrompt::isOpen() const { return box_->isVisible(); }

QAbstractButton* RecoveryPrompt::button(Answer answer) const {
  switch (answer) {
    case Answer::recover:
      return recover_;
    case Answer::discard:
      return discard_;
    case Answer::notNow:
      return notNow_;
  }
  return notNow_;
}

}  // namespace pictova
