#include "inspector/InspectorChoicePicker.h"

#include <QSignalBlocker>

#include "model/LocalizedText.h"

namespace pictova {

InspectorChoicePicker::InspectorChoicePicker(const std::string& label,
                                             const std::vector<std::string>& titles,
                                             std::function<int()> index,
                                             std::function<void(int)> choose, QWidget* parent)
    : QComboBox(parent), index_(std::move(index)) {
  setAccessibleName(QString::fromStdString(localizedText(label)));
  for (const auto& title : titles) addItem(QString::fromStdString(title));
  // As narrow as a few characters, its text elided, so that a long choice
  // never pushes the picker under its row title or past the column.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(minimumVisibleCharacters);
  // Only a choice of the user writes; showing the bound case does not.
  connect(this, &QComboBox::activated, this, [choose = std::move(choose)](int chosen) {
    if (chosen >= 0) choose(chosen);
  });
  refresh();
}

void InspectorChoicePicker::refresh() {
  const QSignalBlocker blocker(this);
  setCurrentIndex(index_());
}

}  // namespace pictova
