/*
 * Builds an inspector row from a title and a control and arranges them with a private two-item
 * layout. The sizing queries and setGeometry share one test of the width, besideTitle, so the
 * height reported for a width matches the placement made at that width. Both items are found by
 * position, title first, and every calculation that reads them first checks that both are present.
 */
#include "inspector/InspectorControlRow.h"

#include <QLayout>
#include <QWidgetItem>
#include <algorithm>
#include <vector>

#include "inspector/InspectorRowTitle.h"
#include "model/LocalizedText.h"

namespace pictova {
namespace {

// The title, then the control filling the rest of the row; when the row is
// too narrow for the control's smallest width beside the title (a long
// translation, a narrow column), the control goes under the title instead.
class TitledRowLayout : public QLayout {
 public:
  // Passing the row to QLayout installs this layout on it, so addWidget makes both widgets
  // children of the row and reaches addItem. The title must be added first, because title() and
  // control() are items 0 and 1.
  TitledRowLayout(QWidget* row, QWidget* title, QWidget* control) : QLayout(row) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(InspectorControlRow::spacing);
    addWidget(title);
    addWidget(control);
    // With an alignment the title keeps its hinted size and is centred in the full-height cell
    // setGeometry gives it, instead of being stretched.
    items_.front()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  // Frees the layout items only; the widgets are children of the row.
  ~TitledRowLayout() override {
    while (QLayoutItem* item = TitledRowLayout::takeAt(0)) delete item;
  }

  void addItem(QLayoutItem* item) override { items_.push_back(item); }
  int count() const override { return int(items_.size()); }
  // Qt walks a layout until it gets null, so an index past the end must not reach the vector.
  QLayoutItem* itemAt(int index) const override {
    return index >= 0 && index < count() ? items_[std::size_t(index)] : nullptr;
  }
  QLayoutItem* takeAt(int index) override {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[std::size_t(index)];
    items_.erase(items_.begin() + index);
    return item;
  }

  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }

  int heightForWidth(int width) const override {
    // Qt takes an item out when its widget is deleted; title() or control() would then read past
    // the end.
    if (!complete()) return 0;
    const int titleHeight = title()->sizeHint().height();
    if (besideTitle(width))
      return std::max(titleHeight, controlHeight(width - controlOffset()));
    return titleHeight + spacing() + controlHeight(width);
  }

  QSize sizeHint() const override {
    if (!complete()) return {};
    const QSize titleHint = title()->sizeHint(), controlHint = control()->sizeHint();
    return {controlOffset() + controlHint.width(),
            std::max(titleHint.height(), controlHint.height())};
  }

  // As narrow as the wider of the two, the control then under the title.
  QSize minimumSize() const override {
    // The height covers only the taller item; the stacked height comes from heightForWidth.
    if (!complete()) return {};
    const QSize titleMinimum = title()->minimumSize(), controlMinimum = control()->minimumSize();
    return {std::max(titleMinimum.width(), controlMinimum.width()),
            std::max(titleMinimum.height(), controlMinimum.height())};
  }

  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    if (!complete()) return;
    const QSize titleHint = title()->sizeHint();
    if (besideTitle(rect.width())) {
      title()->setGeometry(QRect(rect.x(), rect.y(), titleHint.width(), rect.height()));
      control()->setGeometry(rect.adjusted(controlOffset(), 0, 0, 0));
    } else {
      title()->setGeometry(QRect(rect.topLeft(), titleHint));
      control()->setGeometry(rect.adjusted(0, titleHint.height() + spacing(), 0, 0));
    }
  }

 private:
  bool complete() const { return items_.size() == 2; }
  QLayoutItem* title() const { return items_[0]; }
  QLayoutItem* control() const { return items_[1]; }
  int controlOffset() const { return title()->sizeHint().width() + spacing(); }
  // With a title 94 wide and a gap of 8 the offset is 102, so a control at least 100 wide sits
  // beside the title from a width of 202; at 201 it goes under.
  bool besideTitle(int width) const {
    return width >= controlOffset() + control()->minimumSize().width();
  }
  int controlHeight(int width) const {
    return control()->hasHeightForWidth() ? control()->heightForWidth(width)
                                          : control()->sizeHint().height();
  }

  std::vector<QLayoutItem*> items_;
};

}  // namespace

InspectorControlRow::InspectorControlRow(const std::string& title, QWidget* control,
                                         QWidget* parent)
    : QWidget(parent),
      titleLabel_(new InspectorRowTitle(QString::fromStdString(localizedText(title)), titleWidth,
                                        smallestTitleScale, this)),
      control_(control) {
  new TitledRowLayout(this, titleLabel_, control_);
}

}  // namespace pictova
