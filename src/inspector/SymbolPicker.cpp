/*
 * Connects a bound symbol name to a trigger button and a searchable popup grid. The popup and its
 * model are built on the first opening or query and then reused, so the pointers to them are null
 * until then. Typing runs showMatches, which filters the catalogue into the model and updates the
 * count and the empty message. Clicking a cell goes through choose, which writes the binding,
 * hides the popup and redraws the trigger.
 */
#include "inspector/SymbolPicker.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

#include "inspector/InspectorControlRow.h"
#include "inspector/PickerPopup.h"
#include "inspector/SymbolGridModel.h"
#include "inspector/SymbolPickerCatalog.h"
#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"

namespace pictova {
namespace {

constexpr int popupWidth = 440;
constexpr int popupHeight = 500;
constexpr int gridPadding = 10;
constexpr int cellSpacing = 6;
constexpr int cellHeight = 42;

}  // namespace

SymbolPicker::SymbolPicker(Binding<std::string> symbolName, QWidget* parent)
    : SymbolPicker(std::move(symbolName), SymbolPickerCatalog::shared(), parent) {}

// The catalogue is kept by reference and must outlive the picker; the shared one used by the other
// constructor is a static object.
SymbolPicker::SymbolPicker(Binding<std::string> symbolName, const SymbolPickerCatalog& catalog,
                           QWidget* parent)
    : QWidget(parent),
      symbolName_(std::move(symbolName)),
      catalog_(catalog),
      trigger_(new QToolButton) {
  trigger_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  trigger_->setMinimumWidth(168);
  trigger_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  trigger_->setToolTip(
      QString::fromStdString(localizedText("Browse all symbols installed on this computer")));
  connect(trigger_, &QToolButton::clicked, this, [this] { setPresented(!isPresented()); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new InspectorControlRow(localizable("SF Symbol"), trigger_));
  refresh();
}

void SymbolPicker::refresh() {
  const std::string name = symbolName_();
  trigger_->setIcon(AppSymbol::icon(name, palette().color(QPalette::ButtonText)));
  const QString shown = QString::fromStdString(name);
  // The button text is cut in the middle to 150 pixels, so the start and end of a long name stay
  // readable. The accessible name below keeps it whole.
  trigger_->setText(trigger_->fontMetrics().elidedText(shown, Qt::ElideMiddle, 150));
  trigger_->setAccessibleName(shown);
  // The model exists only once the popup has been built.
  if (model_) model_->setCurrentName(name);
}

bool SymbolPicker::isPresented() const { return popup_ && popup_->isVisible(); }

void SymbolPicker::setPresented(bool presented) {
  if (!presented) {
    if (popup_) popup_->hide();
    return;
  }
  // Building comes first because model_ and grid_ are used below. The highlight is read from the
  // binding again, since the name may have changed while the popup was hidden.
  if (!popup_) buildPopup();
  model_->setCurrentName(symbolName_());
  popup_->presentBeside(trigger_);
  // Fitted again once shown, when the viewport has its place in the laid-out popup.
  fitColumns();
}

void SymbolPicker::setQuery(const QString& query) {
  if (!popup_) buildPopup();
  search_->setText(query);
  // QLineEdit signals textChanged only when the text differs, so this call refreshes the list for
  // an unchanged query too.
  showMatches();
}

// Takes effect in this order: the binding is written first, so refresh shows the name read back
// from it, not the argument.
void SymbolPicker::choose(const std::string& name) {
  symbolName_.set(name);
  setPresented(false);
  refresh();
}

QString SymbolPicker::countText(std::size_t count) {
  return QString::fromStdString(
      localizedFormat("%@ symbols", {PickerPopup::groupedCount(count).toStdString()}));
}

const std::vector<std::string>& SymbolPicker::shownNames() const {
  // Gives callers a valid reference to return before the model exists.
  static const std::vector<std::string> none;
  return model_ ? model_->names() : none;
}

void SymbolPicker::buildPopup() {
  const QString placeholder = QString::fromStdString(localizedFormat(
      "Search %@ symbols", {PickerPopup::groupedCount(catalog_.names().size()).toStdString()}));
  popup_ = new PickerPopup(this, QSize(popupWidth, popupHeight), placeholder, true);
  search_ = popup_->searchField();
  clear_ = popup_->clearButton();
  count_ = popup_->countLine();
  // Later edits arrive here; the first fill is the direct call at the end, once every widget that
  // showMatches touches has been created.
  connect(search_, &QLineEdit::textChanged, this, [this] { showMatches(); });
  connect(clear_, &QToolButton::clicked, this, [this] { setQuery({}); });

  model_ = new SymbolGridModel(this);
  QColor highlight = palette().color(QPalette::Highlight);
  highlight.setAlphaF(0.22);
  model_->setColors(palette().color(QPalette::Text), highlight);
  grid_ = new QListView;
  grid_->setModel(model_);
  grid_->setViewMode(QListView::IconMode);
  grid_->setMovement(QListView::Static);
  grid_->setResizeMode(QListView::Adjust);
  // Uniform sizes spare the view from measuring each item, and batched layout keeps a long list
  // from blocking the interface while it is arranged.
  grid_->setUniformItemSizes(true);
  grid_->setLayoutMode(QListView::Batched);
  grid_->setIconSize(QSize(SymbolGridModel::symbolPixels, SymbolGridModel::symbolPixels));
  grid_->setSpacing(0);
  grid_->setFrameShape(QFrame::NoFrame);
  // A scroll bar that came and went with the number of matches would change the viewport width,
  // and with it the column width.
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid_->setContentsMargins(gridPadding, gridPadding, gridPadding, gridPadding);
  // The viewport, not the list view, receives the resize that matters for the columns; eventFilter
  // answers it.
  grid_->viewport()->installEventFilter(this);
  connect(grid_, &QListView::clicked, this,
          [this](const QModelIndex& index) { choose(model_->names()[std::size_t(index.row())]); });
  empty_ = new QLabel;
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);
  empty_->setTextFormat(Qt::PlainText);
  // Both widgets share the content area, and showMatches leaves exactly one of them visible.
  popup_->addContent(grid_);
  popup_->addContent(empty_);
  showMatches();
}

void SymbolPicker::showMatches() {
  const QString query = search_->text();
  model_->setNames(catalog_.filtered(query.toStdString()));
  const std::size_t matches = model_->names().size();
  clear_->setVisible(!query.isEmpty());
  grid_->setVisible(matches > 0);
  empty_->setVisible(matches == 0);
  empty_->setText(
      QString::fromStdString(localizedFormat("No Results for “%@”", {query.toStdString()})));
  count_->setText(countText(matches));
}

bool SymbolPicker::eventFilter(QObject* watched, QEvent* event) {
  if (grid_ && watched == grid_->viewport() && event->type() == QEvent::Resize) fitColumns();
  // The event is only observed: the base filter returns false, so the viewport still handles its
  // resize.
  return QWidget::eventFilter(watched, event);
}

void SymbolPicker::fitColumns() {
  const int width = grid_->viewport()->width();
  // Rounding down keeps seven cells within the width: 400 / 7 gives 57, and 7 * 57 is 399. The
  // lower bound of 16 keeps the cell width positive while the viewport is still very narrow.
  const int cell = std::max(10 + cellSpacing, width / columns);
  grid_->setGridSize(QSize(cell, cellHeight + cellSpacing));
}

}  // namespace pictova
