#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

namespace pictova {

// The row of buttons under a library list: add, duplicate and remove on the
// left, move up and down on the right.
class LibraryListToolbar : public QWidget {
  Q_OBJECT

 public:
  // English help texts and accessible names of the buttons.
  struct Texts {
    const char* add;
    const char* duplicate;
    const char* remove;
    const char* moveUp;
    const char* moveDown;
    const char* addIdentifier;
    const char* removeIdentifier;
  };
  struct Actions {
    std::function<void()> add;
    std::function<void()> duplicate;
    std::function<void()> remove;
    std::function<void(int offset)> move;
  };

  LibraryListToolbar(const Texts& texts, Actions actions, QWidget* parent = nullptr);

  // Duplicate and remove need a selection; the moves need room.
  void setEnabledStates(bool hasSelection, bool canMoveUp, bool canMoveDown);

  QToolButton* addButton() const { return add_; }
  QToolButton* duplicateButton() const { return duplicate_; }
  QToolButton* removeButton() const { return remove_; }
  QToolButton* moveUpButton() const { return up_; }
  QToolButton* moveDownButton() const { return down_; }

 private:
  QToolButton* add_;
  QToolButton* duplicate_;
  QToolButton* remove_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace pictova
