/*
 * Draws a rounded panel with a header and a column of package rows. The constructor builds the
 * frame and leaves the column empty; setTargets fills it from OutputTreeRows, which decides what
 * is listed. Colours are read from the palette during that fill, so existing rows keep theirs
 * until the target set changes.
 */
#include "export-ui/OutputTree.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "export-ui/OutputTreeRows.h"
#include "export-ui/TextStyle.h"
#include "ui/AppLabel.h"
#include "ui/AppSymbol.h"

namespace pictova {

namespace {

// The row is created without a parent; adding it to the panel's layout gives it one, and with it
// an owner.
QWidget* packageRow(const OutputTreeRow& row, const QColor& ink, const QColor& secondary) {
  auto* widget = new QWidget;
  widget->setObjectName("packageRow");
  auto* layout = new QHBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* chevron = new QLabel;
  chevron->setPixmap(QPixmap::fromImage(AppSymbol::image("chevron.right", 12, secondary)));
  layout->addWidget(chevron);
  QLabel* path = styledLabel(QString::fromStdString(row.path), TextStyle::caption);
  path->setFont(monospaced(path->font()));
  path->setObjectName("path");
  setForeground(path, ink);
  layout->addWidget(path);
  layout->addStretch();
  QLabel* note = styledLabel(QString::fromStdString(row.note), TextStyle::caption2);
  setForeground(note, secondary);
  layout->addWidget(note);
  return widget;
}

}  // namespace

OutputTree::OutputTree(QWidget* parent)
    : QWidget(parent), header_(new AppLabel(QString(), "folder.fill")), rows_(new QVBoxLayout) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(9);
  applyTextStyle(header_, TextStyle::headline);
  layout->addWidget(header_);
  rows_->setSpacing(9);
  layout->addLayout(rows_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

void OutputTree::setTargets(const ExportTargetSet& targets) {
  // The count test matters on the first call: targets_ starts empty, so an empty set would compare
  // equal and the report row would never appear. After a fill there is at least that row.
  if (targets == targets_ && rows_->count() > 0) return;
  targets_ = targets;
  header_->setTitle(QString::fromStdString(OutputTreeRows::header(targets)));
  header_->setSymbol("folder.fill", palette().color(QPalette::WindowText));
  // takeAt hands over the layout item but leaves its widget a child of the panel, so both must be
  // deleted or old rows would stay visible.
  while (QLayoutItem* item = rows_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const QColor ink = palette().color(QPalette::WindowText);
  for (const OutputTreeRow& row : OutputTreeRows::rows(targets))
    rows_->addWidget(packageRow(row, ink, secondaryColor(this)));
}

QString OutputTree::header() const { return header_->title(); }

void OutputTree::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 31));  // black at 0.12
  painter.drawRoundedRect(QRectF(rect()), 14, 14);
}

}  // namespace pictova
