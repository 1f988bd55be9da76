/*
 * Groups rows under a clickable header that hides or shows them. A click goes through setExpanded,
 * which changes the state, lets showState apply it to the widgets and then emits the signal. Rows
 * added while collapsed land in the hidden content and appear on expanding.
 */
#include "inspector/InspectorSection.h"

#include <QFrame>
#include <QSizePolicy>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/LocalizedText.h"

namespace pictova {

// rows_ is installed on content_, so content_ has to be created first; each added row becomes its
// child and is hidden with it.
InspectorSection::InspectorSection(const std::string& title, QWidget* parent)
    : QWidget(parent),
      header_(new QToolButton(this)),
      content_(new QWidget(this)),
      rows_(new QVBoxLayout(content_)),
      dividerGap_(new QWidget(this)) {
  const QString shownTitle = QString::fromStdString(localizedText(title));
  header_->setText(shownTitle);
  header_->setAccessibleName(shownTitle);
  header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  header_->setAutoRaise(true);
  header_->setMinimumHeight(24);
  header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QFont headerFont = header_->font();
  headerFont.setWeight(QFont::DemiBold);
  header_->setFont(headerFont);
  connect(header_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });

  rows_->setContentsMargins(0, contentTopPadding, 0, 0);
  rows_->setSpacing(rowSpacing);

  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setFrameShadow(QFrame::Sunken);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header_);
  layout->addWidget(content_);
  layout->addWidget(dividerGap_);
  layout->addWidget(divider);
  // Called directly because expanded_ is already true, and setExpanded(true) would return without
  // setting the arrow or the gap.
  showState();
}

void InspectorSection::addRow(QWidget* row) { rows_->addWidget(row); }

void InspectorSection::setExpanded(bool expanded) {
  // Setting the current state again emits nothing, so a listener that sets it back to the same
  // value causes no loop.
  if (expanded == expanded_) return;
  expanded_ = expanded;
  // The widgets change before the signal, so listeners find the section in its new state.
  showState();
  emit expandedChanged(expanded_);
}

void InspectorSection::showState() {
  header_->setArrowType(expanded_ ? Qt::DownArrow : Qt::RightArrow);
  header_->setAccessibleDescription(
      QString::fromStdString(expanded_ ? localizedText("Expanded") : localizedText("Collapsed")));
  // A hidden widget takes no room in the layout: collapsing removes the rows.
  content_->setVisible(expanded_);
  dividerGap_->setFixedHeight(expanded_ ? dividerGapExpanded : dividerGapCollapsed);
}

}  // namespace pictova
