/*
 * Builds the colour library panel and keeps it in step with its model. The header's controls, the
 * tile strip, the two panes and the footer are made once; each changed signal from the model then
 * leads to refresh, which shows the model's state in all of them. Edits go the other way, from the
 * controls into the model or its session. The controls are connected to signals that only user
 * input sends, so refresh can set them without starting another edit.
 */
#include "colorlibrary/ColorLibrarySheet.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "colorlibrary/ColorLibrarySheetModel.h"
#include "colorlibrary/LibraryColorsPane.h"
#include "colorlibrary/LibraryFooter.h"
#include "colorlibrary/LibraryGradientsPane.h"
#include "colorlibrary/LibraryTileStrip.h"
#include "colorlibrary/PaletteFileDialogs.h"
#include "colors/ProjectColorEnvironment.h"
#include "colors/ScreenColorSampler.h"
#include "gradients/DesignerStyle.h"
#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"
#include "ui/UIText.h"

namespace pictova {
namespace {

using Section = ColorLibrarySheetModel::LibrarySection;

// The two object names must match those given to the buttons in buildHeader. The last segment has
// no left border, so the edge they share is drawn once.
QString segmentStyle() {
  return QStringLiteral(
      "QToolButton { border: 1px solid rgba(255,255,255,0.14); background: rgba(255,255,255,0.06);"
      " padding: 3px 10px; }"
      " QToolButton:checked { background: rgba(255,255,255,0.2); color: white; }"
      " QToolButton#firstSegment { border-top-left-radius: 6px; border-bottom-left-radius: 6px; }"
      " QToolButton#lastSegment { border-top-right-radius: 6px; border-bottom-right-radius: 6px;"
      " border-left: none; }");
}

}  // namespace

ColorLibrarySheet::ColorLibrarySheet(ColorLibrarySession& session, std::function<void()> onDone,
                                     Services services, QWidget* parent)
    : QWidget(parent),
      model_(new ColorLibrarySheetModel(session, services.files, services.sampler, this)) {
  setMinimumSize(820, 560);
  // Done before the changed signal is connected; the refresh at the end of the constructor shows
  // the result.
  model_->selectFirstItems();

  // Colour pickers inside the library work on the library.
  ProjectColorEnvironment::install(this)->setActions(
      {[this](const RGBAColor& color) { model_->addOrSelectColor(color); },
       [this] { model_->showColorsSection(); }});

  strip_ = new LibraryTileStrip(this);
  colorsPane_ = new LibraryColorsPane(*model_, services.sampler, this);
  gradientsPane_ = new LibraryGradientsPane(*model_, this);
  panes_ = new QStackedWidget(this);
  panes_->addWidget(colorsPane_);
  panes_->addWidget(gradientsPane_);
  footer_ = new LibraryFooter(*model_, std::move(onDone), this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Creates the section buttons, the palette name field and the colour maps button, all of which
  // refresh uses, so it must run before the first refresh.
  column->addWidget(buildHeader());
  column->addWidget(strip_);
  column->addWidget(designerDivider(Qt::Horizontal, this));
  column->addWidget(panes_, 1);
  column->addWidget(designerDivider(Qt::Horizontal, this));
  column->addWidget(footer_);

  connect(model_, &ColorLibrarySheetModel::changed, this, &ColorLibrarySheet::refresh);
  refresh();
}

ColorLibrarySheet::Services ColorLibrarySheet::desktopServices() {
  return {paletteFileDialogs(), ScreenColorSampler::systemSampler()};
}

// The factory holds its own copy of the services and can make several sheets. A sheet is created
// without a parent.
ColorLibraryWindowController::ContentFactory ColorLibrarySheet::contentFactory(Services services) {
  return [services](ColorLibrarySession& session, std::function<void()> done) -> QWidget* {
    return new ColorLibrarySheet(session, std::move(done), services);
  };
}

QWidget* ColorLibrarySheet::buildHeader() {
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(18, 18, 18, 18);
  row->setSpacing(12);

  auto* icon = new QLabel(header);
  icon->setFixedSize(38, 38);
  icon->setAlignment(Qt::AlignCenter);
  icon->setPixmap(AppSymbol::pixmap("swatchpalette", 22, palette().color(QPalette::Highlight),
                                    devicePixelRatioF()));
  icon->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.08); border-radius: 9px;"));
  row->addWidget(icon);

  auto* titles = new QVBoxLayout;
  titles->setSpacing(3);
  auto* title = designerLabel(uiText(localizable("Brand Library")), DesignerTextStyle::title3,
                              false, header);
  QFont titleFont = title->font();
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  titles->addWidget(title);
  titles->addWidget(designerLabel(
      uiText(
          localizable("Keep reusable colors, color maps, and gradients with this project.")),
      DesignerTextStyle::caption, true, header));
  row->addLayout(titles);
  row->addStretch();

  auto* picker = new QWidget(header);
  picker->setFixedWidth(210);
  picker->setAccessibleName(uiText(localizable("Library")));
  picker->setStyleSheet(segmentStyle());
  auto* segments = new QHBoxLayout(picker);
  segments->setContentsMargins(0, 0, 0, 0);
  segments->setSpacing(0);
  sections_ = new QButtonGroup(this);
  // The order here is the order on screen: the first option gets the left rounded corners, the
  // second the right ones.
  const std::pair<Section, const char*> options[] = {
      {Section::colors, localizable("Colors")}, {Section::gradients, localizable("Gradients")}};
  for (const auto& [section, name] : options) {
    auto* option = new QToolButton(picker);
    option->setText(uiText(name));
    option->setCheckable(true);
    option->setObjectName(section == Section::colors ? QStringLiteral("firstSegment")
                                                     : QStringLiteral("lastSegment"));
    option->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    option->setMinimumHeight(26);
    // The section's enum value is the button's id: refresh finds the button by it and the click
    // handler turns it back into a section.
    sections_->addButton(option, static_cast<int>(section));
    segments->addWidget(option);
  }
  // idClicked comes only from a click and not from setChecked, so refresh can check a button
  // without switching the section again.
  connect(sections_, &QButtonGroup::idClicked, this,
          [this](int id) { model_->setLibrarySection(static_cast<Section>(id)); });
  row->addWidget(picker);

  paletteName_ = new QLineEdit(header);
  paletteName_->setPlaceholderText(uiText(localizable("Palette name")));
  paletteName_->setAccessibleName(uiText(localizable("Palette name")));
  paletteName_->setFixedWidth(190);
  // textEdited is not sent for setText, so refresh cannot trigger this. Each edit changes the name
  // in a copy of the palette and stores it with setPalette, which also runs the session's
  // callbacks, so they are called for every keystroke that changes the text.
  connect(paletteName_, &QLineEdit::textEdited, this, [this](const QString& text) {
    ProjectColorPalette palette = model_->session().palette();
    palette.name = text.toStdString();
    model_->session().setPalette(std::move(palette));
  });
  row->addWidget(paletteName_);

  colorMaps_ = new QToolButton(header);
  colorMaps_->setText(uiText(localizable("Color Maps")));
  colorMaps_->setIcon(AppSymbol::icon("square.grid.2x2", palette().color(QPalette::ButtonText)));
  colorMaps_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  colorMaps_->setPopupMode(QToolButton::InstantPopup);
  // One menu stays with the button for good; rebuildColorMapsMenu only empties and refills it.
  colorMaps_->setMenu(new QMenu(colorMaps_));
  colorMaps_->setMinimumHeight(28);
  colorMaps_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
  row->addWidget(colorMaps_);
  return header;
}

void ColorLibrarySheet::rebuildColorMapsMenu() {
  QMenu* menu = colorMaps_->menu();
  menu->clear();
  // Each action holds its own copy of the map, because setMaps may replace the list while the menu
  // still shows the old entries.
  for (const auto& map : model_->session().maps())
    menu->addAction(QString::fromStdString(map.name), this,
                    [this, map] { model_->applyColorMap(map); });
  // Without maps the save action stands alone, with no separator above it.
  if (!model_->session().maps().empty()) menu->addSeparator();
  menu->addAction(uiText(localizable("Save Current as Color Map")), this,
                  [this] { model_->saveColorMap(); });
}

// Also runs once from the constructor. It reads everything anew from the model, so it does not
// need to know what changed.
void ColorLibrarySheet::refresh() {
  const bool colors = model_->librarySection() == Section::colors;
  // The button group is exclusive, so checking one button unchecks the other.
  sections_->button(static_cast<int>(model_->librarySection()))->setChecked(true);
  paletteName_->setVisible(colors);
  colorMaps_->setVisible(colors);
  const QString name = QString::fromStdString(model_->session().palette().name);
  // Setting the same text again would move the cursor to the end while the user types in the
  // middle of the name.
  if (paletteName_->text() != name) paletteName_->setText(name);
  rebuildColorMapsMenu();

  // The one strip serves both sections, and the pane of the section shown fills it with its tiles.
  if (colors)
    LibraryColorsPane::showTiles(*model_, *strip_);
  else
    LibraryGradientsPane::showTiles(*model_, *strip_);
  // The panes are of different classes, so one is cast to give both branches a common type.
  panes_->setCurrentWidget(colors ? static_cast<QWidget*>(colorsPane_) : gradientsPane_);
  // Both panes are refreshed, the hidden one too, so it is up to date when its section is chosen.
  colorsPane_->refresh();
  gradientsPane_->refresh();
  footer_->refresh();
  // Gives the colour pickers inside the library the palette as it is now, including colours just
  // added.
  ProjectColorEnvironment::find(this)->setColors(model_->session().palette().colors);
  showAlertWhenAsked();
}

// Follows the model's error message: a message opens the box or changes the text of the one
// already there, and no message closes it. Repeated refreshes during one error therefore do not
// pile up boxes.
void ColorLibrarySheet::showAlertWhenAsked() {
  const auto& message = model_->errorMessage();
  if (!message) {
    if (alert_) alert_->close();
    return;
  }
  if (!alert_) {
    alert_ = new QMessageBox(QMessageBox::Warning, uiText(localizable("Color Library")), {},
                             QMessageBox::Ok, this);
    alert_->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the box by any button or key ends in finished, so the model learns of the dismissal
    // each time.
    connect(alert_, &QMessageBox::finished, model_, &ColorLibrarySheetModel::dismissError);
  }
  alert_->setText(QString::fromStdString(*message));
  // open shows the box modal to its window and returns at once, so refresh is not held up until
  // the user answers.
  alert_->open();
}

}  // namespace pictova
