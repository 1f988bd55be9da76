/*
 * Lays out a list column of fixed width, a divider and a detail area that takes the remaining
 * width. Subclasses first ask showsDetailFor whether the current detail still fits, and call
 * replaceDetail only if it does not. The detail widget and the id it was made for are stored
 * together, so that this comparison stays true.
 */
#include "colorlibrary/LibrarySectionPane.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "colorlibrary/LibraryList.h"
#include "gradients/DesignerStyle.h"

namespace pictova {

LibrarySectionPane::LibrarySectionPane(QSize pictureSize, bool monospacedCaption, int listWidth,
                                       const LibraryListToolbar::Texts& texts,
                                       LibraryListToolbar::Actions actions, QWidget* parent)
    : QWidget(parent),
      list_(new LibraryList(pictureSize, monospacedCaption, this)),
      toolbar_(new LibraryListToolbar(texts, std::move(actions), this)),
      detailArea_(new QWidget(this)) {
  auto* listHolder = new QWidget(this);
  auto* listColumn = new QVBoxLayout(listHolder);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(0);
  listColumn->addWidget(list_, 1);
  listColumn->addWidget(toolbar_);
  listHolder->setFixedWidth(listWidth);

  auto* detailLayout = new QVBoxLayout(detailArea_);
  detailLayout->setContentsMargins(22, 22, 22, 22);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(listHolder);
  row->addWidget(designerDivider(Qt::Vertical, this));
  row->addWidget(detailArea_, 1);
}

// Without a detail the answer is false even for an empty id. Otherwise the first empty state would
// never be built, because detailId_ starts out empty too.
bool LibrarySectionPane::showsDetailFor(const std::optional<Uuid>& id) const {
  return detail_ && id == detailId_;
}

// `detail` must be a new widget: passing the current one would hide and delete it.
void LibrarySectionPane::replaceDetail(QWidget* detail, const std::optional<Uuid>& id) {
  // Later: this may run inside an event of the old detail.
  if (detail_) {
    // Hidden at once, the old detail takes no space in the layout while it waits for deletion.
    detail_->hide();
    detail_->deleteLater();
  }
  detail_ = detail;
  detailId_ = id;
  // The layout makes detailArea_ the parent, which then owns the detail.
  detailArea_->layout()->addWidget(detail);
}

}  // namespace pictova
