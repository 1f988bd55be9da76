/*
 * Keeps a copy of a gradient and renders it afresh through GradientPreview::image() at each paint,
 * at the widget's current size and pixel ratio. setGradient() asks for a repaint only when the
 * gradient differs.
 */
#include "gradients/GradientPreviewView.h"

#include <QPainter>
#include <QPainterPath>

#include "gradients/GradientPreview.h"

namespace pictova {

GradientPreviewView::GradientPreviewView(double cornerRadius, double outlineOpacity,
                                         QWidget* parent)
    : QWidget(parent), cornerRadius_(cornerRadius), outlineOpacity_(outlineOpacity) {
  // Leaves the corners outside the rounded clip see-through.
  setAttribute(Qt::WA_TranslucentBackground);
}

void GradientPreviewView::setGradient(const IconGradient& gradient) {
  if (gradient == gradient_) return;
  gradient_ = gradient;
  update();
}

void GradientPreviewView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
  painter.setClipPath(shape);
  painter.drawImage(QPointF(0, 0), GradientPreview::image(gradient_, size(), devicePixelRatioF()));
  if (outlineOpacity_ > 0) {
    // The clip follows the same rounded edge and would trim the outline's antialiasing.
    painter.setClipping(false);
    QColor outline(Qt::white);
    outline.setAlphaF(outlineOpacity_);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel of inset puts the 1-wide pen inside the widget: at width 44 it runs from 0.5 to
    // 43.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius_,
                            cornerRadius_);
  }
}

}  // namespace pictova
