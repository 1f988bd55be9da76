#pragma once

#include <QWidget>
#include <optional>

#include "colorlibrary/LibraryListToolbar.h"
#include "model/Uuid.h"

namespace pictova {

class LibraryList;

// What the library's two sections share: the list with its toolbar below,
// a divider, and the detail of the selected item, which is built anew only
// when another item is selected.
class LibrarySectionPane : public QWidget {
  Q_OBJECT

 public:
  LibraryList* list() const { return list_; }
  LibraryListToolbar* toolbar() const { return toolbar_; }

 protected:
  LibrarySectionPane(QSize pictureSize, bool monospacedCaption, int listWidth,
                     const LibraryListToolbar::Texts& texts, LibraryListToolbar::Actions actions,
                     QWidget* parent);

  // Whether the detail shown was made for this item (none: the empty state).
  bool showsDetailFor(const std::optional<Uuid>& id) const;
  // Shows `detail`, made for `id`, in place of the one before.
  void replaceDetail(QWidget* detail, const std::optional<Uuid>& id);
  QWidget* detailArea() const { return detailArea_; }

 private:
  LibraryList* list_;
  LibraryListToolbar* toolbar_;
  QWidget* detailArea_;
  QWidget* detail_ = nullptr;
  std::optional<Uuid> detailId_;
};

}  // namespace pictova
