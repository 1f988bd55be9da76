/*
 * Edits a swatch through a binding, without keeping a copy of its own. Typed names go through the
 * whole swatch, while the chooser gets a binding to the colour member alone. Changes made
 * elsewhere appear only after refresh(), which passes the call on to the chooser.
 */
#include "colorlibrary/PaletteColorEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "colors/ProjectColorChooser.h"
#include "gradients/DesignerStyle.h"
#include "model/LocalizedText.h"
#include "ui/UIText.h"

namespace pictova {

// swatch_ is declared before chooser_ and so initialized first, which the chooser's derived
// binding relies on.
PaletteColorEditor::PaletteColorEditor(Binding<ProjectColorSwatch> swatch,
                                       std::shared_ptr<ScreenColorSampler> sampler, QWidget* parent)
    : QWidget(parent),
      swatch_(std::move(swatch)),
      name_(new QLineEdit(this)),
      chooser_(new ProjectColorChooser(swatch_.member(&ProjectColorSwatch::color), true,
                                       std::move(sampler), {}, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(10);
  nameRow->addWidget(
      designerLabel(uiText(localizable("Name")), DesignerTextStyle::body, false, this));
  name_->setPlaceholderText(uiText(localizable("Color name")));
  name_->setAccessibleName(uiText(localizable("Color name")));
  nameRow->addWidget(name_, 1);
  column->addLayout(nameRow);
  column->addWidget(chooser_);
  column->addStretch();
  // textEdited reports typing only, not setText, so refresh() cannot write back through here. The
  // swatch is read afresh at each edit, so that a colour chosen meanwhile is kept.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    ProjectColorSwatch swatch = swatch_();
    swatch.name = text.toStdString();
    swatch_.set(swatch);
  });
  refresh();
}

void PaletteColorEditor::refresh() {
  const QString name = QString::fromStdString(swatch_().name);
  // Setting equal text would still move the cursor to the end, which would disturb typing in the
  // middle of a name.
  if (name_->text() != name) name_->setText(name);
  chooser_->refresh();
}

}  // namespace pictova
