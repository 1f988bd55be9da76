#pragma once

#include <QObject>
#include <functional>

class QAbstractButton;
class QMessageBox;
class QWidget;

namespace pictova {

// The window-modal alert that offers a snapshot left by a window that did
// not close normally: Recover, Discard Recovery or Not Now. Any other way of
// dismissing it counts as Not Now.
class RecoveryPrompt : public QObject {
  Q_OBJECT

 public:
  enum class Answer { recover, discard, notNow };

  RecoveryPrompt(QWidget* window, std::function<void(Answer)> answered);
  ~RecoveryPrompt() override;

  void open();
  bool isOpen() const;
  QMessageBox* box() const { return box_; }
  QAbstractButton* button(Answer answer) const;

 private:
  QMessageBox* box_;
  QAbstractButton* recover_;
  QAbstractButton* discard_;
  QAbstractButton* notNow_;
};

}  // namespace pictova
