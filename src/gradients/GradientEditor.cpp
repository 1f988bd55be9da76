/*
 * Shows a bound gradient in one row and offers two ways to change it: copying a library entry, or
 * editing in the designer window. Both write through the same binding, and refresh then reads it
 * again, since the row keeps no gradient of its own. Project colours come from an environment
 * looked up when the control is shown and again when the designer opens, because the control may
 * have been placed elsewhere by then.
 */
#include "gradients/GradientEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "colors/ProjectColorEnvironment.h"
#include "gradients/DesignerStyle.h"
#include "gradients/GradientDesignerWindowController.h"
#include "gradients/GradientPreviewView.h"
#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"
#include "ui/ElidedLabel.h"
#include "ui/UIText.h"

namespace pictova {

// The designer controller gets this control as its owner, which ties the designer window's life to
// the row's. No environment is looked up here: that waits until the control is shown or the
// designer is opened.
GradientEditor::GradientEditor(Binding<IconGradient> gradient,
                               Binding<std::vector<IconGradient>> globalGradients,
                               bool supportsOpacity, QWidget* parent)
    : QWidget(parent),
      gradient_(std::move(gradient)),
      globalGradients_(std::move(globalGradients)),
      supportsOpacity_(supportsOpacity),
      designer_(new GradientDesignerWindowController(this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);

  tile_ = new GradientPreviewView(7, 0.18, this);
  tile_->setFixedSize(72, 42);
  row->addWidget(tile_);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  // Both lines elide, so a long name or translation never widens the row.
  name_ = new ElidedLabel(this);
  QFont nameFont = designerFont(DesignerTextStyle::caption, name_->font());
  nameFont.setWeight(QFont::DemiBold);
  name_->setFont(nameFont);
  summary_ = new ElidedLabel(this);
  styleDesignerLabel(summary_, DesignerTextStyle::caption2, true);
  texts->addStretch();
  texts->addWidget(name_);
  texts->addWidget(summary_);
  texts->addStretch();
  row->addLayout(texts, 1);
  row->addSpacing(4);

  libraryMenu_ = new QMenu(this);
  libraryButton_ = new QToolButton(this);
  libraryButton_->setAutoRaise(true);
  libraryButton_->setPopupMode(QToolButton::InstantPopup);
  libraryButton_->setIcon(AppSymbol::icon("books.vertical", palette().color(QPalette::ButtonText)));
  libraryButton_->setIconSize(QSize(19, 19));
  libraryButton_->setToolTip(uiText(localizable("Choose a gradient from the Brand Library")));
  libraryButton_->setMenu(libraryMenu_);
  libraryButton_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
  // Filling the menu just before it opens means library changes need no signal to reach it.
  connect(libraryMenu_, &QMenu::aboutToShow, this, &GradientEditor::rebuildLibraryMenu);
  row->addWidget(libraryButton_);

  editButton_ = new QPushButton(uiText(localizable("Edit…")), this);
  connect(editButton_, &QPushButton::clicked, this, &GradientEditor::openDesigner);
  row->addWidget(editButton_);

  // The designer writes the binding directly, so this signal is what tells the row to read it
  // again.
  connect(designer_, &GradientDesignerWindowController::gradientWritten, this,
          &GradientEditor::refresh);
  refresh();
}

GradientEditor::~GradientEditor() = default;

// The placeholders are filled in order, kind first and count second, so a gradient with three
// stops gives "3" for the second one.
QString GradientEditor::summaryText(const IconGradient& gradient) {
  return QString::fromStdString(localizedFormat(
      "%@ · %@ stops", {displayName(gradient.kind), std::to_string(gradient.stops.size())}));
}

// The gradient is read once, so tile, name and summary all show the same state. An empty library
// hides the button, and it comes back at the first refresh after the library has entries.
void GradientEditor::refresh() {
  const IconGradient gradient = gradient_();
  tile_->setGradient(gradient);
  name_->setFullText(QString::fromStdString(gradient.name));
  summary_->setFullText(summaryText(gradient));
  libraryButton_->setVisible(!globalGradients_().empty());
}

void GradientEditor::rebuildLibraryMenu() {
  // Clearing deletes the menu's old actions and their connections with them, so reopening the menu
  // does not pile up entries.
  libraryMenu_->clear();
  for (const IconGradient& entry : globalGradients_()) {
    QAction* action = libraryMenu_->addAction(QString::fromStdString(entry.name));
    action->setData(QString::fromStdString(entry.id.text()));
    // The lambda keeps the id by value because `entry` ends with the loop. The gradient itself is
    // looked up again when chosen.
    const Uuid id = entry.id;
    connect(action, &QAction::triggered, this, [this, id] { chooseLibraryGradient(id); });
  }
}

// Searches the library as it is now. An entry removed since the menu opened matches nothing and
// leaves the bound gradient alone; if an id occurs twice, the first entry is used.
void GradientEditor::chooseLibraryGradient(const Uuid& libraryGradientId) {
  for (const IconGradient& entry : globalGradients_()) {
    if (entry.id != libraryGradientId) continue;
    IconGradient copy = entry;
    // The bound gradient keeps its identity and takes over the rest, so choosing entry B while A
    // is bound gives B's name and stops under A's id.
    copy.id = gradient_().id;
    if (!supportsOpacity_)
      for (auto& stop : copy.stops) stop.color.alpha = 1;
    gradient_.set(copy);
    refresh();
    return;
  }
}

void GradientEditor::openDesigner() {
  // Runs first so that the colours and actions passed on come from the environment that applies
  // now. With none, the designer gets an empty colour list and default actions.
  watchEnvironment();
  const ProjectColorEnvironment* environment = environment_.data();
  designer_->show(gradient_, globalGradients_, supportsOpacity_,
                  environment ? environment->colors() : std::vector<ProjectColorSwatch>{},
                  environment ? environment->actions() : ProjectColorActions{});
}

void GradientEditor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  watchEnvironment();
  refresh();
}

// Project colours that change while the designer is open reach its pickers
// without reopening it; the colour actions follow only on the next "Edit…".
void GradientEditor::watchEnvironment() {
  // An unchanged environment returns early, which keeps one connection however often the control
  // is shown. A different one is connected only after the old one's signals are cut, so stale
  // colours cannot reach the designer. If the old one was deleted, the QPointer is null and Qt has
  // already dropped the connection.
  ProjectColorEnvironment* found = ProjectColorEnvironment::find(this);
  if (found == environment_) return;
  if (environment_) disconnect(environment_, nullptr, this, nullptr);
  environment_ = found;
  if (!found) return;
  connect(found, &ProjectColorEnvironment::colorsChanged, this, [this] {
    if (environment_ && designer_->hasSession())
      designer_->setProjectColors(environment_->colors());
  });
}

}  // namespace pictova
