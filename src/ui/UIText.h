#pragma once

#include <QString>
#include <string_view>

namespace pictova {

// An English interface text, localized, as a QString. scripts/extract-texts
// collects the literals passed to it.
QString uiText(std::string_view english);

}  // namespace pictova
