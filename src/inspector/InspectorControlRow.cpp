#include "inspector/InspectorControlRow.h"

#include <QHBoxLayout>

#include "inspector/InspectorRowTitle.h"
#include "model/LocalizedText.h"

namespace pictova {

InspectorControlRow::InspectorControlRow(const std::string& title, QWidget* control,
                                         QWidget* parent)
    : QWidget(parent),
      titleLabel_(new InspectorRowTitle(QString::fromStdString(localizedText(title)), titleWidth,
                                        smallestTitleScale, this)),
      control_(control) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  layout->addWidget(titleLabel_, 0, Qt::AlignVCenter);
  layout->addWidget(control_, 1);
}

}  // namespace pictova
