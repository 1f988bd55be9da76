/*
 * Connects the model's gradient list to the widgets of the Gradients section. List and toolbar
 * actions call the model, while the name field and the inline editor write through a binding to
 * the selected gradient. refresh() carries the model's state back into the widgets and has to run
 * after a change. It updates the detail in place while the same gradient is selected and otherwise
 * has buildEditor() make a new one or shows the empty state.
 */
#include "colorlibrary/LibraryGradientsPane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "colorlibrary/ColorLibrarySheetModel.h"
#include "colorlibrary/LibraryEmptyState.h"
#include "colorlibrary/LibraryList.h"
#include "colorlibrary/LibraryTileStrip.h"
#include "gradients/DesignerStyle.h"
#include "gradients/GradientEditor.h"
#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"
#include "ui/UIText.h"

namespace pictova {

// As the base class is built before model_, its action lambdas may run only after construction;
// they look model_ up when called.
LibraryGradientsPane::LibraryGradientsPane(ColorLibrarySheetModel& model, QWidget* parent)
    : LibrarySectionPane(QSize(54, 30), false, 310,
                         {localizable("Add gradient"), localizable("Duplicate selected gradient"),
                          localizable("Remove selected gradient"), nullptr, nullptr,
                          "Add Library Gradient", "Delete Library Gradient"},
                         {[this] { model_.addGradient(); }, [this] { model_.duplicateGradient(); },
                          [this] { model_.deleteSelectedGradient(); },
                          [this](int offset) { model_.moveGradient(offset); }},
                         parent),
      model_(model) {
  list()->setObjectName(QStringLiteral("Brand Library Gradient List"));
  list()->setAccessibleName(uiText(localizable("Gradients")));
  list()->picked = [this](const Uuid& id) { model_.setGradientSelection(id); };
  list()->deleteRequested = [this](const Uuid& id) { model_.deleteGradient(id); };
  list()->deleteSelectedRequested = [this] { model_.deleteSelectedGradient(); };
  refresh();
}

void LibraryGradientsPane::refresh() {
  const auto& gradients = model_.session().gradients();
  std::vector<LibraryList::Row> rows;
  rows.reserve(gradients.size());
  for (const auto& gradient : gradients)
    rows.push_back({gradient.id, QString::fromStdString(gradient.name),
                    GradientEditor::summaryText(gradient), gradientPainter(gradient, 6)});
  list()->showRows(rows, model_.gradientSelection());
  toolbar()->setEnabledStates(model_.selectedGradient().has_value(), model_.canMoveGradient(-1),
                              model_.canMoveGradient(1));

  const auto selected = model_.selectedGradient();
  // The id is passed on only when the gradient itself was found, so a selection without a gradient
  // leads to the empty state, and buildEditor() gets an id that names a gradient.
  const std::optional<Uuid> id = selected ? model_.gradientSelection() : std::nullopt;
  if (showsDetailFor(id)) {
    // The empty state is already showing and has no title, name field or editor to update.
    if (!selected) return;
    title_->setText(QString::fromStdString(selected->name));
    subtitle_->setText(GradientEditor::summaryText(*selected));
    const QString name = QString::fromStdString(selected->name);
    // setText() moves the cursor to the end and drops the undo history. Each typed letter can lead
    // back here through the model, so the field is left alone when it already has the name;
    // otherwise typing in the middle of a name would make the cursor jump.
    if (name_->text() != name) name_->setText(name);
    gradientEditor_->refresh();
    return;
  }
  // Cleared before the old detail is replaced, so neither accessor returns a widget of the old one
  // when the empty state follows. buildEditor() sets both again.
  gradientEditor_ = nullptr;
  name_ = nullptr;
  replaceDetail(
      id ? buildEditor(*id)
         : libraryEmptyState(localizable("No Gradient Selected"), "circle.hexagongrid",
                             localizable("Add a gradient or select one from the library."),
                             detailArea()),
      id);
}

// Makes the detail for one gradient and stores the widgets that refresh() updates later. `id` must
// name a gradient of the library, because the optional binding is dereferenced without a test.
QWidget* LibraryGradientsPane::buildEditor(const Uuid& id) {
  const auto binding = *model_.gradientBinding(id);
  const IconGradient gradient = binding();
  auto* editor = new QWidget(detailArea());
  auto* column = new QVBoxLayout(editor);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(18);

  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  auto* badge = new QLabel(editor);
  badge->setFixedSize(38, 38);
  badge->setAlignment(Qt::AlignCenter);
  badge->setPixmap(AppSymbol::pixmap("circle.hexagongrid.fill", 22,
                                     palette().color(QPalette::Highlight), devicePixelRatioF()));
  badge->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.08); border-radius: 9px;"));
  header->addWidget(badge);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  title_ = designerLabel(QString::fromStdString(gradient.name), DesignerTextStyle::headline, false,
                         editor);
  // Plain text, so a name such as "<b>Sky</b>" is shown as typed and not read as markup.
  title_->setTextFormat(Qt::PlainText);
  subtitle_ = designerLabel(GradientEditor::summaryText(gradient), DesignerTextStyle::caption, true,
                            editor);
  titles->addWidget(title_);
  titles->addWidget(subtitle_);
  header->addLayout(titles, 1);
  column->addLayout(header);

  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(10);
  nameRow->addWidget(
      designerLabel(uiText(localizable("Name")), DesignerTextStyle::body, false, editor));
  name_ = new QLineEdit(QString::fromStdString(gradient.name), editor);
  name_->setPlaceholderText(uiText(localizable("Gradient name")));
  name_->setAccessibleName(uiText(localizable("Gradient name")));
  // textEdited is sent for user input only, so the setText() in refresh() doesn't write back to
  // the model. The gradient is read afresh for each edit and only its name is replaced; writing
  // back the copy taken when the editor was built would undo stops or other values changed since.
  connect(name_, &QLineEdit::textEdited, editor, [binding](const QString& text) {
    IconGradient edited = binding();
    edited.name = text.toStdString();
    binding.set(edited);
  });
  nameRow->addWidget(name_, 1);
  column->addLayout(nameRow);

  // Gets two bindings: one for the gradient being edited and one for the model's whole gradient
  // list.
  gradientEditor_ = new GradientEditor(binding, model_.gradientsBinding(), true, editor);
  // With a maximum vertical policy the editor doesn't grow past its size hint; the stretch at the
  // end of the column takes the spare height.
  gradientEditor_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  column->addWidget(gradientEditor_);
  auto* note = designerLabel(
      uiText(
          localizable("This gradient is available from gradient controls in the right inspector.")),
      DesignerTextStyle::caption, true, editor);
  note->setWordWrap(true);
  column->addWidget(note);
  column->addStretch();
  return editor;
}

void LibraryGradientsPane::showTiles(ColorLibrarySheetModel& model, LibraryTileStrip& strip) {
  std::vector<LibraryTileStrip::Tile> tiles;
  for (const auto& gradient : model.session().gradients()) {
    LibraryTileStrip::Tile tile;
    tile.picture = gradientPainter(gradient, 7);
    tile.help = QString::fromStdString(gradient.name);
    // The selection is optional, so with none selected this comparison is false for each tile.
    tile.selected = model.gradientSelection() == gradient.id;
    tile.picked = [&model, id = gradient.id] { model.setGradientSelection(id); };
    // Deletes by id, so the tile removes its own gradient even if the order has changed since the
    // tiles were built.
    tile.deleted = [&model, id = gradient.id] { model.deleteGradient(id); };
    tiles.push_back(std::move(tile));
  }
  strip.showTiles(std::move(tiles), QSize(72, 36), 7, uiText(localizable("Add gradient")),
                  [&model] { model.addGradient(); });
}

}  // namespace pictova
