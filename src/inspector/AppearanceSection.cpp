/*
 * Builds the rows that edit one layer's appearance and keeps them showing its stored values. The
 * list of rows is worked out from the layer, and the editing controls get bindings into it. Edits
 * travel from a control's signal through its binding into the layer, while callbacks registered
 * with onRefresh read the bindings again to show changes made elsewhere. Where a signal also fires
 * for a change made by code, it is blocked during a refresh, or showing a value would write it
 * back.
 */
#include "inspector/AppearanceSection.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "gradients/GradientEditor.h"
#include "inspector/FontPicker.h"
#include "inspector/InspectorChoicePicker.h"
#include "inspector/InspectorControlRow.h"
#include "inspector/InspectorValueBindings.h"
#include "inspector/NumberField.h"
#include "inspector/SymbolPicker.h"
#include "model/LocalizedText.h"
#include "model/SizeLimit.h"
#include "render/IconRenderer.h"
#include "ui/AppSymbol.h"
#include "ui/ElidedLabel.h"
#include "ui/SegmentedControlStyle.h"
#include "ui/UIText.h"

namespace pictova {
namespace {

// Lets a picker that works with plain strings edit an optional field: an absent name reads as the
// empty string, and a chosen one is handed to the field's setter.
Binding<std::string> optionalNameBinding(Binding<std::optional<std::string>> field) {
  return {[get = field.get] { return get().value_or(std::string()); },
          [set = field.set](const std::string& value) { set(value); }};
}

}  // namespace

AppearanceSection::AppearanceSection(Binding<IconLayer> layer, Binding<IconProject> project,
                                     Binding<std::vector<IconGradient>> globalGradients,
                                     Options options, QWidget* parent)
    : InspectorLayerRows(std::move(layer), std::move(project), parent),
      globalGradients_(std::move(globalGradients)),
      options_(std::move(options)) {
  // Calling an empty std::function throws, so both options get their defaults before the rows that
  // use them are built.
  if (!options_.measureText) options_.measureText = IconRenderer::textSize;
  if (!options_.fontPicker)
    options_.fontPicker = [](Binding<std::string> name) {
      auto* picker = new FontPicker(std::move(name));
      // The refresh function holds a bare pointer, so it may run only while the picker exists.
      return InspectorSectionContent{picker, [picker] { picker->refresh(); }};
    };
  // In this constructor's body virtual calls already reach this class's rowsKey and buildRows;
  // during the base constructor they would not.
  refresh();
}

// Joins the layer's id with the numbers of its rows: fillMode, gradient and exportRole give the id
// followed by ",0,3,15". Another layer or another set of rows changes the key, while an edit that
// leaves the rows alone does not.
std::string AppearanceSection::rowsKey() const {
  const IconLayer layer = layer_();
  std::string key = layer.id.text();
  for (AppearanceRow row : appearanceRows(layer)) key += "," + std::to_string(int(row));
  return key;
}

// The list is stored before the widgets are made from it, so shownRows() gives the same rows in
// the same order.
void AppearanceSection::buildRows() {
  shownRows_ = appearanceRows(layer_());
  for (AppearanceRow row : shownRows_) addAppearanceRow(row);
}

// Controls are handed bindings rather than values, so each refresh reads the layer as it is then.
// The switch has no default: an AppearanceRow without a case here would be listed in shownRows_
// but get no widget.
void AppearanceSection::addAppearanceRow(AppearanceRow row) {
  const Binding<IconLayer> layer = editedLayer();
  // Registers a control's refresh and returns the same pointer, so a control can be made,
  // registered and added in one expression. It is generic because the controls need only have a
  // refresh() method, not a common base class.
  const auto refreshing = [this](auto* control) {
    onRefresh([control] { control->refresh(); });
    return control;
  };
  switch (row) {
    case AppearanceRow::fillMode: {
      auto* picker = refreshing(enumChoicePicker(localizable("Fill"), svgFillModeBinding(layer)));
      addRow(new InspectorControlRow(localizable("Fill"), picker));
      break;
    }
    case AppearanceRow::paintMode:
      addRow(paintModeRow());
      break;
    case AppearanceRow::color:
      addColorRow(localizable("Color"), layer.member(&IconLayer::fill));
      break;
    case AppearanceRow::gradient: {
      auto* editor =
          refreshing(new GradientEditor(layerGradientBinding(layer), globalGradients_, true));
      addRow(editor);
      break;
    }
    case AppearanceRow::shape: {
      auto* picker =
          refreshing(enumChoicePicker(localizable("Shape"), layer.member(&IconLayer::shape)));
      addRow(new InspectorControlRow(localizable("Shape"), picker));
      break;
    }
    case AppearanceRow::radius:
      addRow(refreshing(
          new NumberField(localizable("Radius"), layer.member(&IconLayer::cornerRadius), "px", 1)));
      break;
    case AppearanceRow::stroke:
      addRow(strokeToggle());
      break;
    case AppearanceRow::strokeColor:
      // An absent stroke colour is shown as opaque white, and the width row below likewise shows 8
      // for an absent width.
      addColorRow(
          localizable("Stroke color"),
          defaultingColorBinding(layer.member(&IconLayer::strokeColor), defaultStrokeColor));
      break;
    case AppearanceRow::strokeWidth:
      addRow(refreshing(new NumberField(
          localizable("Width"),
          defaultingValueBinding(layer.member(&IconLayer::strokeWidth), defaultStrokeWidth), "px",
          1)));
      break;
    case AppearanceRow::symbol:
      addRow(refreshing(new SymbolPicker(layer.member(&IconLayer::symbolName))));
      break;
    case AppearanceRow::text:
      addRow(textField());
      break;
    case AppearanceRow::font: {
      // The factory returns a widget together with its refresh function, so any font chooser fits;
      // that function is registered directly instead of through the helper above.
      const InspectorSectionContent picker =
          options_.fontPicker(optionalNameBinding(layer.member(&IconLayer::fontName)));
      onRefresh(picker.refresh);
      addRow(picker.widget);
      break;
    }
    case AppearanceRow::size:
      // Writing a size also widens the layer's frame to fit its text, which is why this binding
      // needs the measuring function.
      addRow(refreshing(new NumberField(localizable("Size"),
                                        textSizeBinding(layer, options_.measureText), "px", 1)));
      break;
    case AppearanceRow::source: {
      auto* name = new ElidedLabel;
      name->setFullText(QString::fromStdString(layer_().sourceFilename.value_or("")));
      name->setTextInteractionFlags(Qt::TextSelectableByMouse);
      addRow(new InspectorControlRow(localizable("Source"), name));
      break;
    }
    case AppearanceRow::vectorNote:
      addRow(vectorNote());
      break;
    case AppearanceRow::exportRole: {
      auto* picker = refreshing(
          enumChoicePicker(localizable("Export role"),
                           defaultingChoiceBinding(layer.member(&IconLayer::exportRole))));
      addRow(new InspectorControlRow(localizable("Export role"), picker));
      break;
    }
  }
}

// The button ids are the integer values of LayerPaintMode. That lets a refresh find the button for
// a mode and a click turn its id back into a mode.
QWidget* AppearanceSection::paintModeRow() {
  const Binding<LayerPaintMode> mode = paintModeBinding(editedLayer());
  auto* segments = new QWidget;
  auto* layout = new QHBoxLayout(segments);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* group = new QButtonGroup(segments);
  group->setExclusive(true);
  for (LayerPaintMode choice : allLayerPaintModes) {
    auto* segment = new QToolButton;
    segment->setText(QString::fromStdString(displayName(choice)));
    segment->setCheckable(true);
    segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The names are set before the style sheet is applied, so selectors by object name can match
    // the two end segments.
    if (choice == allLayerPaintModes.front()) segment->setObjectName("firstSegment");
    if (choice == allLayerPaintModes.back()) segment->setObjectName("lastSegment");
    group->addButton(segment, int(choice));
    layout->addWidget(segment);
  }
  segments->setStyleSheet(segmentedControlStyle());
  segments->setAccessibleName(uiText("Fill"));
  // Checking one button of an exclusive group unchecks the other. It does not emit idClicked, so
  // this needs no signal blocker.
  const auto show = [group, mode] { group->button(int(mode()))->setChecked(true); };
  show();
  onRefresh(show);
  // A click on the segment already checked still emits idClicked; the comparison keeps it from
  // writing the layer again.
  connect(group, &QButtonGroup::idClicked, segments, [mode](int id) {
    if (LayerPaintMode(id) != mode()) mode.set(LayerPaintMode(id));
  });
  return new InspectorControlRow(localizable("Fill"), segments);
}

QWidget* AppearanceSection::strokeToggle() {
  const Binding<bool> enabled = strokeEnabledBinding(editedLayer());
  auto* toggle = new QCheckBox(uiText("Stroke"));
  // Set before the signal is connected, so showing the initial state writes nothing.
  toggle->setChecked(enabled());
  onRefresh([toggle, enabled] {
    // toggled also fires when code changes the state, so without the blocker a refresh would write
    // the stroke settings.
    const QSignalBlocker blocker(toggle);
    toggle->setChecked(enabled());
  });
  connect(toggle, &QCheckBox::toggled, toggle, [enabled](bool on) { enabled.set(on); });
  return toggle;
}

QWidget* AppearanceSection::textField() {
  const Binding<std::string> text = editedLayer().member(&IconLayer::text);
  auto* field = new QLineEdit(QString::fromStdString(text()));
  field->setPlaceholderText(uiText("Text"));
  field->setAccessibleName(uiText("Text"));
  // A character takes at most three bytes of UTF-8 (four for a pair of
  // surrogates): typed text stays within what a saved file may hold.
  field->setMaxLength(int(maxLayerTextBytes / 3));
  // Every keystroke is written; the text shown follows changes made elsewhere.
  connect(field, &QLineEdit::textEdited, field,
          [text](const QString& typed) { text.set(typed.toStdString()); });
  // setText does not emit textEdited, so a refresh cannot write the text back.
  onRefresh([field, text] {
    const QString current = QString::fromStdString(text());
    // After a keystroke the field already holds the stored text. Setting it again would move the
    // cursor to the end and clear the undo history.
    if (field->text() != current) field->setText(current);
  });
  return new InspectorControlRow(localizable("Text"), field);
}

QWidget* AppearanceSection::vectorNote() {
  const QColor green(52, 168, 83);
  auto* note = new QWidget;
  auto* layout = new QHBoxLayout(note);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  auto* title = new QLabel(uiText("Vector SVG · rendered at every target size"));
  QFont caption = title->font();
  caption.setPointSizeF(caption.pointSizeF() * 0.85);
  title->setFont(caption);
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, green);
  title->setPalette(palette);
  auto* icon = new QLabel;
  // Measured after the font is reduced, so the icon is as high as the smaller text.
  const int side = title->fontMetrics().height();
  icon->setPixmap(AppSymbol::icon("checkmark.seal.fill", green).pixmap(side, side));
  layout->addWidget(icon);
  layout->addWidget(title, 1);
  return note;
}

// Uses the default options. The widget has no parent yet, so the receiver must place or delete it,
// and must not call the refresh function once it is gone.
InspectorSectionContent appearanceSection(const LayerSectionInputs& inputs) {
  auto* section = new AppearanceSection(inputs.layer, inputs.project, inputs.globalGradients);
  return {section, [section] { section->refresh(); }};
}

}  // namespace pictova
