/*
 * Passes the text through localizedText and decodes the result as UTF-8.
 */
#include "ui/UIText.h"

#include <string>

#include "model/LocalizedText.h"

namespace pictova {

QString uiText(std::string_view english) { return QString::fromStdString(localizedText(english)); }

}  // namespace pictova
