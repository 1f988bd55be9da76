/*
 * Stacks a symbol, a title and a description in a centred column; the labels hold the localized
 * text, which the getters read back.
 */
#include "app/help/HelpEmptyStateView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/help/HelpAppearance.h"
#include "ui/AppSymbol.h"
#include "ui/UIText.h"

namespace pictova {

HelpEmptyStateView::HelpEmptyStateView(std::string_view symbolName, std::string_view title,
                                       std::string_view description, QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(uiText(title))),
      description_(new QLabel(uiText(description))) {
  // Computed once from the palette inherited at construction, so the parent needs its dark palette
  // before this view is made.
  const QColor secondary = helpSecondaryTextColor(this, 0.55);
  auto* symbol = new QLabel;
  // Rendered for the pixel ratio at construction and not redrawn later.
  symbol->setPixmap(AppSymbol::pixmap(std::string(symbolName), 40, secondary, devicePixelRatioF()));
  symbol->setAlignment(Qt::AlignCenter);

  QFont titleFont = font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.35);
  titleFont.setWeight(QFont::Bold);
  title_->setFont(titleFont);
  title_->setAlignment(Qt::AlignCenter);
  title_->setWordWrap(true);

  QPalette secondaryPalette = description_->palette();
  secondaryPalette.setColor(QPalette::WindowText, secondary);
  description_->setPalette(secondaryPalette);
  description_->setAlignment(Qt::AlignCenter);
  description_->setWordWrap(true);

  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(8);
  // The equal stretches above and below keep the block vertically centred.
  layout->addStretch();
  // The labels were created without a parent; the layout hands them to this widget, which then
  // deletes them.
  layout->addWidget(symbol);
  layout->addSpacing(4);
  layout->addWidget(title_);
  layout->addWidget(description_);
  layout->addStretch();
}

QString HelpEmptyStateView::title() const { return title_->text(); }
QString HelpEmptyStateView::description() const { return description_->text(); }

}  // namespace pictova
