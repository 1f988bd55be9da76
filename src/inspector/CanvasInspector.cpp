/*
 * Builds the canvas page once, as three sections of controls bound to the displayed project, and
 * afterwards only updates and shows or hides them. Edits go from a control's signal through a
 * binding into the project. In the other direction refresh() reads the project, sets the toggles
 * and the style picker with their signals blocked, and picks the background rows that suit the
 * style. It uses the widgets made by the section builders without null checks, so all three must
 * have run before it.
 */
#include "inspector/CanvasInspector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "colors/SquareColorPicker.h"
#include "gradients/GradientEditor.h"
#include "inspector/CanvasInspectorBindings.h"
#include "inspector/InspectorChoicePicker.h"
#include "inspector/InspectorControlRow.h"
#include "inspector/InspectorHeader.h"
#include "inspector/InspectorSection.h"
#include "inspector/InspectorSliderRow.h"
#include "inspector/InspectorValueBindings.h"
#include "model/LocalizedText.h"

namespace pictova {

namespace {

// A short explanation under a control: small and dimmed.
QLabel* captionNote(const char* english) {
  // Plain text keeps Qt from treating a translation that contains markup characters as rich text.
  auto* note = new QLabel(QString::fromStdString(localizedText(english)));
  note->setTextFormat(Qt::PlainText);
  note->setWordWrap(true);
  QFont caption = note->font();
  caption.setPointSizeF(caption.pointSizeF() * 0.85);
  note->setFont(caption);
  note->setEnabled(false);  // the dimmed secondary style
  return note;
}

// A title of the style picker's groups: shown, never chosen.
void addGroupTitle(QComboBox* picker, const char* english) {
  // The title is added without item data, unlike a style, so the picker's handler can tell the two
  // apart.
  picker->addItem(QString::fromStdString(localizedText(english)));
  // The cast holds because a QComboBox uses a QStandardItemModel by default; giving the picker
  // another model would break it.
  auto* model = static_cast<QStandardItemModel*>(picker->model());
  QStandardItem* item = model->item(picker->count() - 1);
  item->setFlags(Qt::NoItemFlags);
  QFont bold = item->font();
  bold.setBold(true);
  item->setFont(bold);
}

// The style travels as the item's data, since titles and the separator take up indexes too and an
// index therefore says nothing about the style.
void addStyle(QComboBox* picker, const std::string& title, BackgroundStyle style) {
  picker->addItem(QString::fromStdString(title), static_cast<int>(style));
}

}  // namespace

CanvasInspector::CanvasInspector(InspectorInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(new InspectorHeader(
      localizable("Canvas"), localizable("Apple 1024 px · Android 108 dp"), "app.dashed"));
  layout->addWidget(buildTargetSection());
  layout->addWidget(buildBackgroundSection());
  layout->addWidget(buildGuidesSection());
  // Comes last, because it fills in and shows or hides widgets made by the three builders above.
  refresh();
}

QCheckBox* CanvasInspector::addToggle(InspectorSection* section, const std::string& title,
                                      Binding<bool> value) {
  // "&" would mark a mnemonic ("iOS & iPadOS").
  auto* toggle = new QCheckBox(QString::fromStdString(title).replace('&', QStringLiteral("&&")));
  // Copies the setter before value is moved into toggles_ on the next line; in the reverse order
  // it would be taken from a moved-from binding.
  connect(toggle, &QCheckBox::toggled, this, [set = value.set](bool on) { set(on); });
  // Being in this list is what makes refresh() update the toggle, for the targets and the guides
  // alike.
  toggles_.emplace_back(toggle, std::move(value));
  section->addRow(toggle);
  return toggle;
}

InspectorSection* CanvasInspector::buildTargetSection() {
  auto* section = new InspectorSection(localizable("Target Outputs"));
  section->addRow(captionNote(
      localizable("Controls which platform previews and export packages are available.")));
  for (ExportTarget target : allCases<ExportTarget>()) {
    QCheckBox* toggle =
        addToggle(section, localizedTitle(target), targetOutputBinding(inputs_.project, target));
    // The length is passed along with the pointer, so the raw value needs no terminating null.
    toggle->setObjectName(QStringLiteral("Target Output ") +
                          QString::fromUtf8(rawValue(target).data(), rawValue(target).size()));
    // Kept by target as well, so refresh() can disable the toggle of the last one left.
    targetToggles_[target] = toggle;
  }
  return section;
}

InspectorSection* CanvasInspector::buildBackgroundSection() {
  auto* section = new InspectorSection(localizable("Background"));

  stylePicker_ = new QComboBox;
  stylePicker_->setAccessibleName(QString::fromStdString(localizedText("Style")));
  // The width follows a fixed minimum of characters instead of the longest style name, so a long
  // name does not widen the page.
  stylePicker_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  stylePicker_->setMinimumContentsLength(InspectorChoicePicker::minimumVisibleCharacters);
  addGroupTitle(stylePicker_, localizable("Basic"));
  addStyle(stylePicker_, localizedText("None (Transparent)"), BackgroundStyle::none);
  addStyle(stylePicker_, localizedText("Solid"), BackgroundStyle::solid);
  addStyle(stylePicker_, localizedText("Gradient"), BackgroundStyle::gradient);
  stylePicker_->insertSeparator(stylePicker_->count());
  addGroupTitle(stylePicker_, localizable("Blueprint presets"));
  // The presets are picked by isGridStyle, so a style with a blueprint grid appears here without
  // being named.
  for (BackgroundStyle style : allCases<BackgroundStyle>())
    if (isGridStyle(style)) addStyle(stylePicker_, displayName(style), style);
  // activated fires only when the user chooses an item, even the current one; the binding ignores
  // a style that is already shown.
  connect(stylePicker_, &QComboBox::activated, this, [this](int index) {
    const QVariant style = stylePicker_->itemData(index);
    if (style.isValid())
      backgroundStyleBinding(inputs_.project).set(static_cast<BackgroundStyle>(style.toInt()));
  });
  section->addRow(new InspectorControlRow(localizable("Style"), stylePicker_));

  transparencyNote_ = captionNote(localizable("PNG exports preserve transparency"));
  section->addRow(transparencyNote_);
  // The solid colour lives in backgroundTop, the field that also gives the first stop of the
  // gradient built while none is stored.
  colorRow_ = new SquareColorPicker(localizable("Color"),
                                    inputs_.project.member(&IconProject::backgroundTop), false);
  section->addRow(colorRow_);
  gradientRow_ =
      new GradientEditor(canvasGradientBinding(inputs_.project), inputs_.globalGradients, true);
  section->addRow(gradientRow_);

  // One container holds both sliders and their note, so refresh() can show or hide them together.
  gridRows_ = new QWidget;
  auto* gridLayout = new QVBoxLayout(gridRows_);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  gridLayout->setSpacing(InspectorSection::rowSpacing);
  // Makes one slider for an optional field of the project. The slider itself sees 1 while the
  // field is absent, and the readout goes to the stored value, for which gridReadoutText makes the
  // same choice, so both agree.
  auto gridSlider = [this](const char* title, std::optional<double> IconProject::*field,
                           SliderScale range) {
    const Binding<std::optional<double>> stored = inputs_.project.member(field);
    return new InspectorSliderRow(
        title, defaultingValueBinding(stored, 1), range,
        [stored] { return QString::fromStdString(gridReadoutText(stored.get())); },
        inputs_.sliderInteraction);
  };
  gridDensity_ = gridSlider(localizable("Grid density"), &IconProject::backgroundGridScale,
                            SliderScale{0.5, 2});
  lineIntensity_ = gridSlider(localizable("Line intensity"), &IconProject::backgroundGridOpacity,
                              SliderScale{0.2, 1.5});
  gridLayout->addWidget(gridDensity_);
  gridLayout->addWidget(lineIntensity_);
  gridLayout->addWidget(captionNote(localizable("Procedurally drawn · resolution independent")));
  section->addRow(gridRows_);
  return section;
}

// Both toggles are bound straight to fields of the project, so refresh() needs no special case for
// them.
InspectorSection* CanvasInspector::buildGuidesSection() {
  auto* section = new InspectorSection(localizable("Guides"));
  pixelGrid_ = addToggle(section, localizedText("Pixel grid"),
                         inputs_.project.member(&IconProject::showGrid));
  safeArea_ = addToggle(section, localizedText("Platform safe area"),
                        inputs_.project.member(&IconProject::showSafeArea));
  return section;
}

void CanvasInspector::refresh() {
  const IconProject project = inputs_.project.get();
  for (auto& [toggle, value] : toggles_) {
    // setChecked emits toggled when the state changes, which would write the value just read back
    // into the project.
    const QSignalBlocker blocker(toggle);
    toggle->setChecked(value());
  }
  // The last remaining target cannot be switched off.
  const ExportTargetSet targets = effectiveTargetOutputs(project);
  // With a single target left, its toggle is disabled and the others stay enabled; switching a
  // second one on makes both available again. The binding refuses the last removal as well, so
  // this only shows the rule.
  for (auto& [target, toggle] : targetToggles_)
    toggle->setEnabled(!(targets.size() == 1 && targets.contains(target)));

  const BackgroundStyle style = backgroundStyleBinding(inputs_.project).get();
  {
    const QSignalBlocker blocker(stylePicker_);
    // Looked up by the item's data, because group titles and the separator shift the indexes.
    stylePicker_->setCurrentIndex(stylePicker_->findData(static_cast<int>(style)));
  }
  const bool solid = style == BackgroundStyle::solid;
  // Grid styles count as gradients here, so they show the gradient editor as well as the grid
  // rows.
  const bool gradient = style != BackgroundStyle::none && !solid;
  transparencyNote_->setVisible(style == BackgroundStyle::none);
  colorRow_->setVisible(solid);
  // The colour and gradient rows are refreshed only while shown. That is enough, since a change of
  // style passes through here and updates the row that appears.
  if (solid) colorRow_->refresh();
  gradientRow_->setVisible(gradient);
  if (gradient) gradientRow_->refresh();
  gridRows_->setVisible(isGridStyle(style));
  gridDensity_->refresh();
  lineIntensity_->refresh();
}

}  // namespace pictova
