/*
 * Builds the controls that edit a gradient draft and keeps them in step with the model, which
 * holds both the draft and the selected stop's id. Edits made here copy the draft, alter the copy
 * and hand it back through setDraft, while refresh carries values the other way. The bindings
 * given to the surface, track, picker and slider rows read the model on every call, so they follow
 * a new draft or selection without being rebuilt. Stop edits look the stop up by id each time and
 * write nothing once it has gone.
 */
#include "gradients/GradientEditingColumn.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "colors/SquareColorPicker.h"
#include "gradients/DesignerStyle.h"
#include "gradients/GradientDesignSurface.h"
#include "gradients/GradientDesignerModel.h"
#include "gradients/GradientSliderRow.h"
#include "gradients/GradientStopEditing.h"
#include "gradients/GradientStopTrack.h"
#include "model/LocalizedText.h"
#include "model/ModelEnums.h"
#include "model/TextUtilities.h"
#include "ui/AppLabel.h"
#include "ui/DeleteChildWidgets.h"
#include "ui/UIText.h"

namespace pictova {

// The model is held by reference and must outlive the column: the callbacks made here still reach
// it while the child widgets are being deleted.
GradientEditingColumn::GradientEditingColumn(GradientDesignerModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 18, 18, 18);
  column->setSpacing(14);

  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  name_ = new QLineEdit(this);
  name_->setPlaceholderText(uiText(localizable("Gradient name")));
  name_->setAccessibleName(name_->placeholderText());
  // textEdited reports typing but not setText, so refresh can fill the field without writing the
  // name back to the draft.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    IconGradient next = model_.draft();
    next.name = text.toStdString();
    model_.setDraft(next);
  });
  header->addWidget(name_, 1);
  auto* kindRow = new QWidget(this);
  kindRow->setFixedWidth(290);
  auto* kindLayout = new QHBoxLayout(kindRow);
  kindLayout->setContentsMargins(0, 0, 0, 0);
  kindLayout->setSpacing(0);
  kinds_ = new QButtonGroup(this);
  kindRow->setAccessibleName(uiText(localizable("Type")));
  for (GradientKind kind : {GradientKind::linear, GradientKind::radial, GradientKind::freeform}) {
    auto* option = new QToolButton(kindRow);
    option->setText(QString::fromStdString(displayName(kind)));
    option->setCheckable(true);
    option->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    option->setMinimumHeight(26);
    // The button's id is the enum value: idClicked casts it back to a kind, and refresh uses it to
    // find the button to check.
    kinds_->addButton(option, static_cast<int>(kind));
    kindLayout->addWidget(option);
  }
  kindRow->setStyleSheet(QStringLiteral(
      "QToolButton { border: 1px solid rgba(255,255,255,0.16); background: rgba(255,255,255,0.06);"
      " padding: 3px 8px; } QToolButton:checked { background: palette(highlight); color: white; }"
      " QToolButton:first { border-top-left-radius: 6px; border-bottom-left-radius: 6px; }"));
  // idClicked comes from clicks and not from setChecked, so checking a button in refresh does not
  // set the kind again.
  connect(kinds_, &QButtonGroup::idClicked, this,
          [this](int id) { setKind(static_cast<GradientKind>(id)); });
  header->addWidget(kindRow);
  auto* reset = new QPushButton(uiText(localizable("New")), this);
  connect(reset, &QPushButton::clicked, this, &GradientEditingColumn::resetDraft);
  header->addWidget(reset);
  column->addLayout(header);

  // The surface and the track share these two bindings, so a stop picked in one becomes the
  // model's selection and the other shows it at its next refresh.
  const Binding<IconGradient> draft{[this] { return model_.draft(); },
                                    [this](const IconGradient& g) { model_.setDraft(g); }};
  const Binding<std::optional<Uuid>> selection{
      [this] { return model_.selectedStopID(); },
      [this](const std::optional<Uuid>& id) { model_.setSelectedStopID(id); }};
  // The surface, the track and the slider rows use this pair to tell the model where an
  // interaction starts and ends.
  auto began = [this] { model_.beginInteraction(); };
  auto ended = [this] { model_.endInteraction(); };
  surface_ = new GradientDesignSurface(draft, selection, began, ended, this);
  column->addWidget(surface_, 1);
  track_ = new GradientStopTrack(draft, selection, began, ended, this);
  column->addWidget(track_);

  auto* hintRow = new QHBoxLayout;
  hintRow->setSpacing(16);
  hint_ = designerLabel({}, DesignerTextStyle::caption, true, this);
  hint_->setWordWrap(true);
  hintRow->addWidget(hint_, 1);
  hintRow->addSpacing(12);
  addStop_ = designerLabelledButton(localizable("Add Stop"), "plus", this);
  connect(addStop_, &QPushButton::clicked, this, &GradientEditingColumn::addStop);
  hintRow->addWidget(addStop_);
  column->addLayout(hintRow);
  column->addWidget(designerDivider(Qt::Horizontal, this));

  // Page order matters: the prompt is added first and becomes index 0, the editor index 1. refresh
  // and showsPrompt rely on those numbers.
  stopEditor_ = new QStackedWidget(this);
  stopEditor_->addWidget(designerLabel(
      uiText(localizable("Select a stop to edit its color, opacity, and position.")),
      DesignerTextStyle::body, true, stopEditor_));
  auto* editor = new QWidget(stopEditor_);
  auto* editorColumn = new QVBoxLayout(editor);
  editorColumn->setContentsMargins(0, 0, 0, 0);
  editorColumn->setSpacing(8);
  auto* colorRow = new QHBoxLayout;
  colorRow->setSpacing(16);
  // With no stop selected the picker reads a default colour, so it can be built and asked for its
  // value before there is a selection.
  const Binding<RGBAColor> stopColor{[this] {
                                       const GradientStop* stop = selectedStop();
                                       return stop ? stop->color : RGBAColor{};
                                     },
                                     [this](const RGBAColor& color) {
                                       changeSelectedStop([&](GradientStop& stop) {
                                         // Without opacity support the alpha is forced back to 1
                                         // after clamping, so a colour picked with alpha 0.5 is
                                         // stored opaque.
                                         stop.color = color.clampedToUnit();
                                         if (!model_.supportsOpacity()) stop.color.alpha = 1;
                                       });
                                     }};
  picker_ = new SquareColorPicker(localizable("Color"), stopColor, model_.supportsOpacity(),
                                  ScreenColorSampler::systemSampler(), editor);
  picker_->setFixedWidth(150);
  colorRow->addWidget(picker_);
  // Opacity support is read here once. Without it no row is made and alpha_ stays null, which
  // refresh and users of alphaRow() must allow for.
  if (model_.supportsOpacity()) {
    alpha_ = new GradientSliderRow(
        localizable("Alpha"), localizable("Alpha"), 0, 1,
        {[this] {
           const GradientStop* stop = selectedStop();
           return stop ? stop->color.alpha : 1.0;
         },
         [this](double a) {
           changeSelectedStop([&](GradientStop& stop) { stop.color.alpha = a; });
         }},
        began, ended, editor);
    alpha_->setMinimumWidth(160 + 52 + 64);
    alpha_->setMaximumWidth(220 + 52 + 64 + 16);
    colorRow->addWidget(alpha_);
  }
  colorRow->addStretch();
  deleteStop_ = designerLabelledButton(localizable("Delete Stop"), "trash", editor);
  connect(deleteStop_, &QPushButton::clicked, this, &GradientEditingColumn::deleteSelectedStop);
  colorRow->addWidget(deleteStop_);
  editorColumn->addLayout(colorRow);

  // The block is hidden or shown as a whole by refresh. Hiding it leaves any x, y and radius
  // already stored in the stops as they are.
  geometry_ = new QWidget(editor);
  auto* geometryColumn = new QVBoxLayout(geometry_);
  geometryColumn->setContentsMargins(0, 0, 0, 0);
  geometryColumn->setSpacing(8);
  geometryColumn->addWidget(designerDivider(Qt::Horizontal, geometry_));
  geometryColumn->addWidget(designerLabel(uiText(localizable("Point Geometry")),
                                          DesignerTextStyle::caption, true, geometry_));
  // Makes the binding for X or Y from a pointer to the member it edits. An unset X falls back to
  // the stop's location and an unset Y to 0.5, so a stop at location 0.3 with neither set shows
  // 0.3 and 0.5. Moving one slider sets that coordinate alone, and a value of 1.2 is stored as 1.
  auto coordinate = [this](std::optional<double> GradientStop::*field, bool isX) {
    return Binding<double>{
        [this, field, isX] {
          const GradientStop* stop = selectedStop();
          if (!stop) return 0.5;
          return (stop->*field).value_or(isX ? stop->location : 0.5);
        },
        [this, field](double v) {
          changeSelectedStop([&](GradientStop& stop) { stop.*field = clamped(v, 0, 1); });
        }};
  };
  x_ = new GradientSliderRow(localizable("X"), localizable("Horizontal point position"), 0, 1,
                             coordinate(&GradientStop::x, true), began, ended, geometry_);
  y_ = new GradientSliderRow(localizable("Y"), localizable("Vertical point position"), 0, 1,
                             coordinate(&GradientStop::y, false), began, ended, geometry_);
  // A stop without its own radius shows the gradient's radius. The first write gives the stop its
  // own value, held between 0.01 and 2, so 0 is stored as 0.01 and the point never shrinks to
  // nothing.
  radius_ = new GradientSliderRow(
      localizable("Radius"), localizable("Point radius"), 0.01, 2,
      {[this] {
         const GradientStop* stop = selectedStop();
         return stop ? stop->radius.value_or(model_.draft().radius) : model_.draft().radius;
       },
       [this](double r) {
         changeSelectedStop([&](GradientStop& stop) { stop.radius = std::clamp(r, 0.01, 2.0); });
       }},
      began, ended, geometry_);
  geometryColumn->addWidget(x_);
  geometryColumn->addWidget(y_);
  geometryColumn->addWidget(radius_);
  editorColumn->addWidget(geometry_);
  stopEditor_->addWidget(editor);
  column->addWidget(stopEditor_);
  // Must come last: refresh uses the widgets made above, and most of their pointers have no value
  // until then.
  refresh();
}

// The result points into the draft's own list of stops, so use it at once and do not keep it
// across a setDraft. It is null both when nothing is selected and when the selected id no longer
// matches a stop.
const GradientStop* GradientEditingColumn::selectedStop() const {
  const auto& id = model_.selectedStopID();
  if (!id) return nullptr;
  const auto& stops = model_.draft().stops;
  const auto found =
      std::find_if(stops.begin(), stops.end(), [&](const GradientStop& s) { return s.id == *id; });
  return found == stops.end() ? nullptr : &*found;
}

// The surface and the stop track end their interactions as they go, through
// callbacks into this column: they go while it is still whole.
GradientEditingColumn::~GradientEditingColumn() { deleteChildWidgets(*this); }

// Works on a copy so that the model receives the whole changed gradient in one setDraft. If the id
// matches no stop, `change` is not called and the draft is not written.
void GradientEditingColumn::changeSelectedStop(const std::function<void(GradientStop&)>& change) {
  const auto& id = model_.selectedStopID();
  if (!id) return;
  IconGradient next = model_.draft();
  const auto found = std::find_if(next.stops.begin(), next.stops.end(),
                                  [&](const GradientStop& s) { return s.id == *id; });
  if (found == next.stops.end()) return;
  change(*found);
  model_.setDraft(next);
}

bool GradientEditingColumn::showsPrompt() const { return stopEditor_->currentIndex() == 0; }

void GradientEditingColumn::refresh() {
  const IconGradient& draft = model_.draft();
  const QString name = QString::fromStdString(draft.name);
  // Setting the same text again would move the cursor to the end while the user types in the
  // middle of the name, so the field is only touched when it differs.
  if (name_->text() != name) name_->setText(name);
  if (QAbstractButton* kind = kinds_->button(static_cast<int>(draft.kind))) kind->setChecked(true);
  hint_->setText(uiText(
      draft.kind == GradientKind::freeform
          ? localizable("Drag a color point to select and position it. Off-canvas points stay "
                        "reachable at the edge.")
          : localizable("Use the handles on the object to position, rotate, and resize the "
                        "gradient.")));
  // These two do not depend on a selection, so they are refreshed before the early return below.
  surface_->refresh();
  track_->refresh();
  const GradientStop* stop = selectedStop();
  stopEditor_->setCurrentIndex(stop ? 1 : 0);
  // The editor page is hidden now, so its controls may keep old values until a stop is selected
  // and refresh runs again.
  if (!stop) return;
  picker_->refresh();
  // The button is off when a single stop is left: with two stops one can be deleted, and then it
  // is disabled.
  deleteStop_->setEnabled(draft.stops.size() >= 2);
  geometry_->setVisible(draft.kind == GradientKind::freeform);
  // alpha_ is null when opacity is not supported.
  for (GradientSliderRow* row : {alpha_, x_, y_, radius_})
    if (row) row->refresh();
}

void GradientEditingColumn::setKind(GradientKind kind) {
  model_.setDraft(GradientStopEditing::withKind(model_.draft(), kind));
}

// The replacement gradient and the stop to select come back together, and both are written so that
// the old selection does not linger.
void GradientEditingColumn::resetDraft() {
  const auto edit = GradientStopEditing::resetDraft(model_.draft());
  model_.setDraft(edit.gradient);
  model_.setSelectedStopID(edit.selection);
}

// The draft is written before the selection, so the new stop's id already matches a stop when it
// is selected. The other way round, selectedStop() would find nothing in between.
void GradientEditingColumn::addStop() {
  const auto edit = GradientStopEditing::addStop(model_.draft());
  model_.setDraft(edit.gradient);
  model_.setSelectedStopID(edit.selection);
}

// An empty result means there is nothing to delete, and then neither draft nor selection is
// written. Otherwise the draft goes first, as in addStop.
void GradientEditingColumn::deleteSelectedStop() {
  const auto edit = GradientStopEditing::deleteStop(model_.draft(), model_.selectedStopID());
  if (!edit) return;
  model_.setDraft(edit->gradient);
  model_.setSelectedStopID(edit->selection);
}

}  // namespace pictova
