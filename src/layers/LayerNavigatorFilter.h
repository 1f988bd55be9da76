#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/IconProject.h"

namespace pictova {

// Which layers the sidebar lists.
enum class LayerNavigatorFilter { all, visible, hidden, locked };

inline constexpr std::array allLayerNavigatorFilters{
    LayerNavigatorFilter::all, LayerNavigatorFilter::visible, LayerNavigatorFilter::hidden,
    LayerNavigatorFilter::locked};

// The stored name of the case ("all", "visible", "hidden", "locked").
std::string_view rawValue(LayerNavigatorFilter filter);
std::optional<LayerNavigatorFilter> layerNavigatorFilter(std::string_view rawValue);
// The localized menu title, such as "Visible Layers".
std::string title(LayerNavigatorFilter filter);
std::string_view symbolName(LayerNavigatorFilter filter);
// The filter menu's own symbol: filled while a filter other than all is on
// (a search alone does not fill it).
std::string_view filterMenuSymbolName(LayerNavigatorFilter filter);
bool passes(LayerNavigatorFilter filter, const IconLayer& layer);

// The layers that pass the filter and whose name contains the trimmed query
// (ignoring case), bottom of the stack first.
SharedList<IconLayer> filteredLayers(const IconProject& project, std::string_view query,
                                      LayerNavigatorFilter filter);

// Whether the list shows every layer in stack order, which is when rows can be
// dragged and take file drops. A query of only spaces still counts as a search.
bool isUnfiltered(std::string_view query, LayerNavigatorFilter filter);

}  // namespace pictova
