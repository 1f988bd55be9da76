/*
 * Decides which layers the sidebar lists, from a filter and a search text. One table holds each
 * filter's stored name, title and symbol, and the lookups read it. filteredLayers combines passes
 * with a case-folded name search, while isUnfiltered judges the raw query.
 */
#include "layers/LayerNavigatorFilter.h"

#include <unicode/unistr.h>

#include "model/LocalizedText.h"
#include "model/TextUtilities.h"

namespace pictova {

namespace {

struct FilterInfo {
  LayerNavigatorFilter filter;
  std::string_view rawValue;
  const char* title;
  std::string_view symbolName;
};

// info() indexes this by the enum's value, so the entries must keep the enum's order, and a new
// filter needs its entry in the same place.
constexpr std::array filterTable{
    FilterInfo{LayerNavigatorFilter::all, "all", localizable("All Layers"), "square.3.layers.3d"},
    FilterInfo{LayerNavigatorFilter::visible, "visible", localizable("Visible Layers"), "eye"},
    FilterInfo{LayerNavigatorFilter::hidden, "hidden", localizable("Hidden Layers"), "eye.slash"},
    FilterInfo{LayerNavigatorFilter::locked, "locked", localizable("Locked Layers"), "lock"},
};

const FilterInfo& info(LayerNavigatorFilter filter) {
  return filterTable[static_cast<std::size_t>(filter)];
}

// Case folding makes "straße" find "STRASSE" and ignores case in any script.
icu::UnicodeString folded(std::string_view text) {
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  unicode.foldCase();
  return unicode;
}

}  // namespace

std::string_view rawValue(LayerNavigatorFilter filter) { return info(filter).rawValue; }

// Matches exactly, case included; an unknown name gives none and leaves the fallback to the
// caller.
std::optional<LayerNavigatorFilter> layerNavigatorFilter(std::string_view rawValue) {
  for (const auto& entry : filterTable)
    if (entry.rawValue == rawValue) return entry.filter;
  return std::nullopt;
}

std::string title(LayerNavigatorFilter filter) { return localizedText(info(filter).title); }

std::string_view symbolName(LayerNavigatorFilter filter) { return info(filter).symbolName; }

std::string_view filterMenuSymbolName(LayerNavigatorFilter filter) {
  return filter == LayerNavigatorFilter::all ? "line.3.horizontal.decrease"
                                             : "line.3.horizontal.decrease.circle.fill";
}

bool passes(LayerNavigatorFilter filter, const IconLayer& layer) {
  switch (filter) {
    case LayerNavigatorFilter::all:
      return true;
    case LayerNavigatorFilter::visible:
      return layer.isVisible;
    case LayerNavigatorFilter::hidden:
      return !layer.isVisible;
    case LayerNavigatorFilter::locked:
      return layer.isLocked;
  }
  // Reached only by a value outside the enum, which filters nothing out.
  return true;
}

SharedList<IconLayer> filteredLayers(const IconProject& project, std::string_view query,
                                      LayerNavigatorFilter filter) {
  const std::string trimmed = trimmedWhitespace(query);
  const icu::UnicodeString needle = folded(trimmed);
  // A copy of the project's list shares its layers: filtering copies none.
  SharedList<IconLayer> result = project.layers;
  // Both sides are folded, so " EYE " finds "Left eye". With an empty trimmed query the names are
  // not looked at and only the filter counts.
  result.eraseIf([&](const IconLayer& layer) {
    return !passes(filter, layer) || (!trimmed.empty() && folded(layer.name).indexOf(needle) < 0);
  });
  return result;
}

bool isUnfiltered(std::string_view query, LayerNavigatorFilter filter) {
  return query.empty() && filter == LayerNavigatorFilter::all;
}

}  // namespace pictova
