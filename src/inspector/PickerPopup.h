#pragma once

#include <QFrame>
#include <QSize>
#include <cstddef>

class QLabel;
class QLineEdit;
class QToolButton;

namespace pictova {

// The popup of the inspector's pickers: a search bar (magnifying glass, the
// search field and, when asked for, a clear button), a divider, the picker's
// own content, a divider and a count line. It opens beside its trigger, on
// whichever side the screen has room for it.
class PickerPopup : public QFrame {
  Q_OBJECT

 public:
  PickerPopup(QWidget* owner, QSize size, const QString& placeholder, bool clearButton);

  // Adds a view to the content between the two dividers.
  void addContent(QWidget* content);
  // Shows the popup beside the trigger, the search field focused.
  void presentBeside(QWidget* trigger);

  QLineEdit* searchField() const { return search_; }
  QToolButton* clearButton() const { return clear_; }
  QLabel* countLine() const { return count_; }

  // `count` with the locale's digit grouping.
  static QString groupedCount(std::size_t count);

 private:
  QLineEdit* search_;
  QToolButton* clear_ = nullptr;
  QLabel* count_;
  int contentIndex_;
};

}  // namespace pictova
