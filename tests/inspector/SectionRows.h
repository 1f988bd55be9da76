#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <string>
#include <vector>

#include "inspector/InspectorRowTitle.h"

namespace pictova::test {

// The title a section row shows: a toggle's or button's text, the title
// column of a labelled row, a colour row's label; "—" for a divider.
inline std::string rowTitle(QWidget* row) {
  if (auto* button = qobject_cast<QAbstractButton*>(row)) return button->text().toStdString();
  if (auto* line = qobject_cast<QFrame*>(row); line && line->frameShape() == QFrame::HLine)
    return "—";
  if (auto* title = row->findChild<InspectorRowTitle*>()) return title->text().toStdString();
  for (auto* label : row->findChildren<QLabel*>())
    if (!label->text().isEmpty()) return label->text().toStdString();
  return "?";
}

// The rows a section shows now, top to bottom (rows being replaced are
// hidden until they go).
inline std::vector<QWidget*> shownRows(QWidget& section) {
  std::vector<QWidget*> rows;
  for (QWidget* child : section.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isHidden()) rows.push_back(child);
  return rows;
}

inline std::vector<std::string> shownRowTitles(QWidget& section) {
  std::vector<std::string> titles;
  for (QWidget* row : shownRows(section)) titles.push_back(rowTitle(row));
  return titles;
}

// The first shown row titled `title` that is (or holds) a T.
template <typename T>
T* rowControl(QWidget& section, const std::string& title) {
  for (QWidget* row : shownRows(section)) {
    if (rowTitle(row) != title) continue;
    if (auto* control = qobject_cast<T*>(row)) return control;
    if (auto* control = row->findChild<T*>()) return control;
  }
  return nullptr;
}

}  // namespace pictova::test
