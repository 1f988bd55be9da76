#pragma once

#include <QWidget>
#include <string>

#include "inspector/NumberFieldState.h"
#include "ui/Binding.h"

class QLineEdit;
class QToolButton;

namespace pictova {

// The inspector's numeric entry: a titled row with a text field that writes as
// the user types, a small stepper inside its trailing end and a unit suffix.
// Units and clamps belong to the binding; the field itself writes no number
// beyond the limit every layer number keeps.
class NumberField : public QWidget {
  Q_OBJECT

 public:
  // `title` is an English text, shown localized; `suffix` is shown verbatim.
  NumberField(const std::string& title, Binding<double> value, const QString& suffix, double step,
              QWidget* parent = nullptr);

  // Shows the bound value again after a change elsewhere (left alone while the
  // user types in the field).
  void refresh();

  QLineEdit* lineEdit() const { return lineEdit_; }
  QWidget* stepper() const { return stepper_; }
  QToolButton* incrementButton() const { return increment_; }
  QToolButton* decrementButton() const { return decrement_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showDraft();

  NumberFieldState state_;
  QLineEdit* lineEdit_;
  QWidget* stepper_;
  QToolButton* increment_;
  QToolButton* decrement_;
};

}  // namespace pictova
