/*
 * Connects the sheet model's palette to the widgets of the Colors section. Actions in the list,
 * toolbar and tiles become calls on the model, and refresh() reads the result back into the list,
 * the toolbar states and the detail, so it has to run after a model change. The detail editor
 * works on a binding to one swatch and is kept for as long as that swatch stays selected. The tile
 * strip is filled by a static function that needs only the model, not a pane.
 */
#include "colorlibrary/LibraryColorsPane.h"

#include "colorlibrary/ColorLibrarySheetModel.h"
#include "colorlibrary/LibraryEmptyState.h"
#include "colorlibrary/LibraryList.h"
#include "colorlibrary/LibraryTileStrip.h"
#include "colorlibrary/PaletteColorEditor.h"
#include "gradients/DesignerStyle.h"
#include "model/LocalizedText.h"
#include "ui/UIText.h"

namespace pictova {

// The action lambdas are handed to the base class before model_ is initialised. That works because
// they read model_ only when they run, so the base constructor must not call them.
LibraryColorsPane::LibraryColorsPane(ColorLibrarySheetModel& model,
                                     std::shared_ptr<ScreenColorSampler> sampler, QWidget* parent)
    : LibrarySectionPane(
          QSize(28, 28), true, 285,
          {localizable("Add color"), localizable("Duplicate selected color"),
           localizable("Remove selected color"), localizable("Move color up"),
           localizable("Move color down"), "Add Library Color", "Delete Library Color"},
          {[this] { model_.addColor(); }, [this] { model_.duplicateColor(); },
           [this] { model_.deleteSelectedColor(); },
           [this](int offset) { model_.moveColor(offset); }},
          parent),
      model_(model),
      sampler_(std::move(sampler)) {
  list()->setObjectName(QStringLiteral("Brand Library Color List"));
  list()->setAccessibleName(uiText(localizable("Colors")));
  list()->picked = [this](const Uuid& id) { model_.setSelection(id); };
  list()->deleteRequested = [this](const Uuid& id) { model_.deleteColor(id); };
  list()->deleteSelectedRequested = [this] { model_.deleteSelectedColor(); };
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
  list()->showRows(rows, model_.selection());
  toolbar()->setEnabledStates(model_.selectedSwatch().has_value(), model_.canMoveColor(-1),
                              model_.canMoveColor(1));

  // A selection for which the model gives no binding is treated like no selection: both the editor
  // and the detail's id become empty, so they can't disagree about what is shown.
  const auto binding =
      model_.selection() ? model_.swatchBinding(*model_.selection()) : std::nullopt;
  const std::optional<Uuid> id = binding ? model_.selection() : std::nullopt;
  // The detail already belongs to this id, so the existing editor only rereads its values.
  // Replacing it here would destroy the control the user may be working in. With no id, the empty
  // state stays and editor_ is null.
  if (showsDetailFor(id)) {
    if (editor_) editor_->refresh();
    return;
  }
  editor_ = binding ? new PaletteColorEditor(*binding, sampler_, detailArea()) : nullptr;
  replaceDetail(editor_
                    ? static_cast<QWidget*>(editor_)
                    : libraryEmptyState(localizable("No Color Selected"), "eyedropper",
                                        localizable("Add a color or select one from the library."),
                                        detailArea()),
                id);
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
    // The tile callbacks hold the model by reference, so the model must outlive the tiles.
    tile.picked = [&model, id = swatch.id] { model.setSelection(id); };
    // "Delete" takes the swatch standing at the tile's place when chosen.
    tile.deleted = [&model, index] {
      const auto& now = model.session().palette().colors;
      // The list is read again at the time of the click because it may have shrunk since: a tile
      // built for index 2 does nothing once only two swatches are left.
      if (index < now.size()) model.deleteColor(now[index].id);
    };
    tiles.push_back(std::move(tile));
  }
  strip.showTiles(std::move(tiles), QSize(36, 36), 0, uiText(localizable("Add color")),
                  [&model] { model.addColor(); });
}

}  // namespace pictova
