/*
 * Assembles the layer panel (header with filter, search field, isolation banner, list or empty
 * state, footer) and turns what the user does there into edits. The sidebar owns no layers: it
 * reads project, selection and isolation through inputs_, has free functions compute a LayerEdit
 * from them, and passes that to apply(), which hands it on and calls refresh(). What it does keep
 * is view state: filter, listed rows, selection anchor and open rename. refresh() reads the inputs
 * again and updates the widgets from them, so the constructor calls it last, once the widgets
 * exist.
 */
#include "layers/LayerSidebar.h"

#include <QActionGroup>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "layers/FileDropTarget.h"
#include "layers/LayerFlagToggles.h"
#include "layers/LayerIsolation.h"
#include "layers/LayerListModel.h"
#include "layers/LayerListView.h"
#include "layers/LayerReorder.h"
#include "layers/LayerRowDelegate.h"
#include "layers/LayerStructureOperations.h"
#include "layers/SidebarPalette.h"
#include "layers/SidebarSelectionRules.h"
#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"
#include "ui/UIText.h"

namespace pictova {

namespace {

// The accent outline over the whole sidebar while files are dragged over it
// but not onto a row; it takes no clicks or drops.
class DropOutline : public QWidget {
 public:
  // Hidden explicitly, because a child widget would otherwise appear together with its parent.
  // setFileDropTargeted() shows it, and resizeEvent() keeps it as large as the sidebar since no
  // layout manages it.
  explicit DropOutline(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A copy, so that lowering the alpha leaves the shared accent colour as it is.
    QColor colour = SidebarPalette::shared().accent;
    colour.setAlphaF(0.7f);
    painter.setPen(QPen(colour, 1.5));
    QPainterPath outline;
    // The inset keeps the stroke inside the widget: the pen is 1.5 wide and centred on the path,
    // so its outer edge lies 4 - 0.75 = 3.25 from the border. No background is filled, and the
    // sidebar stays visible beneath.
    outline.addRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 8, 8);
    painter.drawPath(outline);
  }
};

// The button shows a symbol without text, so the label serves as both tooltip and accessible name.
// It is passed untranslated; uiText() is applied here.
QToolButton* symbolButton(std::string_view symbol, std::string_view label, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setIcon(AppSymbol::icon(symbol, SidebarPalette::shared().primaryText));
  button->setIconSize({16, 16});
  button->setFixedSize(28, 28);
  button->setAutoRaise(true);
  button->setToolTip(uiText(label));
  button->setAccessibleName(uiText(label));
  return button;
}

// The empty states' buttons on the dark sidebar: the accent-filled default
// action or a quiet bordered one.
QString emptyStateButtonStyle(bool prominent) {
  // The prominent button's border takes the fill colour instead of being dropped, which keeps both
  // variants the same size. The four values go into one arg() call, which replaces all the markers
  // in a single pass. The menu indicator is given no width because one of these buttons carries a
  // menu.
  const SidebarPalette& palette = SidebarPalette::shared();
  const QString fill = prominent ? palette.accent.name() : QStringLiteral("rgba(255,255,255,0.08)");
  const QString pressed =
      prominent ? palette.accent.darker(115).name() : QStringLiteral("rgba(255,255,255,0.14)");
  return QStringLiteral(
             "QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 6px;"
             " padding: 4px 14px; } QPushButton:pressed { background: %4; }"
             " QPushButton::menu-indicator { width: 0; }")
      .arg(prominent ? QStringLiteral("white") : palette.primaryText.name(), fill,
           prominent ? fill : QStringLiteral("rgba(255,255,255,0.16)"), pressed);
}

// "No Layers" or "No Matching Layers": symbol, heading, text and one action.
QWidget* emptyState(std::string_view symbol, std::string_view heading, std::string_view body,
                    int maxWidth, QWidget* action) {
  // The page is returned without a parent; the stacked widget adopts it when it is added. The
  // action button is adopted in the same way by the layout here, so the caller can create it
  // without a parent.
  const SidebarPalette& palette = SidebarPalette::shared();
  auto* page = new QWidget;
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(16, 0, 16, 0);
  auto* column = new QWidget;
  column->setMaximumWidth(maxWidth);
  auto* layout = new QVBoxLayout(column);
  layout->setSpacing(12);
  auto* image = new QLabel;
  image->setPixmap(
      AppSymbol::pixmap(symbol, 32, palette.secondaryText, image->devicePixelRatioF()));
  image->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel(uiText(heading));
  QFont headline = title->font();
  headline.setBold(true);
  title->setFont(headline);
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  auto* description = new QLabel(uiText(body));
  description->setWordWrap(true);
  description->setAlignment(Qt::AlignCenter);
  // HexArgb keeps the colour's alpha in the style sheet, where a plain name() would drop it and
  // draw the text opaque.
  description->setStyleSheet(
      QStringLiteral("color: %1").arg(palette.secondaryText.name(QColor::HexArgb)));
  layout->addWidget(image);
  layout->addWidget(title);
  layout->addWidget(description);
  layout->addWidget(action, 0, Qt::AlignCenter);
  // Centred by stretches rather than by alignment, so the column gets the
  // height its wrapped text needs at the width it is given.
  auto* row = new QHBoxLayout;
  // The column has the only stretch factor, so it takes the width first, up to its maximum, and
  // the spacers share the rest. With 288 available and a maximum of 250, the remaining 38 become
  // 19 on either side; in a narrower sidebar the column simply fills the row.
  row->addStretch();
  row->addWidget(column, 1);
  row->addStretch();
  outer->addStretch();
  outer->addLayout(row);
  outer->addStretch();
  return page;
}

// Fills the menu from the entries and calls itself for submenus, passing the same `run` down, so a
// command behaves alike at any depth.
void addMenuEntries(QMenu* menu, const std::vector<LayerMenuEntry>& entries,
                    const std::function<void(LayerRowCommand)>& run) {
  const QColor colour = SidebarPalette::shared().primaryText;
  for (const auto& entry : entries) {
    switch (entry.kind) {
      case LayerMenuEntry::Kind::divider:
        menu->addSeparator();
        break;
      case LayerMenuEntry::Kind::submenu: {
        QMenu* submenu = menu->addMenu(AppSymbol::icon(entry.symbolName, colour),
                                       QString::fromStdString(entry.title));
        addMenuEntries(submenu, entry.entries, run);
        break;
      }
      case LayerMenuEntry::Kind::command: {
        QAction* action = menu->addAction(AppSymbol::icon(entry.symbolName, colour),
                                          QString::fromStdString(entry.title));
        action->setEnabled(entry.isEnabled);
        // A command entry must have its command set, as it is dereferenced unchecked. Command and
        // `run` are copied into the connection because the entries and the callback may be
        // temporaries of the caller, while the menu lives on until the user chooses.
        const LayerRowCommand command = *entry.command;
        QObject::connect(action, &QAction::triggered, menu, [run, command] { run(command); });
        break;
      }
    }
  }
}

}  // namespace

LayerSidebar::LayerSidebar(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  // The local `palette` hides QWidget::palette(), hence the explicit `this->` below.
  const SidebarPalette& palette = SidebarPalette::shared();
  setAutoFillBackground(true);
  QPalette colours = this->palette();
  colours.setColor(QPalette::Window, palette.windowBackground);
  colours.setColor(QPalette::Base, palette.windowBackground);
  colours.setColor(QPalette::WindowText, palette.primaryText);
  colours.setColor(QPalette::Text, palette.primaryText);
  colours.setColor(QPalette::ButtonText, palette.primaryText);
  colours.setColor(QPalette::PlaceholderText, palette.tertiaryText);
  setPalette(colours);
  // Files dropped beside the rows go on top.
  new FileDropTarget(this, {[this](std::vector<DroppedFile> files) {
                              return dropFiles(std::move(files), std::nullopt, 0);
                            },
                            [this](bool targeted) { setFileDropTargeted(targeted); }});

  // Thumbnails come before the delegate, which keeps a reference to them, and the list before both
  // the delegate it owns and the stack page it fills. The callbacks given to the list capture the
  // sidebar and run later, so they may name members that are not created yet.
  thumbnails_ = new LayerThumbnails(inputs_.renderThumbnail, inputs_.thumbnailTimers, this);
  list_ = new LayerListView(
      inputs_.windowID,
      {.rowClicked = [this](const Uuid& id, Qt::KeyboardModifiers mods) { clickRow(id, mods); },
       .toggleLock = [this](const Uuid& id) { runRowCommand(LayerRowCommand::toggleLock, id); },
       .toggleVisibility =
           [this](const Uuid& id) { runRowCommand(LayerRowCommand::toggleVisibility, id); },
       .showActions = [this](const Uuid& id, const QPoint& at) { showRowMenu(id, at); },
       .isUnfiltered = [this] { return isUnfiltered(query().toStdString(), filter_); },
       .reorder =
           [this](const Uuid& dragged, const Uuid& target, bool dropAfter) {
             // The edit is computed first and kept, since the list needs to know whether the drop
             // changed anything: a layer dropped where it already lies reports false.
             const LayerEdit edit = reorderDraggedLayer(inputs_.project(), inputs_.selection(),
                                                        dragged, target, dropAfter);
             apply(edit);
             return !edit.changesNothing();
           },
       .dropFiles = [this](std::vector<DroppedFile> files, std::optional<Uuid> row,
                           double y) { return dropFiles(std::move(files), row, y); },
       .fileDragTargeted = [this](bool over) { setFileDropTargeted(over); },
       .renameEnded = [this] { endRename(); }},
      this);
  delegate_ = new LayerRowDelegate(*thumbnails_, list_);
  list_->setItemDelegate(delegate_);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // A scroll area reports this position in viewport coordinates, so it fits indexAt() directly
    // and has to be mapped by the viewport, not by the list. A click below the last row has no
    // valid index and opens no menu.
    const QModelIndex index = list_->indexAt(at);
    if (index.isValid())
      showRowMenu(list_->layerModel()->row(index.row()).layer->id,
                  list_->viewport()->mapToGlobal(at));
  });
  connect(delegate_, &LayerRowDelegate::renameCommitted, this,
          [this](const QString& draft) { commitRenameDraft(draft); });
  // A finished thumbnail repaints its own row and leaves the rest of the sidebar alone.
  connect(thumbnails_, &LayerThumbnails::thumbnailChanged, this,
          [this](const Uuid& id) { list_->repaintRow(id); });

  auto* addMenuButton = new QPushButton(AppSymbol::icon("plus", Qt::white), uiText("Add Layer"));
  addMenuButton->setMenu(addLayerMenu(addMenuButton));
  addMenuButton->setDefault(true);
  addMenuButton->setStyleSheet(emptyStateButtonStyle(true));
  auto* clearButton = new QPushButton(uiText("Clear Filters"));
  clearButton->setStyleSheet(emptyStateButtonStyle(false));
  connect(clearButton, &QPushButton::clicked, this, [this] { clearFilters(); });

  // The order of the pages matters: refresh() selects them by number, 0 for the list, 1 for "No
  // Layers" and 2 for "No Matching Layers".
  content_ = new QStackedWidget;
  content_->addWidget(list_);
  content_->addWidget(
      emptyState("square.3.layers.3d", localizable("No Layers"),
                 localizable("Add a vector shape or import SVG, PDF, PNG, or JPEG artwork."), 250,
                 addMenuButton));
  content_->addWidget(
      emptyState("line.3.horizontal.decrease.circle", localizable("No Matching Layers"),
                 localizable("Try another search or show all layers."), 230, clearButton));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildHeader());
  search_ = new QLineEdit;
  search_->setPlaceholderText(uiText("Search Layers"));
  search_->setClearButtonEnabled(true);
  // With drops off, a file dragged over the field is offered to the sidebar behind it, rather than
  // being inserted as text.
  search_->setAcceptDrops(false);
  search_->addAction(AppSymbol::icon("search", palette.secondaryText), QLineEdit::LeadingPosition);
  // Each change of the text filters the list anew; clearFilters() blocks this signal to avoid a
  // second refresh.
  connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(12, 0, 12, 8);
  searchRow->addWidget(search_);
  layout->addLayout(searchRow);
  layout->addWidget(buildIsolationBanner());
  layout->addWidget(content_, 1);
  layout->addWidget(buildFooter());

  dropOutline_ = new DropOutline(this);
  // The present primary layer counts as already shown, so the first refresh does not scroll to it.
  // This has to precede the refresh.
  shownPrimary_ = inputs_.selection().primary;
  refresh();
}

LayerSidebar::~LayerSidebar() {
  // Closing the window takes the focus from an open rename field, and the
  // field would commit into this sidebar after its members are gone: the
  // rename ends unsaved with the sidebar instead.
  delegate_->blockSignals(true);
}

// Creates counts_ and filterButton_, which stay without count and filter symbol until refresh()
// fills them in.
QWidget* LayerSidebar::buildHeader() {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(12, 12, 12, 8);
  row->setSpacing(8);
  auto* column = new QVBoxLayout;
  column->setSpacing(1);
  auto* heading = new QLabel(uiText("Layers"));
  QFont headline = heading->font();
  headline.setBold(true);
  heading->setFont(headline);
  counts_ = new QLabel;
  QFont caption = counts_->font();
  caption.setPointSizeF(caption.pointSizeF() * 0.85);
  counts_->setFont(caption);
  // The colour is written with its alpha, as in the empty states.
  counts_->setStyleSheet(QStringLiteral("color: %1")
                             .arg(SidebarPalette::shared().secondaryText.name(QColor::HexArgb)));
  column->addWidget(heading);
  column->addWidget(counts_);
  row->addLayout(column);
  row->addStretch();

  filterButton_ = symbolButton("line.3.horizontal.decrease", localizable("Filter Layers"), header);
  // A press opens the menu at once, as the button has no action of its own.
  filterButton_->setPopupMode(QToolButton::InstantPopup);
  filterButton_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
  auto* menu = new QMenu(filterButton_);
  menu->setTitle(uiText("Filter Layers"));
  // An action group is exclusive by default, so choosing one filter unticks the previous one.
  auto* choices = new QActionGroup(menu);
  for (const auto option : allLayerNavigatorFilters) {
    QAction* action =
        menu->addAction(AppSymbol::icon(symbolName(option), SidebarPalette::shared().primaryText),
                        QString::fromStdString(title(option)));
    action->setCheckable(true);
    action->setChecked(option == filter_);
    // The filter is stored with its action so that refresh() can tick the right one when the
    // filter changes by other means than this menu, such as "Clear Filters".
    action->setData(static_cast<int>(option));
    choices->addAction(action);
    connect(action, &QAction::triggered, this, [this, option] { setFilter(option); });
  }
  filterButton_->setMenu(menu);
  // The menu takes the pointer while open, so the button never hears it
  // leave and would stay drawn raised: it is told where the pointer is now.
  connect(menu, &QMenu::aboutToHide, filterButton_, [button = filterButton_] {
    // aboutToHide comes while the menu is still open; the zero timer waits until control is back
    // in the event loop. The button is the timer's context, so nothing runs if it is destroyed
    // first.
    QTimer::singleShot(0, button, [button] {
      button->setAttribute(Qt::WA_UnderMouse,
                           button->rect().contains(button->mapFromGlobal(QCursor::pos())));
      button->setDown(false);
      button->update();
    });
  });
  row->addWidget(filterButton_);
  return header;
}

// The banner is built once and stays in the layout; refresh() shows it while the set of isolated
// layers is not empty.
QWidget* LayerSidebar::buildIsolationBanner() {
  const QColor accent = SidebarPalette::shared().accent;
  banner_ = new QWidget;
  auto* outer = new QHBoxLayout(banner_);
  outer->setContentsMargins(12, 0, 12, 8);
  auto* frame = new QFrame;
  QColor fill = accent;
  fill.setAlphaF(0.1f);
  // The name limits the background rule to this frame. The second rule has no name and colours the
  // label and the button inside it.
  frame->setObjectName(QStringLiteral("isolationBanner"));
  frame->setStyleSheet(QStringLiteral("#isolationBanner { background: %1; border-radius: 8px; } "
                                      "QLabel, QToolButton { color: %2; }")
                           .arg(fill.name(QColor::HexArgb), accent.name()));
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
  auto* symbol = new QLabel;
  symbol->setPixmap(AppSymbol::pixmap("scope", 14, accent, symbol->devicePixelRatioF()));
  auto* label = new QLabel(uiText("Isolation active"));
  QFont caption = label->font();
  caption.setPointSizeF(caption.pointSizeF() * 0.85);
  caption.setWeight(QFont::DemiBold);
  label->setFont(caption);
  auto* showAll = new QToolButton;
  showAll->setText(uiText("Show All"));
  showAll->setAutoRaise(true);
  connect(showAll, &QToolButton::clicked, this, [this] {
    // Isolation ends by an edit that carries an empty set. The refresh in apply() then reads the
    // isolation again and hides the banner.
    if (!inputs_.isolatedLayerIDs().empty()) {
      LayerEdit edit;
      edit.isolation = std::set<Uuid>{};
      apply(edit);
    }
  });
  row->addWidget(symbol);
  row->addWidget(label);
  row->addStretch();
  row->addWidget(showAll);
  outer->addWidget(frame);
  return banner_;
}

// Called once for the empty state and once for the footer. Each call makes a separate menu, owned
// by the button passed as parent. Its entries go straight to the inputs without passing through
// apply().
QMenu* LayerSidebar::addLayerMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  const QColor colour = SidebarPalette::shared().primaryText;
  const std::pair<LayerKind, std::string_view> kinds[] = {{LayerKind::symbol, "sparkles"},
                                                          {LayerKind::shape, "square.on.circle"},
                                                          {LayerKind::text, "textformat"}};
  for (const auto& [kind, symbol] : kinds)
    connect(
        menu->addAction(AppSymbol::icon(symbol, colour), QString::fromStdString(displayName(kind))),
        &QAction::triggered, this, [this, kind] { inputs_.addLayer(kind); });
  menu->addSeparator();
  connect(
      menu->addAction(AppSymbol::icon("square.and.arrow.down", colour), uiText("Import Artwork…")),
      &QAction::triggered, this, [this] { inputs_.importArtwork(); });
  return menu;
}

QWidget* LayerSidebar::buildFooter() {
  const SidebarPalette& palette = SidebarPalette::shared();
  auto* footer = new QFrame;
  // Named so that the background and the top border apply to the footer alone and are not
  // inherited by the frame used as divider.
  footer->setObjectName(QStringLiteral("layerSidebarFooter"));
  footer->setStyleSheet(
      QStringLiteral("#layerSidebarFooter { background: %1; border-top: 1px solid %2; }")
          .arg(palette.controlBackground.name(), palette.separator.name()));
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(8, 4, 8, 4);
  row->setSpacing(4);
  auto* add = symbolButton("plus", localizable("Add Layer"), footer);
  add->setPopupMode(QToolButton::InstantPopup);
  add->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
  add->setMenu(addLayerMenu(add));
  auto* import = symbolButton("square.and.arrow.down", localizable("Import Artwork…"), footer);
  connect(import, &QToolButton::clicked, this, [this] { inputs_.importArtwork(); });
  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::VLine);
  divider->setFixedHeight(16);
  divider->setStyleSheet(QStringLiteral("color: %1").arg(palette.separator.name()));
  duplicateButton_ =
      symbolButton("plus.square.on.square", localizable("Duplicate Selection"), footer);
  // This and the two buttons below read project and selection when clicked, not when built, so
  // they act on the current state. refresh() enables each of them according to
  // footerCommandState().
  connect(duplicateButton_, &QToolButton::clicked, this,
          [this] { apply(duplicateSelection(inputs_.project(), inputs_.selection())); });
  groupButton_ = symbolButton("rectangle.3.group", localizable("Group Selection"), footer);
  connect(groupButton_, &QToolButton::clicked, this,
          [this] { apply(groupSelection(inputs_.project(), inputs_.selection())); });
  deleteButton_ = symbolButton("trash", localizable("Delete Selection"), footer);
  connect(deleteButton_, &QToolButton::clicked, this,
          [this] { apply(deleteSelection(inputs_.project(), inputs_.selection())); });
  row->addWidget(add);
  row->addWidget(import);
  row->addWidget(divider);
  row->addWidget(duplicateButton_);
  row->addWidget(groupButton_);
  // The stretch sets the delete button apart at the far end.
  row->addStretch();
  row->addWidget(deleteButton_);
  return footer;
}

// Brings the widgets in line with the inputs. Project, selection and isolation are read once at
// the start, so that counts, rows and buttons describe the same state.
void LayerSidebar::refresh() {
  const IconProject project = inputs_.project();
  const LayerSelection selection = inputs_.selection();
  const auto isolation = inputs_.isolatedLayerIDs();

  const auto visible = std::count_if(project.layers.begin(), project.layers.end(),
                                     [](const IconLayer& layer) { return layer.isVisible; });
  counts_->setText(QString::fromStdString(localizedFormat(
      "%@ layers · %@ visible", {std::to_string(project.layers.size()), std::to_string(visible)})));
  // Every edit refreshes the sidebar: a new icon would repaint the button.
  if (filter_ != shownFilter_) {
    shownFilter_ = filter_;
    filterButton_->setIcon(
        AppSymbol::icon(filterMenuSymbolName(filter_), SidebarPalette::shared().primaryText));
    filterButton_->setAccessibleDescription(QString::fromStdString(title(filter_)));
    for (QAction* action : filterButton_->menu()->actions())
      action->setChecked(action->data().toInt() == static_cast<int>(filter_));
  }
  banner_->setVisible(!isolation.empty());

  // Kept as a member because clickRow() later looks up and interprets clicks against exactly the
  // rows shown here.
  listed_ = filteredLayers(project, query().toStdString(), filter_);
  // Rows are drag sources only while the whole stack is listed.
  list_->setDragEnabled(isUnfiltered(query().toStdString(), filter_));
  // An empty project is tested first, so it shows "No Layers" even while a search is active. Three
  // layers of which none matches give page 2, and one match gives the list.
  content_->setCurrentIndex(project.layers.empty() ? 1 : listed_.empty() ? 2 : 0);
  // The rows must be set before the scrolling below, which asks the model for the row of the
  // primary layer.
  list_->layerModel()->setRows(project, listed_, selection.ids);
  thumbnails_->update(listed_);

  const FooterCommandState footer = footerCommandState(project, selection.ids);
  duplicateButton_->setEnabled(footer.canDuplicateSelection);
  groupButton_->setEnabled(footer.canGroupSelection);
  deleteButton_->setEnabled(footer.canDeleteSelection);

  // A new primary layer is brought into view, centred, when it is listed.
  if (selection.primary != shownPrimary_) {
    // Recorded even when the layer is not listed. A primary layer hidden by the filter is
    // therefore not scrolled to when the filter is cleared later, and refreshes that leave the
    // primary layer alone do not move the list.
    shownPrimary_ = selection.primary;
    if (shownPrimary_)
      if (const auto row = list_->layerModel()->rowOf(*shownPrimary_))
        list_->scrollTo(list_->layerModel()->index(*row), QAbstractItemView::PositionAtCenter);
  }
}

// The null test covers the time before the field exists: the list, created earlier in the
// constructor, already holds a callback that asks for the query.
QString LayerSidebar::query() const { return search_ ? search_->text() : QString(); }

// The refresh follows from the field's textChanged signal, so setting the same text again does
// nothing.
void LayerSidebar::setQuery(const QString& query) { search_->setText(query); }

void LayerSidebar::setFilter(LayerNavigatorFilter filter) {
  filter_ = filter;
  refresh();
}

void LayerSidebar::clearFilters() {
  filter_ = LayerNavigatorFilter::all;
  // Without the blocker, clearing the text would refresh through textChanged and the call below
  // would do it again. Filter and text are both reset before the single refresh.
  const QSignalBlocker quiet(search_);
  search_->clear();
  refresh();
}

// An edit without changes is not passed on, but the sidebar is refreshed all the same. Rows,
// listed_ and button states may be different afterwards, so callers should look them up again.
void LayerSidebar::apply(const LayerEdit& edit) {
  if (!edit.changesNothing()) inputs_.applyEdit(edit);
  refresh();
}

void LayerSidebar::clickRow(const Uuid& layerID, Qt::KeyboardModifiers modifiers) {
  const IconProject project = inputs_.project();
  // The click is resolved among the listed rows, and an id that is no longer there is ignored. The
  // iterator points into listed_, which refresh() replaces, so it must not be used after apply().
  const auto clicked = std::find_if(listed_.begin(), listed_.end(),
                                    [&](const IconLayer& layer) { return layer.id == layerID; });
  if (clicked == listed_.end()) return;
  const LayerSelection current = inputs_.selection();
  const RowClick click = handleRowClick(project, listed_, current, selectionAnchor_, *clicked,
                                        rowClickModifiers(modifiers));
  // The anchor is stored even when the selection stays the same, since the next click is
  // interpreted from it.
  selectionAnchor_ = click.anchor;
  if (click.selection != current) {
    LayerEdit edit;
    edit.selection = click.selection;
    apply(edit);
  }
}

// Runs a command from a row's menu or buttons. Apart from rename, each case computes one edit from
// the state read here and applies it; grouping and masking with the top layer work on the
// selection and ignore the id.
void LayerSidebar::runRowCommand(LayerRowCommand command, const Uuid& id) {
  const IconProject project = inputs_.project();
  const LayerSelection selection = inputs_.selection();
  using C = LayerRowCommand;
  switch (command) {
    case C::rename: {
      const RenameStep step = beginRename(project, selection, rename_, id);
      // The order matters: the rename state is stored first, because commitRenameDraft() refuses
      // text without it. Then the edit is applied, which rebuilds the rows, and after that the row
      // is looked up, scrolled into view and opened for editing. If the filter leaves the layer
      // out, no field opens.
      rename_ = step.rename;
      apply(step.edit);
      if (const auto row = list_->layerModel()->rowOf(id)) {
        const QModelIndex index = list_->layerModel()->index(*row);
        list_->scrollTo(index);
        list_->edit(index);
      }
      return;
    }
    case C::duplicate:
      return apply(duplicateLayer(project, selection, id));
    case C::moveForward:
      // Positive steps lead towards the front, which is the end of project.layers; the flag in the
      // two cases after these picks the front with true and the back with false.
      return apply(moveLayerBy(project, selection, id, +1));
    case C::moveBackward:
      return apply(moveLayerBy(project, selection, id, -1));
    case C::moveToFront:
      return apply(moveLayerToEnd(project, selection, id, true));
    case C::moveToBack:
      return apply(moveLayerToEnd(project, selection, id, false));
    case C::groupSelection:
      return apply(groupSelection(project, selection));
    case C::ungroup:
      return apply(ungroupLayer(project, selection, id));
    case C::maskWithTopLayer:
      return apply(maskWithTopLayer(project, selection));
    case C::releaseMask:
      return apply(releaseMask(project, selection, id));
    case C::toggleIsolation:
      return apply(toggleIsolation(project, selection, inputs_.isolatedLayerIDs(), id));
    case C::toggleVisibility:
      return apply(toggleLayerVisibility(project, id));
    case C::toggleLock:
      return apply(toggleLayerLock(project, id));
    case C::deleteLayer:
      return apply(deleteLayer(project, selection, id));
  }
}

void LayerSidebar::commitRenameDraft(const QString& draft) {
  // Only an open rename takes the field's text: after Return or Escape has
  // ended it, the field closing commits nothing.
  if (!rename_.renamingLayerID) return;
  // The draft has to be in rename_ before commitRename(), which works from that state and not from
  // the field. The returned state is then stored before apply(), so anything the refresh sets off
  // meets the new state.
  rename_.renameDraft = draft.toStdString();
  const RenameStep step =
      commitRename(inputs_.project(), inputs_.selection(), rename_, *rename_.renamingLayerID);
  rename_ = step.rename;
  apply(step.edit);
}

// Resetting the state drops the layer id as well, which is what makes commitRenameDraft() ignore a
// field that closes afterwards.
void LayerSidebar::endRename() { rename_ = {}; }

QMenu* LayerSidebar::rowMenu(const Uuid& id, QWidget* parent) {
  auto* menu = new QMenu(parent);
  const IconProject project = inputs_.project();
  const auto index = layerIndex(project.layers, id);
  // A layer missing from the project gives an empty menu rather than a null pointer, so callers
  // can use the result unchecked.
  if (!index) return menu;
  // The id is captured by value because the menu outlives this call. The entries describe the
  // state at opening, while runRowCommand() reads the state again when one is chosen.
  addMenuEntries(menu,
                 rowActionsMenu(project.layers[*index], project, inputs_.selection().ids,
                                inputs_.isolatedLayerIDs()),
                 [this, id](LayerRowCommand command) { runRowCommand(command, id); });
  return menu;
}

void LayerSidebar::showRowMenu(const Uuid& id, const QPoint& globalPosition) {
  QMenu* menu = rowMenu(id, this);
  // popup() returns at once, so the menu has to live on the heap. A new one is made for each
  // opening and deletes itself on closing; otherwise they would pile up as children of the
  // sidebar.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPosition);
}

// Returns whether the files were taken. Without a row they are inserted after the last layer,
// which is the top of the stack: with three layers, at index 3. With a row, `y` decides the place,
// and a position that yields no index rejects the drop before anything is imported.
bool LayerSidebar::dropFiles(std::vector<DroppedFile> files, std::optional<Uuid> row, double y) {
  if (files.empty()) return false;
  const IconProject project = inputs_.project();
  std::size_t index = project.layers.size();
  if (row) {
    const auto onRow = fileDropInsertionIndex(project, *row, y);
    if (!onRow) return false;
    index = *onRow;
  }
  inputs_.importFiles(std::move(files), index);
  return true;
}

void LayerSidebar::setFileDropTargeted(bool targeted) {
  // Both the sidebar's drop target and the list report here. While the list has a target row, the
  // outline stays hidden even if `targeted` is true, so the two marks do not show together.
  // Raising it keeps it above its sibling widgets.
  dropOutline_->setVisible(targeted && !list_->fileDropTargetID());
  dropOutline_->raise();
  dropOutline_->update();
}

void LayerSidebar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  dropOutline_->setGeometry(rect());
}

}  // namespace pictova
