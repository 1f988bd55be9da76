#pragma once

#include <QAbstractListModel>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/IconProject.h"

namespace pictova {

// What one row of the layer list shows. The layer is the listed element
// itself, not a copy: the model keeps the listed layers, and an element a
// list shares is never written, so a row whose layer is the same object
// shows the same layer.
struct LayerRowData {
  const IconLayer* layer = nullptr;
  // The row's place in the displayed list, 1 for the top row.
  int stackPosition = 0;
  bool isSelected = false;
  std::optional<std::string> groupName;
  std::optional<std::string> maskName;
  // Some layer of the project uses this layer as its mask.
  bool isMask = false;

  bool operator==(const LayerRowData&) const = default;
  // Whether both rows look the same: a row shows its layer's name, kind,
  // lock and visibility (and its thumbnail, which arrives on its own), not
  // where the layer is or how it is drawn.
  bool showsAlike(const LayerRowData& other) const;
};

// The rows of the sidebar's list. The rows are plain values drawn by
// LayerRowDelegate; the model holds no widget per row.
class LayerListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // Lists the layers (bottom of the stack first, as filtered) top first.
  // Only rows that show something else are reported changed.
  void setRows(const IconProject& project, SharedList<IconLayer> listed,
               const std::set<Uuid>& selection);
  const LayerRowData& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }
  std::optional<int> rowOf(const Uuid& layerID) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  // The rows for `listed`, the layers of the rows shown in the same places,
  // made from the rows shown: when nothing else they show changed than what
  // the changed layers' own rows show of them.
  std::optional<std::vector<LayerRowData>> rowsKeptThrough(const IconProject& project,
                                                           const SharedList<IconLayer>& listed,
                                                           const std::set<Uuid>& selection) const;

  SharedList<IconLayer> listed_;  // what the rows' layers point into
  // What the rows were made from besides the listed layers.
  SharedList<IconLayer> projectLayers_;
  SharedList<LayerGroup> groups_;
  std::set<Uuid> selection_;
  std::vector<LayerRowData> rows_;
  // Each layer's first row, made when first asked for after the rows
  // changed: thumbnails arriving for a thousand rows each look theirs up.
  mutable std::unordered_map<Uuid, int> rowIndices_;
};

}  // namespace pictova
