#pragma once

#include <QWidget>
#include <memory>

#include "ui/OneShotTimer.h"

class QLabel;

namespace pictova {

// The confirmation of a finished export: a green capsule at the top centre
// of its parent, gone three seconds after it appeared. A new text while it
// shows replaces the text and keeps the three seconds running.
class ExportToast : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds duration{3000};

  ExportToast(OneShotTimerFactory timers, QWidget* parent);

  void present(const QString& text);
  QString text() const;

 signals:
  // The toast went away by itself.
  void dismissed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void place();

  std::unique_ptr<OneShotTimer> timer_;
  QLabel* icon_;
  QLabel* label_;
};

}  // namespace pictova
