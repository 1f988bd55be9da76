#pragma once

#include <QWidget>
#include <memory>

#include "canvas/GradientTransformOverlay.h"

namespace pictova {

// The gradient handles on a flat surface of their own (a design surface):
// the widget's size is the surface, its pointer events drive the handles.
class GradientTransformOverlayView : public QWidget {
  Q_OBJECT

 public:
  GradientTransformOverlayView(Binding<IconGradient> gradient,
                               std::function<void()> onInteractionBegan,
                               std::function<void()> onInteractionEnded, QWidget* parent = nullptr);
  ~GradientTransformOverlayView() override;

  GradientTransformOverlay& overlay() { return *overlay_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::unique_ptr<GradientTransformOverlay> overlay_;
};

}  // namespace pictova
