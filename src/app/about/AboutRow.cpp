/*
 * Builds one fixed-height row and, when it has a destination, makes it behave as a link. That one
 * optional value decides on the arrow, the hand cursor, the accessible name and whether a click
 * emits activated(). The row opens nothing itself: whoever creates it connects the signal.
 */
#include "app/about/AboutRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/help/HelpAppearance.h"
#include "ui/AppSymbol.h"
#include "ui/UIText.h"

namespace pictova {

AboutRow::AboutRow(std::string_view symbol, std::string_view title, const QString& value,
                   std::optional<QUrl> destination, QWidget* parent)
    : QWidget(parent), destination_(std::move(destination)) {
  setFixedHeight(height);
  auto* icon = new QLabel(this);
  icon->setFixedWidth(28);
  icon->setAlignment(Qt::AlignCenter);
  icon->setPixmap(AppSymbol::pixmap(std::string(symbol), 17, helpAccentColor(), devicePixelRatioF()));

  auto* titleLabel = new QLabel(uiText(title), this);
  QFont titleFont = titleLabel->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 0.85);
  titleLabel->setFont(titleFont);
  QPalette secondary = titleLabel->palette();
  secondary.setColor(QPalette::WindowText, helpSecondaryTextColor(this));
  titleLabel->setPalette(secondary);
  auto* valueLabel = new QLabel(value, this);
  // A label otherwise guesses the format from its content and could render a value that looks like
  // markup.
  valueLabel->setTextFormat(Qt::PlainText);
  QFont valueFont = valueLabel->font();
  valueFont.setWeight(QFont::Medium);
  valueLabel->setFont(valueFont);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  // This stretch and the one after the labels share the spare height, keeping title and value
  // together in the vertical middle.
  texts->addStretch();
  texts->addWidget(titleLabel);
  texts->addWidget(valueLabel);
  texts->addStretch();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(12);
  row->addWidget(icon);
  row->addLayout(texts);
  // Takes up the spare width, so that an arrow added after it sits at the right edge.
  row->addStretch();
  if (destination_) {
    auto* arrow = new QLabel(this);
    arrow->setPixmap(AppSymbol::pixmap("arrow.up.right", 11, helpSecondaryTextColor(this, 0.45),
                                       devicePixelRatioF()));
    row->addWidget(arrow);
    setCursor(Qt::PointingHandCursor);
    // Title and value are separate labels; the joined name lets assistive technology announce the
    // link as one "title: value".
    setAccessibleName(uiText(title) + QStringLiteral(": ") + value);
  }
}

// Qt keeps sending mouse events to where the button went down, so a release can arrive from
// outside the row. The position check lets the user cancel a click by dragging away.
void AboutRow::mouseReleaseEvent(QMouseEvent* event) {
  // The whole row is the link's hit area.
  if (destination_ && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint()))
    emit activated(*destination_);
}

}  // namespace pictova
