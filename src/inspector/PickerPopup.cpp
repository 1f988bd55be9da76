/*
 * Lays out the frame that pickers share: the constructor stacks a search bar, two dividers and a
 * count line, and callers slot their own widgets between the dividers. The search field, clear
 * button and count line are handed out through accessors with no signals connected here, so the
 * popup's user supplies the behaviour. Content is added first; presentBeside then places, shows
 * and focuses the popup.
 */
#include "inspector/PickerPopup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"
#include "ui/PopupPlacement.h"

namespace pictova {
namespace {

constexpr int padding = 10;

QFrame* divider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  return line;
}

QLabel* captionLabel() {
  auto* label = new QLabel;
  label->setTextFormat(Qt::PlainText);
  QFont caption = label->font();
  caption.setPointSizeF(caption.pointSizeF() * 0.85);
  label->setFont(caption);
  label->setEnabled(false);  // the dimmed secondary style
  label->setContentsMargins(padding, padding, padding, padding);
  return label;
}

}  // namespace

PickerPopup::PickerPopup(QWidget* owner, QSize size, const QString& placeholder, bool clearButton)
    : QFrame(owner, Qt::Popup), search_(new QLineEdit), count_(captionLabel()) {
  setFrameShape(QFrame::StyledPanel);
  setFixedSize(size);

  const QColor secondary = palette().color(QPalette::PlaceholderText);
  auto* searchBar = new QWidget;
  auto* searchLayout = new QHBoxLayout(searchBar);
  searchLayout->setContentsMargins(padding, padding, padding, padding);
  auto* glass = new QLabel;
  glass->setPixmap(AppSymbol::icon("magnifyingglass", secondary).pixmap(16, 16));
  search_->setFrame(false);
  search_->setPlaceholderText(placeholder);
  searchLayout->addWidget(glass);
  searchLayout->addWidget(search_, 1);
  // Without the button clear_ stays null, and so does what clearButton() returns.
  if (clearButton) {
    clear_ = new QToolButton;
    clear_->setAutoRaise(true);
    clear_->setIcon(AppSymbol::icon("xmark.circle.fill", secondary));
    clear_->setAccessibleName(QString::fromStdString(localizedText("Clear")));
    searchLayout->addWidget(clear_);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(searchBar);
  layout->addWidget(divider());
  // The slot just before the lower divider: the search bar is item 0 and the upper divider item 1,
  // so this is 2.
  contentIndex_ = layout->count();
  layout->addWidget(divider());
  layout->addWidget(count_);
}

void PickerPopup::addContent(QWidget* content) {
  // The index grows with each insertion, so widgets keep the order they were added in: the first
  // lands at 2, the second at 3. Stretch 1 gives the content the height left over by the other
  // rows.
  static_cast<QVBoxLayout*>(layout())->insertWidget(contentIndex_++, content, 1);
}

void PickerPopup::presentBeside(QWidget* trigger) {
  placePopup(this, trigger, PopupSide::trailing);
  show();
  search_->setFocus();
}

QString PickerPopup::groupedCount(std::size_t count) {
  return QLocale().toString(qulonglong(count));
}

}  // namespace pictova
