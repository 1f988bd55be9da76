/*
 * Builds the inspector rows that edit one layer's opacity, blending and effects. buildRows()
 * creates widgets over bindings derived from editedLayer(): an edit travels from a widget through
 * its binding's set, and the callbacks registered with onRefresh() bring current values back to
 * the widgets. rowsKey() sums up the switches that decide which rows buildRows() creates, so the
 * two have to agree. Style presets take a separate path, through a menu filled from layerStyles_,
 * whose entries change the layer, the preset list or a whole group. effectsSection() packs the
 * finished widget with its refresh callback.
 */
#include "inspector/EffectsSection.h"

#include <QCheckBox>
#include <QMenu>
#include <QToolButton>

#include "inspector/EffectBindings.h"
#include "inspector/InspectorChoicePicker.h"
#include "inspector/InspectorControlRow.h"
#include "inspector/InspectorValueBindings.h"
#include "inspector/LayerStyleActions.h"
#include "inspector/NumberField.h"
#include "inspector/SliderReadouts.h"
#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"
#include "ui/UIText.h"

namespace pictova {
namespace {

constexpr SliderScale unitRange{0, 1};

}  // namespace

// The refresh() call stands in the body because layerStyles_ and options_ are set by then, and
// buildRows() reads both. Virtual calls made from here also reach this class's overrides, which
// they would not do from the base class constructor.
EffectsSection::EffectsSection(Binding<IconLayer> layer, Binding<IconProject> project,
                               Binding<std::vector<LayerStylePreset>> layerStyles, Options options,
                               QWidget* parent)
    : InspectorLayerRows(std::move(layer), std::move(project), parent),
      layerStyles_(std::move(layerStyles)),
      options_(std::move(options)) {
  refresh();
}

// The key is the layer's id followed by one digit each for shadow, inner shadow, glow and glass. A
// layer with shadow opacity 0.4 and only glass enabled besides ends in "1001". These are the same
// tests buildRows() makes, so a new conditional block there needs its digit here. Values that only
// change what a row displays, such as a colour or radius, stay out of the key.
std::string EffectsSection::rowsKey() const {
  const IconLayer layer = layer_();
  std::string key = layer.id.text();
  for (bool on : {layer.shadowOpacity > 0, layer.innerShadowEnabled.value_or(false),
                  layer.glowEnabled.value_or(false), layer.glassEnabled.value_or(false)})
    key += on ? '1' : '0';
  return key;
}

void EffectsSection::applyLayerStyle(const LayerStylePreset& preset) {
  editedLayer().set(layer_().applyingStylePreset(preset));
}

void EffectsSection::saveCurrentLayerStyle() {
  std::vector<LayerStylePreset> presets = layerStyles_();
  // The size is taken before the new preset is appended, so with two presets stored
  // layerStyleFrom() receives 2.
  presets.push_back(layerStyleFrom(layer_(), presets.size()));
  layerStyles_.set(presets);
  refresh();
}

// Works on a copy of the project and stores it with a single set, however many layers the group
// has. The pictova:: prefix is needed because this method's own name hides the free function of
// the same name.
void EffectsSection::applyStyleToGroup(const LayerStylePreset& preset, const Uuid& groupID) {
  IconProject project = project_();
  pictova::applyStyleToGroup(project, preset, groupID);
  project_.set(project);
  refresh();
}

// Runs when the button is built, on refresh and just before the menu opens, so the entries follow
// the current presets and the layer's current group. The group submenu appears only when the layer
// belongs to a group and there is at least one preset; the save entry is present even with no
// presets.
void EffectsSection::rebuildStylesMenu() {
  stylesMenu_->clear();
  const std::vector<LayerStylePreset> presets = layerStyles_();
  for (const auto& preset : presets) {
    // The preset is captured by value, because the local list is gone by the time the entry is
    // triggered.
    stylesMenu_->addAction(QString::fromStdString(preset.name), this,
                           [this, preset] { applyLayerStyle(preset); });
  }
  if (!presets.empty()) stylesMenu_->addSeparator();
  stylesMenu_->addAction(uiText("Save Current Layer Style"), this,
                         [this] { saveCurrentLayerStyle(); });
  const std::optional<Uuid> groupID = layer_().groupID;
  if (groupID && !presets.empty()) {
    stylesMenu_->addSeparator();
    QMenu* group = stylesMenu_->addMenu(uiText("Apply Style to Group"));
    for (const auto& preset : presets) {
      group->addAction(QString::fromStdString(preset.name), this,
                       [this, preset, id = *groupID] { applyStyleToGroup(preset, id); });
    }
  }
}

void EffectsSection::buildRows() {
  const Binding<IconLayer> layer = editedLayer();
  // This snapshot only decides which effect blocks are created below. The rows themselves read
  // through the bindings, so they show later values without being rebuilt.
  const IconLayer shown = layer();

  stylesButton_ = new QToolButton;
  stylesButton_->setText(uiText("Layer Styles"));
  stylesButton_->setIcon(
      AppSymbol::icon("slider.horizontal.3", palette().color(QPalette::WindowText)));
  stylesButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  stylesButton_->setPopupMode(QToolButton::InstantPopup);
  // The button is the menu's parent because setMenu() does not take ownership; this way the menu
  // is destroyed together with the button.
  stylesMenu_ = new QMenu(stylesButton_);
  stylesButton_->setMenu(stylesMenu_);
  connect(stylesMenu_, &QMenu::aboutToShow, this, [this] { rebuildStylesMenu(); });
  rebuildStylesMenu();
  addRow(stylesButton_);

  auto* blend = enumChoicePicker(localizable("Blend mode"),
                                 defaultingChoiceBinding(layer.member(&IconLayer::blendMode)));
  onRefresh([blend] { blend->refresh(); });
  addRow(new InspectorControlRow(localizable("Blend mode"), blend));
  addSlider(localizable("Layer opacity"), layer.member(&IconLayer::opacity), unitRange,
            percentReadout);
  addDivider();

  // Shadow has no flag of its own: an opacity above 0 means it is on. The check box and the
  // Opacity slider therefore share this one value, and dragging the slider down to 0 also makes
  // the condition for the shadow rows false.
  const Binding<double> shadowOpacity = layer.member(&IconLayer::shadowOpacity);
  addRow(toggle(localizable("Shadow"), shadowEnabledBinding(shadowOpacity)));
  if (shown.shadowOpacity > 0) {
    addColorRow(
        localizable("Shadow color"),
        defaultingColorBinding(layer.member(&IconLayer::shadowColor), EffectDefaults::shadowColor));
    addNumber(localizable("Blur"), layer.member(&IconLayer::shadowRadius));
    addNumber(localizable("X"), defaultingValueBinding(layer.member(&IconLayer::shadowOffsetX),
                                                       EffectDefaults::shadowOffsetX));
    addNumber(localizable("Y"), defaultingValueBinding(layer.member(&IconLayer::shadowOffsetY),
                                                       EffectDefaults::shadowOffsetY));
    addSlider(localizable("Opacity"), shadowOpacity, unitRange, percentReadout);
  }
  addDivider();

  addRow(toggle(localizable("Inner shadow"),
                defaultingFlagBinding(layer.member(&IconLayer::innerShadowEnabled))));
  if (shown.innerShadowEnabled.value_or(false)) {
    addColorRow(localizable("Inner color"),
                defaultingColorBinding(layer.member(&IconLayer::innerShadowColor),
                                       EffectDefaults::innerShadowColor));
    addNumber(localizable("Blur"),
              defaultingValueBinding(layer.member(&IconLayer::innerShadowRadius),
                                     EffectDefaults::innerShadowRadius));
    addNumber(localizable("X"), defaultingValueBinding(layer.member(&IconLayer::innerShadowOffsetX),
                                                       EffectDefaults::innerShadowOffsetX));
    addNumber(localizable("Y"), defaultingValueBinding(layer.member(&IconLayer::innerShadowOffsetY),
                                                       EffectDefaults::innerShadowOffsetY));
  }
  addDivider();

  addRow(toggle(localizable("Glow"), defaultingFlagBinding(layer.member(&IconLayer::glowEnabled))));
  if (shown.glowEnabled.value_or(false)) {
    // The glow takes the layer's fill colour until one is chosen.
    const Binding<std::optional<RGBAColor>> glowColor = layer.member(&IconLayer::glowColor);
    // The getter looks up the fill on each read, so the row follows a changed fill as long as no
    // glow colour is stored, which a fixed default could not do. Only the set half of the
    // defaulting binding is used, to store a chosen colour.
    addColorRow(localizable("Glow color"),
                {[layer, glowColor] { return glowColor().value_or(layer().fill); },
                 defaultingColorBinding(glowColor, {}).set});
    addNumber(localizable("Radius"), defaultingValueBinding(layer.member(&IconLayer::glowRadius),
                                                            EffectDefaults::glowRadius));
    addSlider(
        localizable("Intensity"),
        defaultingValueBinding(layer.member(&IconLayer::glowOpacity), EffectDefaults::glowOpacity),
        unitRange, percentReadout);
  }
  addDivider();

  // Blur has no switch, so its slider is shown for each layer and rowsKey() has no digit for it.
  addSlider(
      localizable("Gaussian blur"),
      defaultingValueBinding(layer.member(&IconLayer::blurRadius), EffectDefaults::blurRadius),
      {0, 64}, wholePixelsReadout);
  addDivider();

  addRow(
      toggle(localizable("Glass"), defaultingFlagBinding(layer.member(&IconLayer::glassEnabled))));
  if (shown.glassEnabled.value_or(false)) {
    addColorRow(
        localizable("Glass tint"),
        defaultingColorBinding(layer.member(&IconLayer::glassTint), EffectDefaults::glassTint));
    addSlider(localizable("Glass opacity"),
              defaultingValueBinding(layer.member(&IconLayer::glassOpacity),
                                     EffectDefaults::glassOpacity),
              unitRange, percentReadout);
    addSlider(localizable("Refraction"),
              defaultingValueBinding(layer.member(&IconLayer::glassRefraction),
                                     EffectDefaults::glassRefraction),
              unitRange, percentReadout);
    addSlider(localizable("Specular"),
              defaultingValueBinding(layer.member(&IconLayer::glassSpecular),
                                     EffectDefaults::glassSpecular),
              unitRange, percentReadout);
    addSlider(localizable("Light direction"),
              defaultingValueBinding(layer.member(&IconLayer::glassLightAngle),
                                     EffectDefaults::glassLightAngle),
              {0, 360}, wholeDegreesReadout);
  }
  onRefresh([this] { rebuildStylesMenu(); });
}

// The box gets its state before toggled is connected, so building the row writes nothing. With box
// as the context object, the connection ends when the box is destroyed.
QWidget* EffectsSection::toggle(const char* title, Binding<bool> on) {
  auto* box = new QCheckBox(uiText(title));
  box->setChecked(on());
  onRefresh([box, on] {
    // Without the blocker, showing a value changed elsewhere would emit toggled and write it
    // straight back as if the user had edited it.
    const QSignalBlocker blocker(box);
    box->setChecked(on());
  });
  connect(box, &QCheckBox::toggled, box, [on](bool checked) { on.set(checked); });
  return box;
}

// The readout text is computed from the binding's getter each time it is asked for, so it reports
// the bound value and not the one present when the row was built.
void EffectsSection::addSlider(const char* title, Binding<double> value, SliderScale range,
                               std::string (*readout)(double)) {
  auto* row = new InspectorSliderRow(
      title, value, range,
      [get = value.get, readout] { return QString::fromStdString(readout(get())); },
      options_.sliderCallbacks, options_.scheduleAfter);
  onRefresh([row] { row->refresh(); });
  addRow(row);
}

void EffectsSection::addNumber(const char* title, Binding<double> value) {
  auto* field = new NumberField(title, std::move(value), "px", 1);
  onRefresh([field] { field->refresh(); });
  addRow(field);
}

// The section is created without a parent, so the caller has to place it in a widget tree or
// delete it. The returned callback holds a plain pointer and must not be called once the section
// is destroyed.
InspectorSectionContent effectsSection(const LayerSectionInputs& inputs) {
  auto* section =
      new EffectsSection(inputs.layer, inputs.project, inputs.layerStyles,
                         {.sliderCallbacks = inputs.sliderInteraction, .scheduleAfter = {}});
  return {section, [section] { section->refresh(); }};
}

}  // namespace pictova
