/*
 * Paints the card in layers, back to front: panel, thumbnail, then the name cut to the room left.
 * Drawing and nameRect() share height(), so the text stays centred beside the thumbnail at any
 * font size.
 */
#include "layers/LayerDragCard.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "layers/LayerThumbnailPainter.h"
#include "layers/SidebarPalette.h"

namespace pictova {

int LayerDragCard::height(const QFont& font) {
  return std::max(thumbnailSide, QFontMetrics(font).height()) + 2 * verticalInset;
}

QRect LayerDragCard::nameRect(const QFont& font) {
  // The name starts at 12 + 32 + 8 = 52 and is 250 - 12 - 52 = 186 wide.
  const int left = horizontalInset + thumbnailSide + 8;
  return {left, verticalInset, width - horizontalInset - left, height(font) - 2 * verticalInset};
}

QPixmap LayerDragCard::draw(const IconLayer& layer, const QImage& thumbnail, const QFont& font,
                            qreal devicePixelRatio) {
  const SidebarPalette& palette = SidebarPalette::shared();
  const QSize size(width, height(font));
  // Allocated in device pixels, 500 across at ratio 2; once the ratio is set, painting uses
  // logical units.
  QPixmap card(size * devicePixelRatio);
  card.setDevicePixelRatio(devicePixelRatio);
  card.fill(Qt::transparent);
  QPainter painter(&card);
  painter.setRenderHint(QPainter::Antialiasing);

  // A frosted panel: the control colour nearly opaque, a light hairline.
  QPainterPath shape;
  // The half-unit inset keeps the one-unit outline, centred on this path, inside the pixmap.
  shape.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 9, 9);
  QColor fill = palette.controlBackground;
  fill.setAlphaF(0.94f);
  painter.fillPath(shape, fill);
  painter.setPen(QPen(QColor(255, 255, 255, 36), 1));
  painter.drawPath(shape);

  const QRect tile(horizontalInset, (size.height() - thumbnailSide) / 2, thumbnailSide,
                   thumbnailSide);
  paintLayerThumbnail(painter, tile, layer, thumbnail);

  const QRect name = nameRect(font);
  painter.setFont(font);
  painter.setPen(palette.primaryText);
  painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font).elidedText(QString::fromStdString(layer.name), Qt::ElideRight,
                                                 name.width()));
  return card;
}

}  // namespace pictova
