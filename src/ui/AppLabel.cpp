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
    : QWidget(parent), icon_(new QLabel), title_(new QLabel(title)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(icon_);
  layout->addWidget(title_);
  const int side = title_->fontMetrics().height();
  QColor tint = palette().color(QPalette::WindowText);
  if (color.isValid()) {
    tint = color;
    QPalette tinted = title_->palette();
    // Disabled, the title greys like any other.
    tinted.setColor(QPalette::Active, QPalette::WindowText, color);
    tinted.setColor(QPalette::Inactive, QPalette::WindowText, color);
    title_->setPalette(tinted);
  }
  icon_->setPixmap(AppSymbol::icon(systemName, tint).pixmap(side, side));
}

void AppLabel::setTitle(const QString& title) { title_->setText(title); }

QString AppLabel::title() const { return title_->text(); }

}  // namespace pictova
