#include "gradients/GradientDesignerWindowController.h"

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
  window->present();
}

void GradientDesignerWindowController::setProjectColors(std::vector<ProjectColorSwatch> colors) {
  if (window_) window_->colorEnvironment()->setColors(std::move(colors));
}

void GradientDesignerWindowController::tearDown() {
  if (!window_) return;
  GradientDesignerWindow* window = window_;
  window_ = nullptr;
  if (auto* sheet = qobject_cast<GradientDesignerSheet*>(window->content())) sheet->closeSession();
  window->undoStack()->clear();
  window->hide();
  window->deleteLater();
}

}  // namespace pictova
