/*
 * Builds the chooser's widgets and connects them to one ProjectColorChooserState, which holds the
 * data. An edit in any control goes through a binding into the state, and showState() then copies
 * the state back to the widgets, so the controls never talk to each other. Code that changes the
 * state from here has to call showState() afterwards, because the state sends no notice of its
 * own. Focus, show and hide events are passed on too, since they decide when a hex text is
 * committed and when a colour is published.
 */
#include "colors/ProjectColorChooser.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "colors/ChooserDrawing.h"
#include "colors/ChooserNumberRow.h"
#include "colors/ColorSwatchView.h"
#include "colors/HueStrip.h"
#include "colors/SaturationBrightnessField.h"
#include "model/LocalizedText.h"

namespace pictova {
namespace {

QString shown(const std::string& text) { return QString::fromStdString(text); }

// Made without a parent, like the other widgets here; the layout it is added to hands it to the
// widget that owns the layout.
QLabel* secondaryLabel(const QString& caption) {
  auto* label = new QLabel(caption);
  label->setEnabled(false);  // the dimmed secondary style
  return label;
}

QFrame* divider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

// Without a `scheduleAfter` a single-shot QTimer does the waiting. `this` is its context object,
// so a timer still running when the chooser is destroyed does not fire into it.
ProjectColorChooser::ProjectColorChooser(Binding<RGBAColor> selection, bool supportsOpacity,
                                         std::shared_ptr<ScreenColorSampler> sampler,
                                         ColorPublishWindow::ScheduleAfter scheduleAfter,
                                         QWidget* parent)
    : QWidget(parent),
      state_(
          std::move(selection), supportsOpacity,
          scheduleAfter ? std::move(scheduleAfter)
                        : [this](std::chrono::milliseconds delay,
                                 std::function<void()>
                                     run) { QTimer::singleShot(delay, this, std::move(run)); }),
      sampler_(std::move(sampler)) {
  // Every control edits the working colour; each edit shows at once everywhere.
  Binding<HSBAColor> working = state_.workingBinding();
  // The capture copies the state's own setter before the assignment replaces it, so the new setter
  // calls the old one and not itself.
  working.set = [this, set = working.set](const HSBAColor& color) {
    set(color);
    showState();
  };
  // Runs when an interaction with the field or the strip ends, so the final colour does not wait
  // for the publishing window.
  auto publishNow = [this] {
    state_.publishImmediately();
    showState();
  };
  field_ = new SaturationBrightnessField(working, publishNow);
  field_->setFixedSize(390, 340);
  // Steps of 1/18 from 0 to 1 make 19 colours, 20 degrees apart, with red at both ends.
  hueStrip_ = new HueStrip(working, publishNow, hueSpectrumColors(0, 1, 1.0 / 18));
  // The strip's marker overhangs it on both sides, into the spacing beside it,
  // so the strip itself stays 28 wide and 12 from the field.
  const QMargins overhang = hueStrip_->contentsMargins();
  hueStrip_->setFixedSize(28 + overhang.left() + overhang.right(), 340);

  auto* controls = new QHBoxLayout;
  // The strip's left margin of 4 makes up the rest: 8 + 4 = 12.
  controls->setSpacing(12 - overhang.left());
  controls->addWidget(field_, 0, Qt::AlignTop);
  controls->addWidget(hueStrip_, 0, Qt::AlignTop);
  auto* left = new QVBoxLayout;
  left->setSpacing(12);
  left->addLayout(controls);
  left->addWidget(secondaryLabel(shown(localizedText("Saturation / brightness"))));
  left->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(18);
  layout->addLayout(left);
  layout->addWidget(buildRightColumn(), 0, Qt::AlignTop);
  layout->addStretch();
  // Has to come last: it uses the hex field, eyedropper, swatch and rows that buildRightColumn()
  // creates.
  showState();
}

// Also fills newSwatch_, eyedropper_, hexField_ and rows_. Call it once, since rows_ is appended
// to, and before the first showState().
QWidget* ProjectColorChooser::buildRightColumn() {
  newSwatch_ = new ColorSwatchView([this] { return state_.working().rgba(); });
  // Not kept in a member, because the state sets current() once, at construction, and this swatch
  // needs no later update.
  auto* currentSwatch = new ColorSwatchView([this] { return state_.current(); });
  eyedropper_ = new QToolButton;
  eyedropper_->setIcon(pickerGlyph(palette().color(QPalette::ButtonText), 22));
  eyedropper_->setIconSize(QSize(22, 22));
  eyedropper_->setAutoRaise(true);
  eyedropper_->setFixedSize(34, 34);
  eyedropper_->setToolTip(shown(localizedText("Pick a color from anywhere on screen")));
  eyedropper_->setAccessibleName(shown(localizedText("Pick color from screen")));
  connect(eyedropper_, &QToolButton::clicked, this, [this] { pickFromScreen(); });

  auto* newRow = new QHBoxLayout;
  newRow->setSpacing(8);
  newRow->addWidget(newSwatch_);
  newRow->addWidget(eyedropper_);
  newRow->addStretch();
  auto* swatches = new QVBoxLayout;
  swatches->setSpacing(4);
  swatches->addWidget(secondaryLabel(shown(localizedText("new"))));
  swatches->addLayout(newRow);
  swatches->addWidget(currentSwatch);
  swatches->addWidget(secondaryLabel(shown(localizedText("current"))));

  auto grid = [] {
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(5);
    g->setVerticalSpacing(7);
    return g;
  };
  // Wraps the setter as for the working colour above. All rows have to be refreshed after one is
  // written, since a new R, for instance, can change H, S and B.
  auto rowBinding = [this](Binding<double> binding) {
    binding.set = [this, set = binding.set](const double& value) {
      set(value);
      showState();
    };
    return binding;
  };
  QGridLayout* hsb = grid();
  // Wraps round: 370 is stored as 10 degrees, and 360 becomes 0.
  rows_.push_back(new ChooserNumberRow(
      "H", rowBinding(state_.hsbaComponentBinding(&HSBAColor::hue, 360, true)), "°", hsb, 0));
  rows_.push_back(new ChooserNumberRow(
      "S", rowBinding(state_.hsbaComponentBinding(&HSBAColor::saturation, 100, false)), "%", hsb,
      1));
  rows_.push_back(new ChooserNumberRow(
      "B", rowBinding(state_.hsbaComponentBinding(&HSBAColor::brightness, 100, false)), "%", hsb,
      2));
  QGridLayout* rgb = grid();
  rows_.push_back(new ChooserNumberRow("R", rowBinding(state_.rgbComponentBinding(&RGBAColor::red)),
                                       "", rgb, 0));
  rows_.push_back(new ChooserNumberRow(
      "G", rowBinding(state_.rgbComponentBinding(&RGBAColor::green)), "", rgb, 1));
  rows_.push_back(new ChooserNumberRow(
      "B", rowBinding(state_.rgbComponentBinding(&RGBAColor::blue)), "", rgb, 2));
  // Alpha is a field of the working colour but is placed under R, G and B, in the fourth row of
  // that grid.
  if (state_.supportsOpacity())
    rows_.push_back(new ChooserNumberRow(
        "A", rowBinding(state_.hsbaComponentBinding(&HSBAColor::alpha, 100, false)), "%", rgb, 3));
  auto* numbers = new QHBoxLayout;
  numbers->setSpacing(8);
  numbers->addLayout(hsb);
  numbers->addLayout(rgb);
  numbers->addStretch();

  const QFont monospaced = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto* hash = new QLabel(QStringLiteral("#"));
  hash->setFont(monospaced);
  hexField_ = new QLineEdit;
  hexField_->setFont(monospaced);
  hexField_->setPlaceholderText(shown(localizedText("RRGGBB or RRGGBBAA")));
  hexField_->setAccessibleName(hexField_->placeholderText());
  // The field's focus events go to the field itself; the filter lets the chooser see them without
  // a subclass.
  hexField_->installEventFilter(this);
  // textEdited reports typing but not setText(), so text written by showState() does not come back
  // as a draft.
  connect(hexField_, &QLineEdit::textEdited, this,
          [this](const QString& typed) { state_.setHexDraft(typed.toStdString()); });
  connect(hexField_, &QLineEdit::returnPressed, this, [this] {
    // A draft that does not parse stays as it is, so the setText() below then keeps the typed text
    // and the outline marks it.
    state_.commitHexDraft();
    showState();
    // The field keeps the focus; it shows the text it took at once.
    hexField_->setText(QString::fromStdString(state_.hexDraft()));
  });
  auto* hexRow = new QHBoxLayout;
  hexRow->setSpacing(7);
  hexRow->addWidget(hash);
  hexRow->addWidget(hexField_);

  auto* column = new QWidget;
  column->setFixedWidth(220);
  auto* right = new QVBoxLayout(column);
  right->setContentsMargins(0, 0, 0, 0);
  right->setSpacing(10);
  right->addLayout(swatches);
  right->addWidget(divider());
  right->addLayout(numbers);
  right->addWidget(divider());
  right->addLayout(hexRow);
  // Wider than the column in some languages: it wraps.
  QLabel* formats = secondaryLabel(shown(localizedText("sRGB · HEX supports RGB and RGBA")));
  formats->setWordWrap(true);
  right->addWidget(formats);
  right->addStretch();
  return column;
}

void ProjectColorChooser::refresh() {
  state_.selectionChanged();
  showState();
}

// From here on edits go through the publishing window again instead of being written at once.
void ProjectColorChooser::showEvent(QShowEvent* event) {
  state_.shown();
  QWidget::showEvent(event);
}

void ProjectColorChooser::hideEvent(QHideEvent* event) {
  // May commit a typed hex text, so the widgets are brought up to date after it.
  state_.hidden();
  showState();
  QWidget::hideEvent(event);
}

// Watches without consuming: the base class result lets the hex field handle its focus events as
// usual.
bool ProjectColorChooser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == hexField_) {
    if (event->type() == QEvent::FocusIn) state_.setHexFocused(true);
    if (event->type() == QEvent::FocusOut) {
      // Commits the draft, after which showState() can put the normalised text or the red outline
      // in place.
      state_.setHexFocused(false);
      showState();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ProjectColorChooser::pickFromScreen() {
  // Marks the pick as running before the sampler is called. The sampler may answer before pick()
  // returns, and marking it afterwards would leave the eyedropper disabled.
  if (!state_.beginSampling()) return;
  showState();
  // The chooser may be gone when the pick ends; its result then has nowhere
  // to go.
  QPointer<ProjectColorChooser> chooser(this);
  sampler_->pick([chooser](std::optional<RGBAColor> color) {
    if (!chooser) return;
    // Also called with no colour after a cancelled pick, because this ends the sampling state and
    // lets showState() enable the eyedropper again.
    chooser->state_.applySampledColor(color);
    chooser->showState();
  });
}

// Copies the state to the widgets. The hex text is left alone while its field has the focus, and
// is set only when it differs, as setText() moves the cursor and clears the undo history.
void ProjectColorChooser::showState() {
  const QString hex = QString::fromStdString(state_.hexDraft());
  if (!hexField_->hasFocus() && hexField_->text() != hex) hexField_->setText(hex);
  // Restyling is costly; change the outline only when the state flips.
  if (hexField_->property("invalid").toBool() != state_.invalidHex()) {
    // The property remembers which style is applied. It reads as false until first set, so a valid
    // draft at the start causes no restyling.
    hexField_->setProperty("invalid", state_.invalidHex());
    hexField_->setStyleSheet(
        state_.invalidHex()
            ? QStringLiteral("QLineEdit { border: 1px solid red; border-radius: 5px; }")
            : QString());
  }
  eyedropper_->setEnabled(!state_.isSampling());
  // A focused row is left alone only while the user types in it.
  for (ChooserNumberRow* row : rows_)
    if (!row->hasFocus() || !row->isModified()) row->refresh();
  // update() only queues a repaint, so several changes in a row cost one. The swatch fetches the
  // new colour when it paints.
  newSwatch_->update();
  field_->update();
  hueStrip_->update();
}

}  // namespace pictova
