#pragma once

#include <QListWidget>
#include <functional>
#include <optional>
#include <vector>

#include "colorlibrary/LibraryItemPainter.h"
#include "model/Uuid.h"

namespace pictova {

// One of the library's lists (swatches or gradients): a row per item with its
// picture, its name and a caption; a single selection by id; "Delete" in each
// row's context menu and the Delete key for the selected row.
class LibraryList : public QListWidget {
  Q_OBJECT

 public:
  struct Row {
    Uuid id;
    QString title;
    QString caption;
    LibraryItemPainter picture;
  };

  // `pictureSize` is the row picture's size; a monospaced caption suits hex text.
  LibraryList(QSize pictureSize, bool monospacedCaption, QWidget* parent = nullptr);

  // Shows these rows with this selection. Rows are updated in place while the
  // ids stay the same, so showing again from inside a click is safe.
  void showRows(const std::vector<Row>& rows, const std::optional<Uuid>& selection);
  std::optional<Uuid> idAt(int row) const;
  QWidget* rowWidget(int row) const;

  std::function<void(const Uuid&)> picked = [](const Uuid&) {};
  std::function<void(const Uuid&)> deleteRequested = [](const Uuid&) {};
  std::function<void()> deleteSelectedRequested = [] {};

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QSize pictureSize_;
  bool monospacedCaption_;
  std::vector<Uuid> ids_;
  bool showing_ = false;
};

}  // namespace pictova
