/*
 * Shows a bound colour as a swatch and offers two ways to change it: a popup with a chooser and a
 * menu of project colours. Both write to the same selection, the popup through chooserBinding and
 * the menu directly. The swatch holds no value to edit; it calls a getter over the selection when
 * it paints, so refresh has to be called after a change made elsewhere. The menu is filled again
 * each time it is about to show, so its entries follow the project colours of that moment.
 */
#include "colors/SquareColorPicker.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "colors/ChooserDrawing.h"
#include "colors/ProjectColorChooser.h"
#include "colors/ProjectColorChooserState.h"
#include "colors/ProjectColorEnvironment.h"
#include "model/LocalizedText.h"
#include "ui/PopupPlacement.h"

namespace pictova {
namespace {

// Fills the area white and then paints only the odd squares grey. With squares of 7, the one at x
// = 7, y = 0 has the sum 1 + 0 and turns grey, while the one at 7, 7 has the sum 2 and stays
// white.
void drawCheckerboard(QPainter& painter, const QRect& area, int square) {
  painter.fillRect(area, Qt::white);
  for (int y = 0; y < area.height(); y += square)
    for (int x = 0; x < area.width(); x += square)
      if ((x / square + y / square) % 2)
        painter.fillRect(QRect(area.x() + x, area.y() + y, square, square), QColor(204, 204, 204));
}

QIcon swatchIcon(const RGBAColor& color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(qColor(color));
  painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
  return QIcon(pixmap);
}

// The menu button's glyph: four small colour chips, a palette.
QIcon paletteGlyph() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QColor chips[] = {QColor(232, 72, 85), QColor(255, 196, 61), QColor(63, 175, 106),
                          QColor(58, 134, 255)};
  for (int i = 0; i < 4; ++i) {
    painter.setBrush(chips[i]);
    // i % 2 is the column and i / 2 the row, so chip 3 sits at 9, 9. Chips 6 wide at a step of 8
    // leave a gap of 2 between them and a margin of 1 at the edges.
    painter.drawRoundedRect(QRectF(1 + (i % 2) * 8, 1 + (i / 2) * 8, 6, 6), 1.5, 1.5);
  }
  return QIcon(pixmap);
}

}  // namespace

ColorSquareButton::ColorSquareButton(std::function<RGBAColor()> color, QWidget* parent)
    : QAbstractButton(parent), color_(std::move(color)) {
  setFixedSize(28, 28);
  setCursor(Qt::PointingHandCursor);
}

// Before the first paint painted_ is empty, which compares as different from a colour, so an
// update is requested then too.
void ColorSquareButton::refreshColor() {
  if (color_() != painted_) update();
}

void ColorSquareButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const RGBAColor color = color_();
  // The getter is called once per paint, so that the fill, the strip and the remembered colour
  // agree. refreshColor relies on this value being what is on screen.
  painted_ = color;
  drawCheckerboard(painter, rect(), 7);
  painter.fillRect(rect(), qColor(color));
  RGBAColor opaque = color;
  opaque.alpha = 1;
  // Without this strip a colour with alpha 0 would show as bare checkerboard and could not be told
  // from another one.
  painter.fillRect(QRect(0, height() - 3, width(), 3), qColor(opaque));
  drawControlOutline(painter, rect(), 0.24);
}

SquareColorPicker::SquareColorPicker(const std::string& title, Binding<RGBAColor> selection,
                                     bool supportsOpacity,
                                     std::shared_ptr<ScreenColorSampler> sampler, QWidget* parent)
    : QWidget(parent),
      selection_(std::move(selection)),
      supportsOpacity_(supportsOpacity),
      sampler_(std::move(sampler)),
      swatch_(new ColorSquareButton([this] { return selection_(); })),
      menuButton_(new QToolButton),
      menu_(new QMenu(this)) {
  const std::string shownTitle = localizedText(title);
  swatch_->setAccessibleName(QString::fromStdString(localizedFormat("Choose %@", {shownTitle})));
  connect(swatch_, &QAbstractButton::clicked, this, &SquareColorPicker::openChooser);

  menuButton_->setIcon(paletteGlyph());
  menuButton_->setAutoRaise(true);
  menuButton_->setFixedSize(28, 28);
  menuButton_->setPopupMode(QToolButton::InstantPopup);
  menuButton_->setToolTip(QString::fromStdString(localizedText("Choose or save a project color")));
  menuButton_->setMenu(menu_);
  connect(menu_, &QMenu::aboutToShow, this, &SquareColorPicker::rebuildMenu);

  auto* controls = new QHBoxLayout;
  controls->setSpacing(5);
  controls->addWidget(swatch_);
  controls->addWidget(menuButton_);
  controls->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QString::fromStdString(shownTitle)));
  // The swatch and the menu button were created without a parent. They get this widget as parent,
  // and so as owner, when their row joins the layout installed on it.
  layout->addLayout(controls, 1);
  rebuildMenu();
}

// Both functions hold copies of the selection and the opacity flag and not a pointer to this
// widget, so the binding does not depend on the widget staying alive.
Binding<RGBAColor> SquareColorPicker::chooserBinding() const {
  return {[selection = selection_, opacity = supportsOpacity_] {
            return ProjectColorChooserState::limitedColor(selection(), opacity);
          },
          [selection = selection_, opacity = supportsOpacity_](const RGBAColor& color) {
            selection.set(ProjectColorChooserState::limitedColor(color, opacity));
          }};
}

void SquareColorPicker::refresh() {
  swatch_->refreshColor();
  // chooser_ is a plain pointer that is not cleared when the popup owning it is destroyed. popup_
  // does become null then, so it must be tested before chooser_ is used.
  if (chooser_ && popup_ && popup_->isVisible()) chooser_->refresh();
}

void SquareColorPicker::openChooser() {
  // The old popup is left to the event loop to delete, so that a handler of it still on the stack
  // can return first. Its chooser goes with it.
  if (popup_) popup_->deleteLater();
  popup_ = new QFrame(this, Qt::Popup);
  popup_->setFrameShape(QFrame::StyledPanel);
  chooser_ = new ProjectColorChooser(chooserBinding(), supportsOpacity_, sampler_);
  auto* layout = new QVBoxLayout(popup_);
  // The padding is measured from the popup's outer edge, frame included.
  const int padding = 18 - popup_->frameWidth();
  // The layout's margins start inside the frame: a frame 1 wide gives 17 here, 18 in all.
  layout->setContentsMargins(padding, padding, padding, padding);
  layout->addWidget(chooser_);
  popup_->setFixedSize(710, 400);
  placePopup(popup_, swatch_, PopupSide::trailing);
  popup_->show();
}

void SquareColorPicker::rebuildMenu() {
  menu_->clear();
  const ProjectColorEnvironment* environment = ProjectColorEnvironment::find(this);
  const ProjectColorActions actions = environment ? environment->actions() : ProjectColorActions{};
  if (environment && !environment->colors().empty()) {
    for (const ProjectColorSwatch& swatch : environment->colors()) {
      const QString title = QString::fromStdString(swatch.name + "  " + swatch.color.hexString());
      // The entry keeps its own copy of the colour, because it is chosen long after this loop has
      // ended.
      menu_->addAction(swatchIcon(swatch.color), title, this, [this, color = swatch.color] {
        RGBAColor chosen = color;
        if (!supportsOpacity_) chosen.alpha = 1;
        selection_.set(chosen);
        // Brings the swatch, and a chooser that is still visible, in line with the value just set.
        refresh();
      });
    }
    menu_->addSeparator();
  }
  // The current colour is read when the entry is chosen, whereas the function that receives it is
  // the one found when the menu was built.
  menu_->addAction(QString::fromStdString(localizedText("Save Current Color")), this,
                   [this, add = actions.addCurrentColor] { add(selection_()); });
  menu_->addAction(QString::fromStdString(localizedText("Manage Project Colors…")), this,
                   [manage = actions.manageColors] { manage(); });
}

}  // namespace pictova
