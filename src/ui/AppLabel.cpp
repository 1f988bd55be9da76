/*
 * Lays out a symbol and a title side by side. The constructors delegate to the one taking a
 * colour, with an invalid QColor standing for no colour. Colour changes go through setSymbol,
 * which recolours the title and then has drawSymbol render the stored symbol name.
 */
#include "ui/AppLabel.h"

#include <QHBoxLayout>
#include <QLabel>

#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"

namespace pictova {

AppLabel::AppLabel(const char* title, const std::string& systemName, QWidget* parent)
    : AppLabel(QString::fromStdString(localizedText(title)), systemName, parent) {}

AppLabel::AppLabel(const QString& title, const std::string& systemName, QWidget* parent)
    : AppLabel(title, systemName, QColor(), parent) {}

AppLabel::AppLabel(const QString& title, const std::string& systemName, const QColor& color,
                   QWidget* parent)
    : QWidget(parent), icon_(new QLabel), title_(new QLabel(title)), systemName_(systemName) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(icon_);
  layout->addWidget(title_);
  // Without a colour the title's palette is left alone, and only the symbol is drawn in the window
  // text colour.
  if (color.isValid())
    setSymbol(systemName, color);
  else
    drawSymbol(palette().color(QPalette::WindowText));
}

void AppLabel::setSymbol(const std::string& systemName, const QColor& color) {
  // Stored first, because drawSymbol reads the name from the member.
  systemName_ = systemName;
  QPalette colors = title_->palette();
  // Disabled, the title greys like any other.
  colors.setColor(QPalette::Active, QPalette::WindowText, color);
  colors.setColor(QPalette::Inactive, QPalette::WindowText, color);
  title_->setPalette(colors);
  drawSymbol(color);
}

void AppLabel::drawSymbol(const QColor& color) {
  // The symbol is as tall as a line of the label's font.
  const int side = QFontMetrics(font()).height();
  icon_->setPixmap(AppSymbol::icon(systemName_, color).pixmap(side, side));
}

void AppLabel::setTitle(const QString& title) { title_->setText(title); }

QString AppLabel::title() const { return title_->text(); }

}  // namespace pictova
