/*
 * Builds a fixed-width column whose rows turn clicks and keys into GradientPresets calls on the
 * model. Built-in rows are created once in the constructor, while project rows are torn down and
 * rebuilt by refresh(), which compares the model's library with the one last shown. Saving,
 * applying and deleting only change the model; the project rows follow when refresh() is next
 * called. The import and export buttons get no handler here and are reached through their
 * accessors.
 */
#include "gradients/GradientPresetsSidebar.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "gradients/DesignerStyle.h"
#include "gradients/GradientDesignerModel.h"
#include "gradients/GradientPresets.h"
#include "gradients/GradientPreviewView.h"
#include "model/LocalizedText.h"
#include "ui/AppLabel.h"
#include "ui/AppSymbol.h"
#include "ui/UIText.h"

namespace pictova {
namespace {

// One preset: its tile and name; a click applies it. Project rows add a
// trash button, a "Delete" context menu and the Delete key.
class PresetRow : public QFrame {
 public:
  // An empty `deleted` marks a row that cannot be deleted, and every delete path tests for it.
  // `chosen` is called unchecked, so it must hold a function.
  PresetRow(const IconGradient& gradient, std::function<void()> chosen,
            std::function<void()> deleted, QWidget* parent)
      : QFrame(parent), chosen_(std::move(chosen)), deleted_(std::move(deleted)) {
    setObjectName(QStringLiteral("presetRow"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QString::fromStdString(gradient.name));
    // The #presetRow selector limits these rules to the row itself; a style sheet without a
    // selector would also apply to the tile and the label inside it.
    setStyleSheet(
        QStringLiteral("#presetRow { border-radius: 6px; } #presetRow:hover { background: "
                       "rgba(255,255,255,0.07); }"
                       " #presetRow:focus { background: rgba(10,132,255,0.35); }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 6, 4);
    row->setSpacing(9);
    // Corner radius 5 and outline opacity 0, so the tile is rounded but has no outline.
    auto* tile = new GradientPreviewView(5, 0, this);
    tile->setFixedSize(44, 24);
    tile->setGradient(gradient);
    row->addWidget(tile);
    auto* name = new QLabel(QString::fromStdString(gradient.name), this);
    // QLabel's default is to detect rich text, so a name that contains markup would be rendered
    // instead of shown as typed.
    name->setTextFormat(Qt::PlainText);
    row->addWidget(name, 1);
    if (deleted_) {
      auto* trash = new QToolButton(this);
      trash->setAutoRaise(true);
      trash->setIcon(AppSymbol::icon("trash", QColor(255, 99, 92)));
      trash->setToolTip(uiText(localizable("Delete")));
      trash->setAccessibleName(uiText(localizable("Delete")));
      connect(trash, &QToolButton::clicked, this, [this] { deleted_(); });
      row->addWidget(trash);
    }
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The preset is applied on release and only inside the row, so a press can be cancelled by
    // dragging off it. The tile and the label do not handle the mouse, so Qt passes their events
    // up to the row with the position mapped.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      chosen_();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space)
      chosen_();
    else if (deleted_ && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace))
      deleted_();
    else
      QFrame::keyPressEvent(event);
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    if (!deleted_) return;
    // The menu can live on the stack because exec() blocks until it closes.
    QMenu menu;
    menu.addAction(uiText(localizable("Delete")), [this] { deleted_(); });
    menu.exec(event->globalPos());
  }

 private:
  std::function<void()> chosen_;
  std::function<void()> deleted_;
};

// Only the weight is changed, on a copy of the label's font, so the size chosen by the caption
// style is kept.
QLabel* sectionTitle(const char* title, QWidget* parent) {
  auto* label = designerLabel(uiText(title), DesignerTextStyle::caption, true, parent);
  QFont font = label->font();
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  label->setContentsMargins(8, 10, 0, 2);
  return label;
}

}  // namespace

GradientPresetsSidebar::GradientPresetsSidebar(GradientDesignerModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
  setFixedWidth(230);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(14, 14, 14, 14);
  header->addWidget(designerLabel(uiText(localizable("Presets")), DesignerTextStyle::headline,
                                  false, this));
  header->addStretch();
  saveButton_ = new QToolButton(this);
  saveButton_->setAutoRaise(true);
  saveButton_->setIcon(AppSymbol::icon("plus", palette().color(QPalette::ButtonText)));
  saveButton_->setToolTip(uiText(localizable("Save current gradient as a project preset")));
  saveButton_->setAccessibleName(saveButton_->toolTip());
  // This adds to the library only; the new row appears with the next refresh().
  connect(saveButton_, &QToolButton::clicked, this,
          [this] { GradientPresets::saveDraftAsPreset(model_); });
  header->addWidget(saveButton_);
  column->addLayout(header);

  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(6, 0, 6, 8);
  rows->setSpacing(1);
  // The click handlers keep a reference to each preset, so the list passed in must outlive the
  // sidebar. The static lists from GradientPresets do; a temporary vector would leave the
  // references dangling.
  auto addSection = [&](const char* title, const std::vector<IconGradient>& presets) {
    rows->addWidget(sectionTitle(title, list));
    for (const IconGradient& preset : presets)
      rows->addWidget(new PresetRow(
          preset, [this, &preset] { GradientPresets::applyPreset(model_, preset); }, {}, list));
  };
  addSection("Basics", GradientPresets::basics());
  addSection("Color", GradientPresets::colors());
  // The project rows get a container and layout of their own, so refresh() can clear or hide them
  // without touching the built-in rows above.
  projectSection_ = new QWidget(list);
  projectRows_ = new QVBoxLayout(projectSection_);
  projectRows_->setContentsMargins(0, 0, 0, 0);
  projectRows_->setSpacing(1);
  rows->addWidget(projectSection_);
  // Takes up the spare height, so a short list stays at the top instead of spreading out.
  rows->addStretch();
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(list);
  // The list follows the viewport's width, which matters because horizontal scrolling is switched
  // off below.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column->addWidget(scroll, 1);

  column->addWidget(designerDivider(Qt::Horizontal, this));
  auto* files = new QHBoxLayout;
  files->setContentsMargins(12, 12, 12, 12);
  files->setSpacing(8);
  importButton_ = designerLabelledButton(localizable("Import…"), "square.and.arrow.down", this);
  exportButton_ = designerLabelledButton(localizable("Export…"), "square.and.arrow.up", this);
  files->addWidget(importButton_);
  files->addWidget(exportButton_);
  column->addLayout(files);
  // Comes last because it fills projectRows_ and shows or hides projectSection_, which must both
  // exist by now.
  refresh();
}

// The section title sits in the same layout as the rows, and the cast filters it out. isHidden()
// reports an explicit hide, so the result does not depend on the window being on screen.
QList<QWidget*> GradientPresetsSidebar::projectRows() const {
  QList<QWidget*> rows;
  if (projectSection_->isHidden()) return rows;
  for (int i = 0; i < projectRows_->count(); ++i)
    if (auto* row = dynamic_cast<PresetRow*>(projectRows_->itemAt(i)->widget())) rows << row;
  return rows;
}

void GradientPresetsSidebar::refresh() {
  const std::vector<IconGradient> library = model_.libraryGradients();
  // shownLibrary_ starts out empty, so with an empty library equality alone would return before
  // the section was ever hidden. Requiring existing rows lets that first call through.
  if (library == shownLibrary_ && projectRows_->count() > 0) return;
  shownLibrary_ = library;
  // A row may be the one whose trash button is running this refresh.
  while (QLayoutItem* item = projectRows_->takeAt(0)) {
    // Deletion waits for the event loop, so the old row is hidden at once to keep it from showing
    // among the new ones.
    item->widget()->hide();
    item->widget()->deleteLater();
    // takeAt() hands the layout item to the caller, and deleting the item does not delete its
    // widget.
    delete item;
  }
  projectSection_->setVisible(!library.empty());
  if (library.empty()) return;
  projectRows_->addWidget(sectionTitle(localizable("Project"), projectSection_));
  for (const IconGradient& preset : library) {
    // The handlers outlive the local `library`, so they hold copies. Unlike the built-in rows, a
    // reference to `preset` would dangle as soon as this function returns.
    const IconGradient chosen = preset;
    const Uuid id = preset.id;
    projectRows_->addWidget(new PresetRow(
        preset, [this, chosen] { GradientPresets::applyPreset(model_, chosen); },
        [this, id] { GradientPresets::deletePreset(model_, id); }, projectSection_));
  }
}

}  // namespace pictova
