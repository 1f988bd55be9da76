#include "inspector/InspectorLayerRows.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "colors/SquareColorPicker.h"
#include "inspector/InspectorControlRow.h"
#include "inspector/InspectorSection.h"

namespace pictova {

InspectorLayerRows::InspectorLayerRows(QWidget* parent)
    : QWidget(parent), rows_(new QVBoxLayout(this)) {
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(InspectorSection::rowSpacing);
}

void InspectorLayerRows::refresh() {
  const std::string key = rowsKey();
  if (built_ && key == builtKey_) {
    // An update may write (a slider publishing) and so refresh again: run a
    // copy of the list.
    const auto updates = updates_;
    for (const auto& update : updates) update();
    return;
  }
  // The control that wrote may be on the stack: old rows go later.
  for (QWidget* row : rowWidgets_) {
    row->hide();
    rows_->removeWidget(row);
    row->deleteLater();
  }
  rowWidgets_.clear();
  updates_.clear();
  builtKey_ = key;
  built_ = true;
  buildRows();
}

void InspectorLayerRows::addRow(QWidget* row) {
  rowWidgets_.push_back(row);
  rows_->addWidget(row);
}

void InspectorLayerRows::onRefresh(std::function<void()> update) {
  updates_.push_back(std::move(update));
}

void InspectorLayerRows::addDivider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  addRow(line);
}

void InspectorLayerRows::addColorRow(const char* title, Binding<RGBAColor> color) {
  auto* picker = new SquareColorPicker(title, std::move(color), true);
  // The picker's title takes the width of the inspector's title column.
  if (auto* label = picker->findChild<QLabel*>()) {
    const int spacing = picker->layout() ? picker->layout()->spacing() : 0;
    label->setFixedWidth(InspectorControlRow::titleWidth + InspectorControlRow::spacing -
                         std::max(spacing, 0));
  }
  onRefresh([picker] { picker->refresh(); });
  addRow(picker);
}

}  // namespace pictova
