/*
 * Centres one label in a column and paints a faint white wash behind it; an alpha of 8 out of 255,
 * about 3 percent, lets the background show through.
 */
#include "editor/ColumnPlaceholder.h"

#include <QPainter>
#include <QVBoxLayout>

#include "ui/AppLabel.h"

namespace pictova {

ColumnPlaceholder::ColumnPlaceholder(const char* title, const std::string& systemName,
                                     QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new AppLabel(title, systemName, this), 0, Qt::AlignCenter);
}

void ColumnPlaceholder::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(255, 255, 255, 8));
}

}  // namespace pictova
