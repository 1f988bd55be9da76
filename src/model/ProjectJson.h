#pragma once

// JSON forms of the whole project and its design variants, and the byte-level
// entry points that files, snapshots, the clipboard and the export use.

#include <string>
#include <string_view>
#include <vector>

#include "model/IconDesignVariant.h"
#include "model/IconProject.h"
#include "model/JsonText.h"
#include "model/ModelJson.h"

namespace pictova {

// Every project key is optional on reading: a missing or null one takes the
// value of a new project, and an empty "targetOutputs" means all targets.
void decodeJson(const nlohmann::json& value, const JsonPath& path, IconProject& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, IconDesignVariant& out);

nlohmann::json encodeJson(const IconProject& value);
nlohmann::json encodeJson(const IconDesignVariant& value);
void writeJson(JsonWriter& out, const IconProject& value);
void writeJson(JsonWriter& out, const IconDesignVariant& value);

// The project as JSON text, image bytes inline. Throws JsonEncodingError.
std::string encodeProjectJson(const IconProject& project, JsonStyle style);
// Throws JsonDecodingError.
IconProject decodeProjectJson(std::string_view text);

// A list of layers as a JSON array, image bytes inline.
std::string encodeLayersJson(const SharedList<IconLayer>& layers, JsonStyle style);
SharedList<IconLayer> decodeLayersJson(std::string_view text);

// Parses `text` and decodes the document itself as T.
template <class T>
T decodeJsonDocument(std::string_view text) {
  const auto document = parseJson(text);
  T value{};
  decodeJson(document, JsonPath(), value);
  return value;
}

}  // namespace pictova
