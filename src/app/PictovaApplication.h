#pragma once

#include <QApplication>
#include <functional>

namespace pictova {

// The program's QApplication. An event handler whose allocation fails does
// not reach Qt's event loop (and std::terminate): the program hands over to
// its memory-exhaustion handler, which keeps every window's work, then ends.
class PictovaApplication : public QApplication {
 public:
  PictovaApplication(int& argc, char** argv);

  // Called once when an allocation failed in an event handler, before the
  // process ends.
  void whenMemoryRunsOut(std::function<void()> keepWork);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  [[noreturn]] void endAfterMemoryRanOut();

  std::function<void()> keepWork_;
  bool endingAfterMemoryRanOut_ = false;
};

}  // namespace pictova
