#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "model/Uuid.h"

// The selection rule the library's two lists (palette swatches and library
// gradients) share. Items are found by id, the first match from the front.
namespace pictova::libraryList {

template <typename Item>
std::optional<std::size_t> indexOf(const std::vector<Item>& items, const std::optional<Uuid>& id) {
  if (!id) return std::nullopt;
  const auto found =
      std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.id == *id; });
  if (found == items.end()) return std::nullopt;
  return static_cast<std::size_t>(found - items.begin());
}

template <typename Item>
std::optional<Uuid> firstId(const std::vector<Item>& items) {
  if (items.empty()) return std::nullopt;
  return items.front().id;
}

// A selection that still names an item stays; any other becomes the first
// item, or none.
template <typename Item>
std::optional<Uuid> keptSelection(const std::vector<Item>& items,
                                  const std::optional<Uuid>& selection) {
  if (indexOf(items, selection)) return selection;
  return firstId(items);
}

// Removes the item with `id`; false (nothing changed) when no item has it.
// The selection moves to the item that takes the removed index, else to the
// new last item, else to none, whatever was selected before.
template <typename Item>
bool remove(std::vector<Item>& items, const Uuid& id, std::optional<Uuid>& selection) {
  const auto index = indexOf(items, std::optional<Uuid>(id));
  if (!index) return false;
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(*index));
  if (*index < items.size())
    selection = items[*index].id;
  else if (!items.empty())
    selection = items.back().id;
  else
    selection = std::nullopt;
  return true;
}

// Whether the selected item can move by `offset` and stay inside the list.
template <typename Item>
bool canMove(const std::vector<Item>& items, const std::optional<Uuid>& selection, int offset) {
  const auto index = indexOf(items, selection);
  if (!index) return false;
  const auto target = static_cast<std::ptrdiff_t>(*index) + offset;
  return target >= 0 && target < static_cast<std::ptrdiff_t>(items.size());
}

// Swaps the selected item with its neighbour at `offset`; false when it cannot move.
template <typename Item>
bool move(std::vector<Item>& items, const std::optional<Uuid>& selection, int offset) {
  if (!canMove(items, selection, offset)) return false;
  const auto index = static_cast<std::ptrdiff_t>(*indexOf(items, selection));
  std::swap(items[static_cast<std::size_t>(index)],
            items[static_cast<std::size_t>(index + offset)]);
  return true;
}

}  // namespace pictova::libraryList
