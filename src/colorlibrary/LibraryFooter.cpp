/*
 * Builds the bottom row and forwards its buttons to the sheet model, except "Done", which calls
 * the function given by the owner. What depends on the model's state (visibility, enabling, the
 * count) is set in refresh(), which the constructor runs once and which must run again after the
 * model changes.
 */
#include "colorlibrary/LibraryFooter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "colorlibrary/ColorLibrarySheetModel.h"
#include "gradients/DesignerStyle.h"
#include "model/LocalizedText.h"
#include "ui/DefaultActionKey.h"
#include "ui/UIText.h"

namespace pictova {

// The buttons are created from left to right, which also gives Qt's default tab order. `onDone`
// must hold a callable, since calling an empty std::function throws.
LibraryFooter::LibraryFooter(ColorLibrarySheetModel& model, std::function<void()> onDone,
                             QWidget* parent)
    : QWidget(parent),
      model_(model),
      pick_(designerLabelledButton(localizable("Pick from Screen"), "eyedropper", this)),
      pickDivider_(designerDivider(Qt::Vertical, this)),
      import_(
          designerLabelledButton(localizable("Import Library…"), "square.and.arrow.down", this)),
      export_(designerLabelledButton(localizable("Export Library…"), "square.and.arrow.up", this)),
      count_(designerLabel({}, DesignerTextStyle::caption, true, this)),
      done_(new QPushButton(uiText(localizable("Done")), this)) {
  pick_->setToolTip(uiText(localizable("Pick a color anywhere on any connected screen")));
  pickDivider_->setFixedHeight(18);
  count_->setContentsMargins(6, 0, 0, 0);
  done_->setDefault(true);
  done_->setMinimumWidth(84);
  connect(pick_, &QPushButton::clicked, this, [this] { model_.pickFromScreen(); });
  // window() is looked up at the click, not at construction, because the footer may be placed in
  // its final window only later.
  connect(import_, &QPushButton::clicked, this, [this] { model_.importLibrary(window()); });
  connect(export_, &QPushButton::clicked, this, [this] { model_.exportLibrary(window()); });
  connect(done_, &QPushButton::clicked, this, [onDone = std::move(onDone)] { onDone(); });
  // "Done" is the panel's default action, over the whole sheet the footer
  // belongs to.
  installDefaultActionKey(parent ? parent : this, [this] { done_->click(); });

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 14, 14, 14);
  row->addWidget(pick_);
  row->addWidget(pickDivider_);
  row->addWidget(import_);
  row->addWidget(export_);
  row->addWidget(count_);
  // Takes the spare width, so "Done" stands at the right edge and the rest at the left.
  row->addStretch();
  row->addWidget(done_);
  refresh();
}

void LibraryFooter::refresh() {
  // Tested as "not gradients", so the pick button and its divider show for whatever other section
  // the model reports.
  const bool colors = model_.librarySection() != ColorLibrarySheetModel::LibrarySection::gradients;
  pick_->setVisible(colors);
  pickDivider_->setVisible(colors);
  // Disabled while a pick is running, so this button can't start a second one.
  pick_->setEnabled(!model_.isPickingFromScreen());
  export_->setEnabled(model_.canExport());
  count_->setText(QString::fromStdString(model_.libraryCountText()));
}

}  // namespace pictova
