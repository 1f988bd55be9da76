#pragma once

#include <QWidget>
#include <string>

class QLabel;

namespace pictova {

// One inspector row: the localized title in a fixed 94-wide column, then the
// control filling the rest. A long title first shrinks (to 0.82 of its size),
// then is cut short, so every control of a section starts at the same x. A
// row too narrow for the control beside its title shows it under the title.
class InspectorControlRow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int titleWidth = 94;
  static constexpr int spacing = 8;
  static constexpr double smallestTitleScale = 0.82;

  // `title` is an English text, shown localized; the row takes `control`.
  InspectorControlRow(const std::string& title, QWidget* control, QWidget* parent = nullptr);

  QWidget* titleLabel() const { return titleLabel_; }
  QWidget* control() const { return control_; }

 private:
  QWidget* titleLabel_;
  QWidget* control_;
};

}  // namespace pictova
