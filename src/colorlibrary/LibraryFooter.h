#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace pictova {

class ColorLibrarySheetModel;

// The library's bottom row: pick a colour from the screen (Colors section
// only), import and export a palette file, the count of the shown section,
// and "Done".
class LibraryFooter : public QWidget {
  Q_OBJECT

 public:
  LibraryFooter(ColorLibrarySheetModel& model, std::function<void()> onDone,
                QWidget* parent = nullptr);

  void refresh();

  QPushButton* pickButton() const { return pick_; }
  QPushButton* importButton() const { return import_; }
  QPushButton* exportButton() const { return export_; }
  QPushButton* doneButton() const { return done_; }
  QLabel* countLabel() const { return count_; }

 private:
  ColorLibrarySheetModel& model_;
  QPushButton* pick_;
  QWidget* pickDivider_;
  QPushButton* import_;
  QPushButton* export_;
  QLabel* count_;
  QPushButton* done_;
};

}  // namespace pictova
