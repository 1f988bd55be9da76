#pragma once

#include "colorlibrary/LibrarySectionPane.h"

class QLabel;
class QLineEdit;

namespace pictova {

class ColorLibrarySheetModel;
class GradientEditor;
class LibraryTileStrip;

// The library's Gradients section: the gradient list with its toolbar beside
// the detail, which names and edits the selected gradient with the inline
// gradient control (whose designer edits the library's own list).
class LibraryGradientsPane : public LibrarySectionPane {
  Q_OBJECT

 public:
  explicit LibraryGradientsPane(ColorLibrarySheetModel& model, QWidget* parent = nullptr);

  // Shows the model again; the detail is built anew only for another gradient.
  void refresh();
  // The gradient tiles of the strip over the section.
  static void showTiles(ColorLibrarySheetModel& model, LibraryTileStrip& strip);

  // The selected gradient's editor parts; none while the empty state shows.
  GradientEditor* gradientEditor() const { return gradientEditor_; }
  QLineEdit* nameField() const { return name_; }
  QLabel* titleLabel() const { return title_; }

 private:
  QWidget* buildEditor(const Uuid& id);

  ColorLibrarySheetModel& model_;
  GradientEditor* gradientEditor_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
};

}  // namespace pictova
