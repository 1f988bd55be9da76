#include "gradients/GradientPreviewView.h"

#include <QPainter>
#include <QPainterPath>

#include "canvas/TransparencyCheckerboard.h"
#include "gradients/GradientPreview.h"

namespace pictova {

GradientPreviewView::GradientPreviewView(double cornerRadius, double outlineOpacity,
                                         QWidget* parent)
    : QWidget(parent), cornerRadius_(cornerRadius), outlineOpacity_(outlineOpacity) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void GradientPreviewView::setGradient(const IconGradient& gradient) {
  if (gradient == gradient_) return;
  gradient_ = gradient;
  update();
}

void GradientPreviewView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintGradientTile(painter, gradient_, QRectF(rect()), cornerRadius_, outlineOpacity_);
}

void paintGradientTile(QPainter& painter, const IconGradient& gradient, const QRectF& area,
                       double cornerRadius, double outlineOpacity, double checkerSquare) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(area, cornerRadius, cornerRadius);
  painter.setClipPath(shape);
  painter.translate(area.topLeft());
  if (checkerSquare > 0) TransparencyCheckerboard{checkerSquare}.paint(painter, area.size());
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
  painter.drawImage(QPointF(0, 0), GradientPreview::image(gradient, area.size().toSize(), ratio));
  painter.restore();
  if (outlineOpacity > 0) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor outline(Qt::white);
    outline.setAlphaF(outlineOpacity);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.restore();
  }
}

}  // namespace pictova
