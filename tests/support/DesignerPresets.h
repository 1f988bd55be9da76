#pragma once

#include <QString>
#include <QWidget>

namespace pictova::testing {

// The row of the gradient designer's preset list showing the preset `name`,
// for a click on it; none when the list has no such preset.
inline QWidget* presetRow(QWidget* designer, const QString& name) {
  for (auto* row : designer->findChildren<QWidget*>(QStringLiteral("presetRow")))
    if (row->accessibleName() == name) return row;
  return nullptr;
}

}  // namespace pictova::testing
