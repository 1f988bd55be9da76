/*
 * Stacks rows of widgets in a grid without outer margins.
 */
#include "inspector/InspectorGrid.h"

#include <QGridLayout>

namespace pictova {

InspectorGrid::InspectorGrid(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(spacing);
  grid_->setVerticalSpacing(spacing);
}

void InspectorGrid::addRow(std::initializer_list<QWidget*> cells) {
  // An empty QGridLayout already reports one row, so the first cells must go to row 0 explicitly;
  // later calls use rowCount(), the next free index.
  const int row = grid_->rowCount() == 1 && grid_->count() == 0 ? 0 : grid_->rowCount();
  int column = 0;
  for (QWidget* cell : cells) grid_->addWidget(cell, row, column++, Qt::AlignVCenter);
}

}  // namespace pictova
