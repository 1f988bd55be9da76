#pragma once

#include <QScrollArea>
#include <functional>
#include <vector>

#include "colorlibrary/LibraryItemPainter.h"

class QHBoxLayout;
class QAbstractButton;

namespace pictova {

// The horizontally scrolling row of library tiles over the section: one tile
// per item (a click picks it, its context menu deletes it) and an add tile.
class LibraryTileStrip : public QScrollArea {
  Q_OBJECT

 public:
  struct Tile {
    LibraryItemPainter picture;
    QString help;
    bool selected = false;
    std::function<void()> picked;
    std::function<void()> deleted;
  };

  explicit LibraryTileStrip(QWidget* parent = nullptr);

  // Shows these tiles at `tileSize` with `cornerRadius`, then the add tile.
  void showTiles(std::vector<Tile> tiles, QSize tileSize, double cornerRadius,
                 const QString& addHelp, std::function<void()> add);
  // The tiles in order, the add tile last.
  std::vector<QAbstractButton*> tiles() const;

 private:
  QWidget* content_;
  QHBoxLayout* row_;
};

}  // namespace pictova
