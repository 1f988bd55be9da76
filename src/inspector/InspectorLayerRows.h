#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "model/RGBAColor.h"
#include "ui/Binding.h"

class QVBoxLayout;

namespace pictova {

// The rows of a layer section, built from the layer as it is: which rows
// exist depends on the layer. refresh() builds them anew only when that set of
// rows changes and otherwise brings each row up to date in place, so a field
// the user is typing in keeps its text and focus.
class InspectorLayerRows : public QWidget {
  Q_OBJECT

 public:
  explicit InspectorLayerRows(QWidget* parent = nullptr);

  // Follows a change of the layer (made here or elsewhere).
  void refresh();

 protected:
  // What decides the set of rows; rows are built anew when it changes.
  virtual std::string rowsKey() const = 0;
  // Adds the rows for the layer as it is now.
  virtual void buildRows() = 0;

  void addRow(QWidget* row);
  // Runs at every refresh that keeps the rows.
  void onRefresh(std::function<void()> update);
  // A thin line between groups of rows.
  void addDivider();
  // A colour row (opacity allowed) whose swatch lines up with the controls of
  // the labelled rows; `title` is English, shown localized.
  void addColorRow(const char* title, Binding<RGBAColor> color);

 private:
  QVBoxLayout* rows_;
  std::vector<QWidget*> rowWidgets_;
  std::vector<std::function<void()>> updates_;
  std::string builtKey_;
  bool built_ = false;
};

}  // namespace pictova
