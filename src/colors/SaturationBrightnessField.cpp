/*
 * Paints the saturation-brightness plane of the current hue as three layers, then the round marker
 * and an outline. Pointer positions, steps and the value text are left to ChooserControlMath,
 * which gets the current colour and, for positions, the widget's size.
 */
#include "colors/SaturationBrightnessField.h"

#include <QLinearGradient>
#include <QPainter>

#include "colors/ChooserControlMath.h"
#include "colors/ChooserDrawing.h"
#include "model/LocalizedText.h"

namespace pictova {

SaturationBrightnessField::SaturationBrightnessField(Binding<HSBAColor> color,
                                                     std::function<void()> onInteractionEnded,
                                                     QWidget* parent)
    : ChooserControl(std::move(color), std::move(onInteractionEnded), parent) {
  setAccessibleName(QString::fromStdString(localizedText("Saturation and brightness")));
}

std::string SaturationBrightnessField::valueText() const {
  return ChooserControlMath::saturationBrightnessValueText(color());
}

std::optional<HSBAColor> SaturationBrightnessField::colorAt(QPointF location) const {
  return ChooserControlMath::saturationBrightnessAt(color(), location, size());
}

HSBAColor SaturationBrightnessField::stepped(int direction) const {
  return ChooserControlMath::stepSaturation(color(), direction);
}

void SaturationBrightnessField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = rect();
  // Uses the hue alone at full strength, so the plane stays coloured even while the chosen colour
  // is a grey.
  painter.fillRect(area, qColor(rgbFromHSB(color().hue, 1, 1)));
  QLinearGradient whites(area.topLeft(), area.topRight());
  whites.setColorAt(0, Qt::white);
  whites.setColorAt(1, QColor(255, 255, 255, 0));
  // White fades out to the right and black fades in downwards, which reproduces HSB. For red, the
  // centre goes from (1, 0, 0) to (1, 0.5, 0.5) and then (0.5, 0.25, 0.25), the same as
  // rgbFromHSB(0, 0.5, 0.5).
  painter.fillRect(area, whites);
  QLinearGradient blacks(area.topLeft(), area.bottomLeft());
  blacks.setColorAt(0, Qt::transparent);
  blacks.setColorAt(1, Qt::black);
  painter.fillRect(area, blacks);

  const QPointF marker = ChooserControlMath::saturationBrightnessMarker(color(), size());
  painter.setBrush(Qt::NoBrush);
  // The wider dark ring under the white one keeps the marker visible on light colours.
  painter.setPen(QPen(QColor(0, 0, 0, 191), 4));
  painter.drawEllipse(marker, 8, 8);
  painter.setPen(QPen(Qt::white, 2));
  painter.drawEllipse(marker, 8, 8);
  drawControlOutline(painter, area, 0.2);
}

}  // namespace pictova
