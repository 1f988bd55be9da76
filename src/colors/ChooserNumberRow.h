#pragma once

#include <QLineEdit>
#include <optional>
#include <string>

#include "ui/Binding.h"

class QGridLayout;

namespace pictova {

// One row of a chooser grid: a one-letter caption, a whole-number field and a
// unit. The field writes the number it reads when the user presses Return or
// leaves it; text that is no finite number puts the value back.
class ChooserNumberRow : public QLineEdit {
  Q_OBJECT

 public:
  // Adds the three cells to `grid` at `row`. `title` is an English text, shown
  // localized; `suffix` is shown verbatim.
  ChooserNumberRow(const std::string& title, Binding<double> value, const QString& suffix,
                   QGridLayout* grid, int row);

  // Shows the bound value rounded to a whole number.
  void refresh();

  // The number a committed text names: the user's locale first, then plain
  // decimal digits; nothing for text that is no finite number.
  static std::optional<double> parse(const QString& text);

 private:
  Binding<double> value_;
};

}  // namespace pictova
