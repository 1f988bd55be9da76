/*
 * Paints one layer tile in three steps, background, then picture or kind symbol, then a thin
 * outline, and leaves the painter's state as it found it.
 */
#include "layers/LayerThumbnailPainter.h"

#include <QPainter>
#include <QPainterPath>

#include "layers/SidebarPalette.h"
#include "ui/AppSymbol.h"
#include "ui/LayerKindSymbol.h"

namespace pictova {

void paintLayerThumbnail(QPainter& painter, const QRect& frame, const IconLayer& layer,
                         const QImage& picture) {
  const SidebarPalette& palette = SidebarPalette::shared();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath tile;
  tile.addRoundedRect(QRectF(frame), 6, 6);
  // The fade multiplies the caller's opacity instead of replacing it, so a tile drawn on a
  // translucent painter stays translucent.
  const qreal opacity = painter.opacity();
  painter.setOpacity(opacity * (layer.isVisible ? 1.0 : 0.45));
  painter.fillPath(tile, palette.tileFill);
  if (!picture.isNull()) {
    // Leaves 3 units free on each side: in a 40 by 40 frame, a 64 by 32 picture becomes 34 by 17.
    const QSizeF fitted =
        QSizeF(picture.size()).scaled(QSizeF(frame.size()) - QSizeF(6, 6), Qt::KeepAspectRatio);
    QRectF target(QPointF(), fitted);
    target.moveCenter(QRectF(frame).center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
  } else {
    AppSymbol::paint(painter, frame, layerKindSymbol(layer.kind), 21, palette.tertiaryText);
  }
  painter.setOpacity(opacity);
  painter.setPen(QPen(QColor(255, 255, 255, 20), 0.5));
  painter.drawPath(tile);
  painter.restore();
}

}  // namespace pictova
