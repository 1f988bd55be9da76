/*
 * Draws an icon button by hand instead of leaving it to the widget style. The constructor fixes
 * the size and the texts, setActive records a state and requests a repaint, and paintEvent
 * combines that state with hover and enabled to choose the colours.
 */
#include "ui/ToolbarIconLabel.h"

#include <QPainter>

#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"

namespace pictova {

ToolbarIconLabel::ToolbarIconLabel(const char* title, std::string systemName, QWidget* parent)
    : QToolButton(parent), systemName_(std::move(systemName)) {
  const QString text = QString::fromStdString(localizedText(title));
  setText(text);
  setAccessibleName(text);
  setFixedSize(side, side);
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void ToolbarIconLabel::setActive(bool active) {
  // Setting the same state again returns here, so it costs no repaint.
  if (active_ == active) return;
  active_ = active;
  update();
}

int ToolbarIconLabel::verticalOffset(const std::string& systemName) {
  if (systemName == "square.and.arrow.up") return -2;
  if (systemName == "square.and.arrow.down") return -1;
  return 0;
}

void ToolbarIconLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (underMouse() && isEnabled()) {
    QColor hover = palette().color(QPalette::WindowText);
    hover.setAlphaF(0.08);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hover);
    painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 6, 6);
  }
  QColor color =
      active_ ? palette().color(QPalette::Highlight) : palette().color(QPalette::WindowText);
  const QIcon icon = AppSymbol::icon(systemName_, color);
  // (32 - 24) / 2 leaves 4 pixels around the frame. Y grows downwards, so the offset -2 of
  // "square.and.arrow.up" puts its top at 2, still inside the button.
  const QRect frame((side - iconSide) / 2, (side - iconSide) / 2 + verticalOffset(systemName_),
                    iconSide, iconSide);
  icon.paint(&painter, frame, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

}  // namespace pictova
