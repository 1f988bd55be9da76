#include "layers/LayerListModel.h"

#include <functional>
#include <unordered_map>
#include <utility>

namespace pictova {

namespace {

// The rows for the listed layers (bottom of the stack first, as filtered),
// top of the stack first.
std::vector<LayerRowData> layerRows(const IconProject& project, const SharedList<IconLayer>& listed,
                                    const std::set<Uuid>& selection) {
  // The layers used as masks, named by the first layer with each identifier,
  // as the row's lookups name them: no map of every layer at each edit.
  std::unordered_map<Uuid, const std::string*> maskNames;
  for (const auto& layer : project.layers)
    if (layer.maskLayerID) maskNames.try_emplace(*layer.maskLayerID, nullptr);
  if (!maskNames.empty())
    for (const auto& layer : project.layers)
      if (const auto mask = maskNames.find(layer.id); mask != maskNames.end() && !mask->second)
        mask->second = &layer.name;
  std::unordered_map<Uuid, const std::string*> groupNames;
  for (const auto& group : project.groups) groupNames.try_emplace(group.id, &group.name);

  std::vector<LayerRowData> rows;
  rows.reserve(listed.size());
  for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
    LayerRowData row{.layer = &*it,
                     .stackPosition = static_cast<int>(rows.size()) + 1,
                     .isSelected = selection.contains(it->id),
                     .groupName = std::nullopt,
                     .maskName = std::nullopt,
                     .isMask = maskNames.contains(it->id)};
    if (it->groupID)
      if (const auto group = groupNames.find(*it->groupID); group != groupNames.end())
        row.groupName = *group->second;
    if (it->maskLayerID)
      if (const auto mask = maskNames.find(*it->maskLayerID);
          mask != maskNames.end() && mask->second)
        row.maskName = *mask->second;
    rows.push_back(std::move(row));
  }
  return rows;
}

// Whether each layer of `layers` that `before` does not share has the same
// identifier, name and mask as the one it replaces: what other layers' rows
// show of it.
bool othersSeeAlike(const SharedList<IconLayer>& layers, const SharedList<IconLayer>& before) {
  return layers.matchesInPlace(before, [](const IconLayer& a, const IconLayer& b) {
    return a.id == b.id && a.name == b.name && a.maskLayerID == b.maskLayerID;
  });
}

}  // namespace

bool LayerRowData::showsAlike(const LayerRowData& other) const {
  if (!(stackPosition == other.stackPosition && isSelected == other.isSelected &&
        groupName == other.groupName && maskName == other.maskName && isMask == other.isMask))
    return false;
  if (layer == other.layer) return true;
  return layer && other.layer && layer->id == other.layer->id && layer->name == other.layer->name &&
         layer->kind == other.layer->kind && layer->isLocked == other.layer->isLocked &&
         layer->isVisible == other.layer->isVisible;
}

std::optional<std::vector<LayerRowData>> LayerListModel::rowsKeptThrough(
    const IconProject& project, const SharedList<IconLayer>& listed,
    const std::set<Uuid>& selection) const {
  // The listed layers are the project's: its layers seen alike, so are they.
  if (selection != selection_ ||
      !project.groups.matchesInPlace(groups_, std::equal_to<LayerGroup>()) ||
      !othersSeeAlike(project.layers, projectLayers_))
    return std::nullopt;
  // Only a changed layer's own row changes: its element, and its group's
  // name; its place, selection and masks are as they were.
  std::vector<LayerRowData> rows = rows_;
  for (std::size_t index = 0; index < listed.size(); ++index) {
    if (listed.sharesElementAt(listed_, index)) continue;
    LayerRowData& row = rows[listed.size() - 1 - index];
    row.layer = &listed[index];
    row.groupName.reset();
    if (row.layer->groupID)
      for (const LayerGroup& group : project.groups)
        if (group.id == *row.layer->groupID) {
          row.groupName = group.name;
          break;
        }
  }
  return rows;
}

void LayerListModel::setRows(const IconProject& project, SharedList<IconLayer> listed,
                             const std::set<Uuid>& selection) {
  // An edit of a few layers changes a few rows: the rest are kept as they
  // are, and the rows of the same layers in the same places keep their indices.
  const bool samePlaces = sameLayerPlaces(listed, listed_);
  std::optional<std::vector<LayerRowData>> kept;
  if (samePlaces) kept = rowsKeptThrough(project, listed, selection);
  std::vector<LayerRowData> rows = kept ? std::move(*kept) : layerRows(project, listed, selection);
  // The old rows point into the old list: it goes only after they do.
  SharedList<IconLayer> previous = std::exchange(listed_, std::move(listed));
  projectLayers_ = project.layers;
  groups_ = project.groups;
  selection_ = selection;
  if (rows.size() != rows_.size()) {
    beginResetModel();
    rows_ = std::move(rows);
    rowIndices_.clear();
    endResetModel();
    return;
  }
  // Same number of rows (an edit, a selection change): repaint the changed
  // ones in place, so the view keeps its scroll position and an open rename
  // field.
  std::vector<std::pair<int, int>> changed;  // runs of rows, first and last
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    if (rows[std::size_t(row)].showsAlike(rows_[std::size_t(row)])) continue;
    if (!changed.empty() && changed.back().second == row - 1)
      changed.back().second = row;
    else
      changed.emplace_back(row, row);
  }
  rows_ = std::move(rows);
  if (!samePlaces) rowIndices_.clear();
  for (const auto& [first, last] : changed) emit dataChanged(index(first), index(last));
}

std::optional<int> LayerListModel::rowOf(const Uuid& layerID) const {
  if (rowIndices_.empty())
    for (std::size_t i = 0; i < rows_.size(); ++i)
      rowIndices_.try_emplace(rows_[i].layer->id, static_cast<int>(i));
  const auto found = rowIndices_.find(layerID);
  return found == rowIndices_.end() ? std::nullopt : std::optional<int>(found->second);
}

int LayerListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LayerListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const LayerRowData& shown = row(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return QString::fromStdString(shown.layer->name);
    default:
      return {};
  }
}

Qt::ItemFlags LayerListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

}  // namespace pictova
