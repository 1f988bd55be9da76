#pragma once

#include <QWidget>
#include <string>

namespace pictova {

// Holds the place of an editor column whose view comes later (the layer
// sidebar, the inspector, the preview strip): its name and symbol, centred.
class ColumnPlaceholder : public QWidget {
  Q_OBJECT

 public:
  ColumnPlaceholder(const char* title, const std::string& systemName, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace pictova
