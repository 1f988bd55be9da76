#include "app/PictovaApplication.h"

#include <cstdlib>
#include <new>

namespace pictova {

PictovaApplication::PictovaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void PictovaApplication::whenMemoryRunsOut(std::function<void()> keepWork) {
  keepWork_ = std::move(keepWork);
}

bool PictovaApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    endAfterMemoryRanOut();
  }
}

void PictovaApplication::endAfterMemoryRanOut() {
  // The program ends rather than abandoning the failed action and going on:
  // the exception left the handler it came from, and the Qt code between it
  // and here, half way through, so a window may hold a half-made change that
  // its next snapshot would write over the good one. The snapshots written
  // now are the safest copy of every window's work; the next start offers
  // them. The process ends at once, since closing the windows would discard
  // their snapshots and their destructors would run over that broken state.
  if (!endingAfterMemoryRanOut_) {
    endingAfterMemoryRanOut_ = true;  // a failure while keeping the work ends at once
    try {
      if (keepWork_) keepWork_();
    } catch (...) {
    }
  }
  std::_Exit(EXIT_FAILURE);
}

}  // namespace pictova
