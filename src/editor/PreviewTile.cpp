#include "editor/PreviewTile.h"

#include <QMouseEvent>
#include <QPainter>

#include "canvas/PlatformIconShape.h"
#include "layers/SidebarPalette.h"

namespace pictova {

namespace {

constexpr double bottomInset = 8;
constexpr double imageSpacing = 5;
constexpr double captionSpacing = 1;

QFont captionFont(const QFont& base, QFont::Weight weight) {
  QFont font = base;
  font.setPointSizeF(base.pointSizeF() * 0.8);
  font.setWeight(weight);
  return font;
}

// Whether both tiles paint alike around their images: an edit brings every
// tile again long before its new image, and a tile that looks as it did is
// not repainted; one whose image alone changes repaints only the image.
bool paintAlikeAround(const PreviewStripModel::Tile& a, const PreviewStripModel::Tile& b) {
  return a.caption == b.caption && a.detail == b.detail && a.imageSide == b.imageSide &&
         a.width == b.width && a.isSelected == b.isSelected && a.smoothScaling == b.smoothScaling &&
         a.placeholderRadius == b.placeholderRadius;
}

// Every pixel the tile's border touches, its rounded corners too, lies
// within this many points of the tile's edges.
constexpr int borderReach = 6;

}  // namespace

PreviewTile::PreviewTile(std::function<void(std::int64_t)> clicked, QWidget* parent)
    : QWidget(parent), clicked_(std::move(clicked)) {
  setAttribute(Qt::WA_Hover);
}

void PreviewTile::setTile(const PreviewStripModel::Tile& tile,
                          std::optional<PreviewPlatform> mask) {
  const bool resized = tile.width != tile_.width;
  const bool alikeAround = paintAlikeAround(tile, tile_) && mask == mask_;
  // Images count as alike only when they share their pixels.
  const bool sameImage = tile.image.cacheKey() == tile_.image.cacheKey();
  tile_ = tile;
  mask_ = mask;
  if (resized) setFixedSize(int(tile.width), int(PreviewStripModel::tileHeight));
  // Every edit brings the tiles again: each text is set, and announced,
  // only when it changed.
  const QString name = QString::fromStdString("Preview " + std::to_string(tile.pixels) + " px");
  if (name != objectName()) setObjectName(name);
  const QString tip = QString::fromStdString(tile.toolTip);
  if (tip != toolTip()) setToolTip(tip);
  const QString label =
      QString::fromStdString(tile.image.isNull() ? tile.caption : tile.imageLabel);
  if (label != accessibleName()) setAccessibleName(label);
  if (!alikeAround)
    update();
  else if (!sameImage)
    update(imageRect().toAlignedRect().adjusted(-1, -1, 1, 1));
}

QRectF PreviewTile::imageRect() const {
  const double side = tile_.imageSide;
  const double bottom = height() - bottomInset - captionsHeight() - imageSpacing;
  return {(width() - side) / 2, bottom - side, side, side};
}

double PreviewTile::captionsHeight() const {
  // Measured once for each font the tile is given.
  if (!measuredFor_ || *measuredFor_ != font()) {
    const QFontMetricsF caption(captionFont(font(), QFont::DemiBold));
    const QFontMetricsF detail(captionFont(font(), QFont::Normal));
    captionsHeight_ = caption.height() + captionSpacing + detail.height();
    measuredFor_ = font();
  }
  return captionsHeight_;
}

void PreviewTile::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A new image repaints only itself: the captions and the border are drawn
  // where a repaint reaches them.
  const QRegion& region = event->region();
  const QRectF image = imageRect();
  if (region.intersects(image.toAlignedRect())) paintImage(painter, image);
  const QRectF captions(0, image.bottom() + imageSpacing, width(), height());
  if (region.intersects(captions.toAlignedRect())) paintCaptions(painter, captions.top());
  if (!region.subtracted(rect().adjusted(borderReach, borderReach, -borderReach, -borderReach))
           .isEmpty())
    paintBorder(painter);
}

void PreviewTile::paintImage(QPainter& painter, const QRectF& image) const {
  if (tile_.image.isNull()) {
    painter.fillPath(continuousRoundedRect(image, tile_.placeholderRadius),
                     SidebarPalette::shared().tileFill);
    return;
  }
  QPainterPath clip;
  if (mask_)
    clip = platformMaskShape(*mask_, image);
  else
    clip.addRect(image);
  painter.save();
  painter.setClipPath(clip);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, tile_.smoothScaling);
  painter.drawImage(image, tile_.image);
  painter.restore();
}

void PreviewTile::paintCaptions(QPainter& painter, double top) const {
  // The captions line up across tiles: they hang from the bottom edge.
  const SidebarPalette& palette = SidebarPalette::shared();
  const QFont captionBold = captionFont(font(), QFont::DemiBold);
  const QFont detailFont = captionFont(font(), QFont::Normal);
  const double captionHeight = QFontMetricsF(captionBold).height();
  QRectF line(4, top, width() - 8, captionHeight);
  painter.setFont(captionBold);
  painter.setPen(palette.primaryText);
  painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(tile_.caption));
  line.translate(0, captionHeight + captionSpacing);
  line.setHeight(QFontMetricsF(detailFont).height());
  painter.setFont(detailFont);
  painter.setPen(palette.tertiaryText);
  const QString detail =
      QFontMetricsF(detailFont)
          .elidedText(QString::fromStdString(tile_.detail), Qt::ElideRight, line.width());
  painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, detail);
}

void PreviewTile::paintBorder(QPainter& painter) const {
  const SidebarPalette& palette = SidebarPalette::shared();
  const double border = tile_.isSelected ? 1.25 : 0.5;
  painter.setPen(QPen(tile_.isSelected ? palette.secondaryText : palette.separator, border));
  painter.setBrush(Qt::NoBrush);
  const QRectF frame = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  painter.drawPath(continuousRoundedRect(frame, 8));
}

void PreviewTile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    clicked_(tile_.pixels);
  QWidget::mouseReleaseEvent(event);
}

}  // namespace pictova
