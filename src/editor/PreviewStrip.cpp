/*
 * Lays out the preview band and keeps its widgets in step with the strip model. Clicks on targets,
 * tiles and menu items go to the model, and its changed signal leads back to one sync pass over
 * the buttons, the status line and the tiles. The target buttons and the list of offered targets
 * must change together, since a button's id is its index in that list. Showing and hiding the
 * widget starts and ends the model's rendering.
 */
#include "editor/PreviewStrip.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/PreviewOptionsMenu.h"
#include "editor/PreviewTile.h"
#include "layers/SidebarPalette.h"
#include "ui/AppSymbol.h"
#include "ui/UIText.h"

namespace pictova {

namespace {

// The left column may grow beyond its width; the right one is fixed.
constexpr int leftColumnWidth = 410;
constexpr int rightColumnWidth = 145;

// The scale applies to the label's own font size: 10 pt at 0.85 gives 8.5 pt.
QLabel* caption(const QString& text, double scale, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * scale);
  label->setFont(font);
  QPalette colors = label->palette();
  colors.setColor(QPalette::WindowText, color);
  label->setPalette(colors);
  return label;
}

// The segments of the target control: one row of buttons on a rounded track.
QString segmentStyle() {
  // The secondary text and hover colours are written as #AARRGGBB to keep their alpha, which the
  // plain name() leaves out.
  const SidebarPalette& palette = SidebarPalette::shared();
  return QStringLiteral(
             "QFrame { background: %1; border: 1px solid %2; border-radius: 6px; }"
             "QToolButton { background: transparent; color: %3; border: none;"
             " border-radius: 5px; padding: 2px 9px; }"
             "QToolButton:checked { background: %4; color: %5; }"
             "QToolButton:hover:!checked { background: %6; }")
      .arg(palette.controlBackground.name(), palette.separator.name(),
           palette.secondaryText.name(QColor::HexArgb), QColor(0x5A, 0x5B, 0x61).name(),
           palette.primaryText.name(), palette.hoverFill.name(QColor::HexArgb));
}

}  // namespace

// The menu takes a reference to the model, so model_ has to stay declared before menu_ in the
// class. The status label is null until makeRightColumn() creates it, and sync() uses it, so the
// columns are built before the first sync.
PreviewStrip::PreviewStrip(PreviewStripModel::Bindings bindings, OneShotTimerFactory timers,
                           PreviewStripModel::RenderFunction render, QWidget* parent)
    : QWidget(parent),
      model_(
          new PreviewStripModel(std::move(bindings), std::move(timers), std::move(render), this)),
      targets_(new QFrame),
      targetButtons_(new QButtonGroup(this)),
      options_(new QToolButton),
      menu_(new PreviewOptionsMenu(*model_, this)),
      status_(nullptr),
      tileRow_(new QHBoxLayout) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  auto* top = new QHBoxLayout;
  top->setAlignment(Qt::AlignBottom);
  top->addWidget(makeLeftColumn(), 0, Qt::AlignBottom);
  top->addStretch(1);
  top->addSpacing(12);
  top->addWidget(makeRightColumn(), 0, Qt::AlignBottom);

  tileRow_->setSpacing(16);
  auto* tiles = new QHBoxLayout;
  tiles->setSpacing(16);
  tiles->addLayout(tileRow_);
  tiles->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 10, 16, 10);
  layout->setSpacing(10);
  layout->addLayout(top);
  layout->addLayout(tiles);

  connect(model_, &PreviewStripModel::changed, this, &PreviewStrip::sync);
  // The signal reports later changes only; the first state has to be fetched here.
  sync();
}

PreviewStrip::~PreviewStrip() = default;

QWidget* PreviewStrip::makeLeftColumn() {
  const SidebarPalette& palette = SidebarPalette::shared();
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(5);
  // At least this wide, and never narrower than its target buttons.
  layout->addSpacerItem(new QSpacerItem(leftColumnWidth, 0, QSizePolicy::Minimum));
  layout->addWidget(caption(uiText("Preview target"), 0.85, palette.secondaryText, column));

  targets_->setObjectName("Preview Platform");
  targets_->setAccessibleName(uiText("Platform"));
  targets_->setStyleSheet(segmentStyle());
  auto* segments = new QHBoxLayout(targets_);
  segments->setContentsMargins(2, 2, 2, 2);
  segments->setSpacing(2);
  targetButtons_->setExclusive(true);
  // idClicked comes from clicks, not from setChecked(), so checking a button in syncTargets() does
  // not select its target again.
  connect(targetButtons_, &QButtonGroup::idClicked, this, [this](int index) {
    if (index >= 0 && std::size_t(index) < offered_.size()) model_->selectTarget(offered_[index]);
  });

  options_->setObjectName("Preview options");
  options_->setAccessibleName(uiText("Preview options"));
  options_->setToolTip(uiText("Preview options"));
  options_->setIcon(AppSymbol::icon("ellipsis.circle", palette.secondaryText));
  options_->setIconSize(QSize(16, 16));
  options_->setAutoRaise(true);
  options_->setPopupMode(QToolButton::InstantPopup);
  // A tool button with a menu draws its own arrow; without it the icon stands alone.
  options_->setStyleSheet("QToolButton::menu-indicator { image: none; width: 0; }");
  options_->setMenu(menu_);

  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  row->addWidget(targets_);
  row->addWidget(options_);
  row->addStretch(1);
  layout->addLayout(row);
  return column;
}

QWidget* PreviewStrip::makeRightColumn() {
  const SidebarPalette& palette = SidebarPalette::shared();
  auto* column = new QWidget;
  column->setFixedWidth(rightColumnWidth);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  layout->addWidget(caption("sRGB", 0.85, palette.primaryText, column), 0, Qt::AlignRight);
  status_ = caption({}, 0.8, palette.secondaryText, column);
  status_->setObjectName("Preview Variant Status");
  status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  status_->setWordWrap(true);  // a long translation takes a second line
  layout->addWidget(status_);
  return column;
}

void PreviewStrip::sync() {
  syncTargets();
  status_->setText(QString::fromStdString(model_->variantStatusText()));
  syncTiles();
  // The tiles repaint themselves; the band behind them only when its grey changes.
  if (model_->evaluationBackground() != paintedBackground_) {
    paintedBackground_ = model_->evaluationBackground();
    update();
  }
}

// The buttons are rebuilt only when the offered list differs. That list follows the project's
// outputs, not the chosen target, so a plain switch of target keeps the buttons and moves the
// check mark.
void PreviewStrip::syncTargets() {
  auto offered = model_->availableTargets();
  if (offered != offered_) {
    // buttons() returns a list of its own, so the group can shrink during the loop. Deleting a
    // button also takes it out of the layout.
    for (QAbstractButton* button : targetButtons_->buttons()) {
      targetButtons_->removeButton(button);
      delete button;
    }
    offered_ = std::move(offered);
    for (std::size_t i = 0; i < offered_.size(); ++i) {
      auto* button = new QToolButton(targets_);
      button->setText(QString::fromStdString(offered_[i].title()));
      button->setObjectName(QString::fromStdString(offered_[i].id()));
      button->setCheckable(true);
      targetButtons_->addButton(button, int(i));
      targets_->layout()->addWidget(button);
    }
  }
  // The exclusive group unchecks the button before. A target that is not offered checks nothing.
  const auto shown = std::find(offered_.begin(), offered_.end(), model_->target());
  if (shown != offered_.end())
    targetButtons_->button(int(shown - offered_.begin()))->setChecked(true);
}

// Tiles are reused in place. Going from five sizes to three deletes the last two and gives the
// first three new values, so a tile may come to stand for another size; that is why the click
// callback is handed the pixels instead of capturing them.
void PreviewStrip::syncTiles() {
  const auto tiles = model_->tiles();
  while (tiles_.size() > tiles.size()) {
    delete tiles_.back();
    tiles_.pop_back();
  }
  while (tiles_.size() < tiles.size()) {
    tiles_.push_back(
        new PreviewTile([this](std::int64_t pixels) { model_->toggleVariantSize(pixels); }));
    tileRow_->addWidget(tiles_.back(), 0, Qt::AlignBottom);
  }
  const auto target = model_->target();
  for (std::size_t i = 0; i < tiles.size(); ++i) tiles_[i]->setTile(tiles[i], target.platform);
}

// The separator line goes on after the fill, which would cover it otherwise.
void PreviewStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int level = grayLevel(model_->evaluationBackground());
  painter.fillRect(rect(), QColor(level, level, level));
  painter.fillRect(QRect(0, 0, width(), 1), SidebarPalette::shared().separator);
}

void PreviewStrip::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A minimised window comes back with its images.
  if (event->spontaneous()) return;
  // The scale comes first, because appear() starts a render whose pixel sizes depend on it.
  model_->setDisplayScale(devicePixelRatioF());
  model_->appear();
}

// A spontaneous hide comes from the window system, as when the window is minimised; images and a
// render on its way are then kept.
void PreviewStrip::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) model_->disappear();
}

}  // namespace pictova
