/*
 * Opens the designer window for an owner widget and holds at most one at a time. Apply, Cancel,
 * the close button and the owner's pending deletion all close the window, whose closed signal runs
 * tearDown(), where the session ends and the window is scheduled for deletion. The destructor
 * skips that path. Gradient writes pass through a guard tied to lifetime_ and are announced with
 * gradientWritten.
 */
#include "gradients/GradientDesignerWindowController.h"

#include <QEvent>
#include <QWidget>

#include "gradients/GradientDesignerSheet.h"
#include "gradients/GradientDesignerWindow.h"
#include "gradients/GradientFileDialogs.h"
#include "gradients/GuardedBinding.h"

namespace pictova {

GradientDesignerWindowController::GradientDesignerWindowController(QWidget* owner)
    : QObject(owner), owner_(owner), fileChooser_(gradientFileDialogs()) {}

GradientDesignerWindowController::~GradientDesignerWindowController() {
  // The owner is going: the window goes without its close handling, which
  // would write the original gradient back through bindings that may be stale.
  lifetime_.reset();
  delete window_.data();
}

void GradientDesignerWindowController::show(Binding<IconGradient> gradient,
                                            Binding<std::vector<IconGradient>> globalGradients,
                                            bool supportsOpacity,
                                            std::vector<ProjectColorSwatch> projectColors,
                                            ProjectColorActions projectColorActions) {
  // An open session goes on with the bindings it started with; the ones passed in now are ignored
  // and just the project colours are renewed.
  if (window_) {
    window_->colorEnvironment()->setColors(std::move(projectColors));
    window_->colorEnvironment()->setActions(std::move(projectColorActions));
    window_->present();
    return;
  }
  auto* window = new GradientDesignerWindow(owner_ ? owner_->window() : nullptr);
  window->colorEnvironment()->setColors(std::move(projectColors));
  window->colorEnvironment()->setActions(std::move(projectColorActions));
  Binding<IconGradient> guardedGradient = guardedBinding(std::move(gradient), lifetime_);
  // Copied out before set is replaced, or the wrapper would call itself. The write can set off
  // outside code, so alive is checked before emit touches this.
  const auto innerSet = guardedGradient.set;
  guardedGradient.set = [this, innerSet,
                         alive = std::weak_ptr<int>(lifetime_)](const IconGradient& value) {
    innerSet(value);
    if (!alive.expired()) emit gradientWritten();
  };
  auto* sheet = new GradientDesignerSheet(std::move(guardedGradient),
                                          guardedBinding(std::move(globalGradients), lifetime_),
                                          supportsOpacity, window->undoStack(), fileChooser_);
  window->setContent(sheet);
  connect(sheet, &GradientDesignerSheet::closeRequested, window, &QWidget::close);
  connect(window, &GradientDesignerWindow::closed, this,
          &GradientDesignerWindowController::tearDown);
  window_ = window;
  watchOwnerRemoval();
  window->present();
}

void GradientDesignerWindowController::watchOwnerRemoval() {
  // Deleting an ancestor destroys the owner without sending it a DeferredDelete of its own, so the
  // whole parent chain is watched.
  for (QObject* holder = owner_; holder; holder = holder->parent()) {
    holder->installEventFilter(this);
    watched_.emplace_back(holder);
  }
}

bool GradientDesignerWindowController::eventFilter(QObject*, QEvent* event) {
  // The control, or a row or page holding it, is about to be deleted: the
  // designer closes the way its close button does, restoring the original
  // gradient while everything it writes through is still whole.
  if (event->type() == QEvent::DeferredDelete && window_) window_->close();
  // The event is not consumed, so the deletion goes ahead.
  return false;
}

void GradientDesignerWindowController::setProjectColors(std::vector<ProjectColorSwatch> colors) {
  if (window_) window_->colorEnvironment()->setColors(std::move(colors));
}

void GradientDesignerWindowController::tearDown() {
  if (!window_) return;
  GradientDesignerWindow* window = window_;
  // Cleared first, so a second call while the original is being written back returns at the top.
  window_ = nullptr;
  for (const QPointer<QObject>& holder : watched_)
    if (holder) holder->removeEventFilter(this);
  watched_.clear();
  if (auto* sheet = qobject_cast<GradientDesignerSheet*>(window->content())) sheet->closeSession();
  window->undoStack()->clear();
  window->hide();
  // This runs inside the window's own closeEvent, so an immediate delete would destroy the window
  // while its method is still running.
  window->deleteLater();
}

}  // namespace pictova
