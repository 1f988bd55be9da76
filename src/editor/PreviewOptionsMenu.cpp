/*
 * Builds the options menu from the strip model's state each time it is about to open, so items and
 * check marks match what the strip shows then. A click only calls the model with the choice its
 * item captured by value. Apart from the background choices, which form an exclusive group, no
 * item clears another's mark; the next rebuild sets them all afresh.
 */
#include "editor/PreviewOptionsMenu.h"

#include <QActionGroup>
#include <QStyleOptionMenuItem>

#include "editor/PreviewStripModel.h"
#include "model/LocalizedText.h"
#include "ui/UIText.h"

namespace pictova {

namespace {

// A submenu of choices that marks the chosen item only: the style would draw
// an empty box beside each of the others.
class ChoiceMenu : public QMenu {
 public:
  using QMenu::QMenu;

 protected:
  // Changes the drawing only: the action itself stays checkable. The base class has to fill the
  // option first, since the test reads its checked state.
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
    QMenu::initStyleOption(option, action);
    if (!option->checked) option->checkType = QStyleOptionMenuItem::NotCheckable;
  }
};

QMenu* addChoiceMenu(QMenu* menu, const QString& title) {
  auto* choices = new ChoiceMenu(title, menu);
  menu->addMenu(choices);
  return choices;
}

// An item with the check mark of the current choice.
QAction* addChoice(QMenu* menu, const QString& title, bool chosen) {
  QAction* action = menu->addAction(title);
  action->setCheckable(true);
  action->setChecked(chosen);
  return action;
}

}  // namespace

PreviewOptionsMenu::PreviewOptionsMenu(PreviewStripModel& model, QWidget* parent)
    : QMenu(parent), model_(model) {
  connect(this, &QMenu::aboutToShow, this, &PreviewOptionsMenu::rebuild);
}

void PreviewOptionsMenu::rebuild() {
  clear();
  addDesignVariantMenu();
  // The base design has no variants, so it gets no size choices.
  if (!model_.target().isBaseDesign()) addSizeVariantMenu();
  if (model_.hasCurrentVariant())
    addAction(uiText("Reset Current Variant"), this, [this] { model_.resetCurrentVariant(); });
  addSeparator();
  addEvaluationBackgroundMenu();
}

void PreviewOptionsMenu::addDesignVariantMenu() {
  QMenu* menu = addChoiceMenu(this, uiText("Design variant"));
  // One checked item stands for the base design. It is connected to nothing, as there is no
  // appearance to choose.
  if (model_.target().isBaseDesign()) {
    addChoice(menu, uiText("All variants"), true);
    return;
  }
  const IconAppearance shown = model_.appearance();
  // With a single size chosen, say 48 px, no appearance is checked. Choosing any of them, the
  // shown one included, then leads back to all sizes.
  const bool allSizes = !model_.variantPixelSize();
  for (IconAppearance appearance : model_.designVariantAppearances()) {
    QAction* item = addChoice(menu, QString::fromStdString(model_.appearanceTitle(appearance)),
                              appearance == shown && allSizes);
    connect(item, &QAction::triggered, this,
            [this, appearance] { model_.selectAppearance(appearance); });
  }
  const auto missing = model_.missingAppearances();
  // Leaves out the separator and the submenu when each appearance already has its variant.
  if (missing.empty()) return;
  menu->addSeparator();
  QMenu* create = menu->addMenu(uiText("New appearance variant"));
  for (IconAppearance appearance : missing)
    create->addAction(QString::fromStdString(displayName(appearance)), this,
                      [this, appearance] { model_.createAppearanceVariant(appearance); });
}

void PreviewOptionsMenu::addSizeVariantMenu() {
  QMenu* menu = addChoiceMenu(this, uiText("Size variant"));
  const auto chosen = model_.variantPixelSize();
  connect(addChoice(menu, uiText("All sizes"), !chosen), &QAction::triggered, this,
          [this] { model_.selectVariantPixelSize(std::nullopt); });
  menu->addSeparator();
  for (const auto& size : PlatformPreviewSize::previewSizes(model_.platform())) {
    const QString title = QString::fromStdString(
        localizedFormat("%@ px · %@", {std::to_string(size.pixels), size.detail}));
    // An empty choice equals no size, so while "All sizes" is checked none of these is. The pixels
    // are captured by value because the loop's reference is gone by the time of a click.
    connect(addChoice(menu, title, chosen == size.pixels), &QAction::triggered, this,
            [this, pixels = size.pixels] { model_.selectVariantPixelSize(pixels); });
  }
}

void PreviewOptionsMenu::addEvaluationBackgroundMenu() {
  QMenu* menu = addChoiceMenu(this, uiText("Evaluation background"));
  // An action group is exclusive by default, so checking one background clears the one before. The
  // submenu owns it.
  auto* choices = new QActionGroup(menu);
  for (auto background : allCases<PreviewEvaluationBackground>()) {
    // The labels are the raw values, shown as they stand.
    QAction* item = addChoice(
        menu,
        QString::fromUtf8(rawValue(background).data(), qsizetype(rawValue(background).size())),
        background == model_.evaluationBackground());
    choices->addAction(item);
    connect(item, &QAction::triggered, this,
            [this, background] { model_.setEvaluationBackground(background); });
  }
}

}  // namespace pictova
