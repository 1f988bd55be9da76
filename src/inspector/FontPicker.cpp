/*
 * Shows the bound font on a button and lets the user replace it from a searchable popup. Search
 * text runs through showMatches(), which filters the catalog, refills the model and updates the
 * count; a picked row runs through choose(), which writes the binding, hides the popup and
 * refreshes the button. The popup, list and model are created together by buildPopup() on first
 * need and are null before that, so code that can run earlier checks for them.
 */
#include "inspector/FontPicker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "inspector/FontListModel.h"
#include "inspector/FontPickerCatalog.h"
#include "inspector/FontRowDelegate.h"
#include "inspector/InspectorControlRow.h"
#include "inspector/PickerPopup.h"
#include "model/LocalizedText.h"
#include "render/FontCatalog.h"
#include "ui/AppSymbol.h"
#include "ui/UIText.h"

namespace pictova {
namespace {

constexpr int popupWidth = 390;
constexpr int popupHeight = 500;
constexpr int triggerWidth = 168;
constexpr int triggerSamplePixels = 14;
constexpr int triggerSampleWidth = 24;

std::optional<InstalledFont> installedFont(const QString& postScriptName) {
  const auto face = FontCatalog::face(postScriptName.toStdString());
  if (!face) return std::nullopt;
  return InstalledFont{postScriptName, QString::fromStdString(face->family),
                       QString::fromStdString(face->face)};
}

}  // namespace

// The catalog is kept by address and must outlive the picker. It is assigned after the other
// constructor has already called refresh(), which works because only the popup code reads
// catalog_.
FontPicker::FontPicker(Binding<std::string> fontName, const FontPickerCatalog& catalog,
                       QWidget* parent)
    : FontPicker(std::move(fontName), parent) {
  catalog_ = &catalog;
}

FontPicker::FontPicker(Binding<std::string> fontName, QWidget* parent)
    : QWidget(parent),
      fontName_(std::move(fontName)),
      trigger_(new QPushButton),
      sample_(new QLabel(uiText("Aa"))),
      name_(new QLabel) {
  sample_->setFixedWidth(triggerSampleWidth);
  sample_->setAlignment(Qt::AlignCenter);
  // Keeps a font name that happens to contain markup characters from being shown as rich text.
  name_->setTextFormat(Qt::PlainText);
  name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // elided to fit
  name_->installEventFilter(this);
  auto* chevron = new QLabel;
  chevron->setPixmap(
      AppSymbol::icon("chevron.expand", palette().color(QPalette::PlaceholderText)).pixmap(12, 12));
  auto* label = new QHBoxLayout(trigger_);
  label->setContentsMargins(8, 3, 8, 3);
  label->setSpacing(6);
  label->addWidget(sample_);
  label->addWidget(name_, 1);
  label->addSpacing(4);
  label->addWidget(chevron);
  // The labels lie on top of the button, so they let mouse events through; otherwise a click on
  // the text would not reach it.
  for (QLabel* part : {sample_, name_, chevron})
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
  trigger_->setMinimumWidth(triggerWidth);
  trigger_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  trigger_->setToolTip(uiText("Browse all fonts installed on this computer"));
  connect(trigger_, &QPushButton::clicked, this, [this] { setPresented(!isPresented()); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new InspectorControlRow(localizable("Font"), trigger_));
  refresh();
}

// The sample font is set before the height is computed, since the layout's size hint depends on
// it. A name the catalog does not know is shown as it is, with the sample in the widget's own
// font.
void FontPicker::refresh() {
  const QString current = currentFontName();
  const auto font = installedFont(current);
  QFont sampleFont = font ? FontListModel::sampleFont(*font, triggerSamplePixels) : this->font();
  if (!font) sampleFont.setPixelSize(triggerSamplePixels);
  sample_->setFont(sampleFont);
  // As tall as the sample in the current font needs.
  trigger_->setFixedHeight(
      std::max(trigger_->sizeHint().height(), trigger_->layout()->sizeHint().height()));
  shownName_ = font ? font->family + ' ' + font->face : current;
  trigger_->setAccessibleName(shownName_);
  elideName();
  if (model_) model_->setCurrentName(current);
}

QString FontPicker::currentFontName() const {
  const std::string bound = fontName_();
  if (!bound.empty()) return QString::fromStdString(bound);
  // Looked up once: the system font does not change while the program runs.
  static const QString systemFont =
      QString::fromStdString(FontCatalog::boldSystemFace().value_or(FontFace{}).postScriptName);
  return systemFont;
}

// Only watches for the label's resize and does not consume the event, so the label still handles
// it.
bool FontPicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == name_ && event->type() == QEvent::Resize) elideName();
  return QWidget::eventFilter(watched, event);
}

// Starts from the full shownName_ and not from the label's text, so letters cut off at a narrow
// width come back when the label grows.
void FontPicker::elideName() {
  name_->setText(name_->fontMetrics().elidedText(shownName_, Qt::ElideRight, name_->width()));
}

bool FontPicker::isPresented() const { return popup_ && popup_->isVisible(); }

void FontPicker::setPresented(bool presented) {
  if (!presented) {
    if (popup_) popup_->hide();
    return;
  }
  if (!popup_) buildPopup();
  const QString current = currentFontName();
  model_->setCurrentName(current);
  popup_->presentBeside(trigger_);
  // Opens on the bound face's row when the list shows it.
  const auto& fonts = model_->fonts();
  const auto row = std::find_if(fonts.begin(), fonts.end(),
                                [&](const auto& font) { return font.postScriptName == current; });
  if (row != fonts.end())
    list_->scrollTo(model_->index(int(row - fonts.begin())), QAbstractItemView::PositionAtCenter);
}

void FontPicker::setQuery(const QString& query) {
  if (!popup_) buildPopup();
  // setText() emits nothing when the text is unchanged, so the explicit showMatches() below makes
  // sure the list is filtered in that case too.
  searchField()->setText(query);
  showMatches();
}

// The binding is written first, so that refresh() reads the new name. Hiding the popup makes
// isPresented() false, which is what stops a second report of the same click in buildPopup().
void FontPicker::choose(const QString& postScriptName) {
  fontName_.set(postScriptName.toStdString());
  setPresented(false);
  refresh();
}

QString FontPicker::countText(std::size_t count) {
  return QString::fromStdString(
      localizedFormat("%@ installed font faces", {PickerPopup::groupedCount(count).toStdString()}));
}

const std::vector<InstalledFont>& FontPicker::shownFonts() const {
  // Gives the returned reference something lasting to point to while there is no model.
  static const std::vector<InstalledFont> none;
  return model_ ? model_->fonts() : none;
}

QLineEdit* FontPicker::searchField() const { return popup_ ? popup_->searchField() : nullptr; }

QLabel* FontPicker::countLine() const { return popup_ ? popup_->countLine() : nullptr; }

// The catalog, popup and model must all exist before the closing showMatches() call, which uses
// each of them to fill the list for the first time.
void FontPicker::buildPopup() {
  if (!catalog_) catalog_ = &FontPickerCatalog::shared();
  popup_ = new PickerPopup(this, QSize(popupWidth, popupHeight), uiText("Search installed fonts"),
                           false);
  connect(popup_->searchField(), &QLineEdit::textChanged, this, [this] { showMatches(); });

  model_ = new FontListModel(this);
  list_ = new QListView;
  list_->setModel(model_);
  list_->setItemDelegate(new FontRowDelegate(list_));
  // Valid because the delegate's sizeHint() ignores the index; the view can then measure one row
  // instead of each font.
  list_->setUniformItemSizes(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setMouseTracking(true);
  // A click, or Return on the keyboard's row; a style that also activates on
  // a click reports it twice, and only the first, while open, chooses.
  const auto chooseRow = [this](const QModelIndex& index) {
    if (isPresented()) choose(model_->fonts()[std::size_t(index.row())].postScriptName);
  };
  connect(list_, &QListView::clicked, this, chooseRow);
  connect(list_, &QListView::activated, this, chooseRow);
  popup_->addContent(list_);
  showMatches();
}

void FontPicker::showMatches() {
  model_->setFonts(catalog_->filtered(searchField()->text()));
  countLine()->setText(countText(model_->fonts().size()));
}

}  // namespace pictova
