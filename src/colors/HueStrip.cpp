/*
 * Paints a vertical spectrum from the hues it was given and lays a bar marker over it at the
 * current hue. Pointer positions, steps and the value text are worked out in ChooserControlMath
 * from the current colour, so the strip keeps no hue of its own.
 */
#include "colors/HueStrip.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "colors/ChooserControlMath.h"
#include "colors/ChooserDrawing.h"
#include "model/LocalizedText.h"

namespace pictova {

HueStrip::HueStrip(Binding<HSBAColor> color, std::function<void()> onInteractionEnded,
                   std::vector<HSBAColor> hues, QWidget* parent)
    : ChooserControl(std::move(color), std::move(onInteractionEnded), parent),
      hues_(std::move(hues)) {
  setAccessibleName(QString::fromStdString(localizedText("Hue")));
  // The marker overhangs the strip by 4 on each side.
  setContentsMargins(4, 0, 4, 0);
}

std::string HueStrip::valueText() const { return ChooserControlMath::hueValueText(color()); }

// The vertical margins are 0, so height() is also the height of the painted strip.
std::optional<HSBAColor> HueStrip::colorAt(QPointF location) const {
  return ChooserControlMath::hueAt(color(), location.y(), height());
}

HSBAColor HueStrip::stepped(int direction) const {
  return ChooserControlMath::stepHue(color(), direction);
}

void HueStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF strip = contentsRect();
  QLinearGradient spectrum(strip.topLeft(), strip.bottomLeft());
  for (std::size_t i = 0; i < hues_.size(); ++i) {
    // The last hue lands exactly on 1; a single hue goes to 0, which avoids dividing by zero.
    const double at = hues_.size() > 1 ? double(i) / double(hues_.size() - 1) : 0;
    spectrum.setColorAt(at, qColor(hues_[i].rgba()));
  }
  painter.fillRect(strip, spectrum);
  drawControlOutline(painter, strip, 0.2);

  const double y = ChooserControlMath::hueMarkerY(color(), height());
  // Spans the full widget width, margins included, and is centred on y.
  const QRectF marker(0, y - 4, width(), 8);
  QPainterPath bar;
  bar.addRoundedRect(marker.adjusted(1, 1, -1, -1), 3, 3);
  // The wider dark stroke goes first, so the white one leaves a dark rim that shows on light hues.
  painter.setPen(QPen(QColor(0, 0, 0, 204), 3));
  painter.drawPath(bar);
  painter.setPen(QPen(Qt::white, 2));
  painter.drawPath(bar);
}

}  // namespace pictova
