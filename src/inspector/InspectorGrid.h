#pragma once

#include <QWidget>
#include <initializer_list>

class QGridLayout;

namespace pictova {

// Rows of paired inspector fields, 8 apart both ways, each cell centred vertically and filling its
// column.
class InspectorGrid : public QWidget {
  Q_OBJECT

 public:
  static constexpr int spacing = 8;

  explicit InspectorGrid(QWidget* parent = nullptr);

  // Appends one row of cells, left to right.
  void addRow(std::initializer_list<QWidget*> cells);

 private:
  QGridLayout* grid_;
};

}  // namespace pictova
