#include "colorlibrary/LibraryColorsPane.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "colorlibrary/ColorLibrarySheetModel.h"
#include "colorlibrary/LibraryEmptyState.h"
#include "colorlibrary/LibraryList.h"
#include "colorlibrary/LibraryListToolbar.h"
#include "colorlibrary/LibraryTileStrip.h"
#include "colorlibrary/PaletteColorEditor.h"
#include "gradients/DesignerStyle.h"
#include "model/LocalizedText.h"

namespace pictova {

LibraryColorsPane::LibraryColorsPane(ColorLibrarySheetModel& model,
                                     std::shared_ptr<ScreenColorSampler> sampler, QWidget* parent)
    : QWidget(parent),
      model_(model),
      sampler_(std::move(sampler)),
      list_(new LibraryList(QSize(28, 28), true, this)),
      toolbar_(new LibraryListToolbar(
          {localizable("Add color"), localizable("Duplicate selected color"),
           localizable("Remove selected color"), localizable("Move color up"),
           localizable("Move color down"), "Add Library Color", "Delete Library Color"},
          {[this] { model_.addColor(); }, [this] { model_.duplicateColor(); },
           [this] { model_.deleteSelectedColor(); },
           [this](int offset) { model_.moveColor(offset); }},
          this)),
      detail_(new QWidget(this)) {
  list_->setObjectName(QStringLiteral("Brand Library Color List"));
  list_->setAccessibleName(designerText(localizable("Colors")));
  list_->picked = [this](const Uuid& id) { model_.setSelection(id); };
  list_->deleteRequested = [this](const Uuid& id) { model_.deleteColor(id); };
  list_->deleteSelectedRequested = [this] { model_.deleteSelectedColor(); };

  auto* listColumn = new QVBoxLayout;
  listColumn->setSpacing(0);
  listColumn->addWidget(list_, 1);
  listColumn->addWidget(toolbar_);
  auto* listHolder = new QWidget(this);
  listHolder->setLayout(listColumn);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listHolder->setFixedWidth(285);

  auto* detailLayout = new QVBoxLayout(detail_);
  detailLayout->setContentsMargins(22, 22, 22, 22);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(listHolder);
  row->addWidget(designerDivider(Qt::Vertical, this));
  row->addWidget(detail_, 1);
  refresh();
}

void LibraryColorsPane::refresh() {
  const auto& colors = model_.session().palette().colors;
  std::vector<LibraryList::Row> rows;
  rows.reserve(colors.size());
  for (const auto& swatch : colors)
    rows.push_back({swatch.id, QString::fromStdString(swatch.name),
                    QString::fromStdString(swatch.color.hexString()),
                    swatchPainter(swatch.color, 0.22)});
  list_->showRows(rows, model_.selection());
  toolbar_->setEnabledStates(model_.selectedSwatch().has_value(), model_.canMoveColor(-1),
                             model_.canMoveColor(1));

  // The detail belongs to one swatch: another selection builds it anew.
  const auto binding =
      model_.selection() ? model_.swatchBinding(*model_.selection()) : std::nullopt;
  const std::optional<Uuid> id = binding ? model_.selection() : std::nullopt;
  if (detailBuilt_ && id == detailId_) {
    if (editor_) editor_->refresh();
    return;
  }
  if (shownDetail_) {
    shownDetail_->hide();
    shownDetail_->deleteLater();
  }
  editor_ = nullptr;
  if (binding) {
    editor_ = new PaletteColorEditor(*binding, sampler_, detail_);
    shownDetail_ = editor_;
  } else {
    shownDetail_ =
        libraryEmptyState(localizable("No Color Selected"), "eyedropper",
                          localizable("Add a color or select one from the library."), detail_);
  }
  detail_->layout()->addWidget(shownDetail_);
  detailId_ = id;
  detailBuilt_ = true;
}

void LibraryColorsPane::showTiles(ColorLibrarySheetModel& model, LibraryTileStrip& strip) {
  const auto& colors = model.session().palette().colors;
  std::vector<LibraryTileStrip::Tile> tiles;
  for (std::size_t index = 0; index < colors.size(); ++index) {
    const auto& swatch = colors[index];
    LibraryTileStrip::Tile tile;
    tile.picture = swatchPainter(swatch.color, 0.16);
    tile.help = QString::fromStdString(swatch.name);
    tile.selected = model.selection() == swatch.id;
    tile.picked = [&model, id = swatch.id] { model.setSelection(id); };
    // "Delete" takes the swatch standing at the tile's place when chosen.
    tile.deleted = [&model, index] {
      const auto& now = model.session().palette().colors;
      if (index < now.size()) model.deleteColor(now[index].id);
    };
    tiles.push_back(std::move(tile));
  }
  strip.showTiles(std::move(tiles), QSize(36, 36), 0, designerText(localizable("Add color")),
                  [&model] { model.addColor(); });
}

}  // namespace pictova
