/*
 * Shows a symbol tile beside two stacked, elided text lines. The constructor fixes fonts and
 * layout, then passes its texts and icon through setContent, the same path later updates take.
 * Texts are localized and set at each call, while the symbol is drawn again only when needed.
 */
#include "inspector/InspectorHeader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"
#include "ui/ElidedLabel.h"

namespace pictova {

namespace {

constexpr int symbolSide = 16;

}  // namespace

InspectorHeader::InspectorHeader(const std::string& title, const std::string& subtitle,
                                 const std::string& icon, QWidget* parent)
    : QWidget(parent), tile_(new QLabel), title_(new ElidedLabel), subtitle_(new ElidedLabel) {
  tile_->setFixedSize(tileSide, tileSide);
  tile_->setAlignment(Qt::AlignCenter);
  // The faint tile of the quaternary fill behind the symbol.
  tile_->setStyleSheet(QStringLiteral("background: rgba(128, 128, 128, 46); border-radius: 7px;"));

  // A long layer name is elided, never widening the column.
  QFont headline = title_->font();
  headline.setWeight(QFont::DemiBold);
  title_->setFont(headline);
  QFont caption = subtitle_->font();
  caption.setPointSizeF(caption.pointSizeF() * 0.85);
  subtitle_->setFont(caption);
  subtitle_->setEnabled(false);  // the dimmed secondary style

  // The tile and labels are created without a parent; they become children of this widget once
  // their layouts are attached to it.
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(2);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(tile_, 0, Qt::AlignVCenter);
  // The stretch of 1 gives the texts all the width the fixed tile leaves.
  layout->addLayout(texts, 1);
  setContent(title, subtitle, icon);
}

void InspectorHeader::setContent(const std::string& title, const std::string& subtitle,
                                 const std::string& icon) {
  title_->setFullText(QString::fromStdString(localizedText(title)));
  subtitle_->setFullText(QString::fromStdString(localizedText(subtitle)));
  // The null check makes the first call draw even if the icon equals the initial empty icon_;
  // afterwards an unchanged icon keeps its pixmap.
  if (icon != icon_ || tile_->pixmap().isNull()) {
    icon_ = icon;
    const qreal ratio = devicePixelRatioF();
    // Drawn in device pixels and then tagged with the ratio: at a ratio of 2 the image is 32
    // pixels wide but still shows 16 wide, and sharp.
    QImage image = AppSymbol::image(icon, static_cast<int>(symbolSide * ratio),
                                    palette().color(QPalette::WindowText));
    image.setDevicePixelRatio(ratio);
    tile_->setPixmap(QPixmap::fromImage(image));
  }
}

QString InspectorHeader::title() const { return title_->fullText(); }
QString InspectorHeader::subtitle() const { return subtitle_->fullText(); }

}  // namespace pictova
