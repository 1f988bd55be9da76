#include "model/ProjectJson.h"

namespace pictova {

namespace {

template <class Coder, class Record>
void projectFields(Coder& c, Record& r) {
  c("schemaVersion", r.schemaVersion);
  c("name", r.name);
  c("backgroundTop", r.backgroundTop);
  c("backgroundBottom", r.backgroundBottom);
  c("backgroundAngle", r.backgroundAngle);
  c("backgroundGradient", r.backgroundGradient);
  c("backgroundStyle", r.backgroundStyle);
  c("backgroundGridScale", r.backgroundGridScale);
  c("backgroundGridOpacity", r.backgroundGridOpacity);
  c("colorPalette", r.colorPalette);
  c("colorMaps", r.colorMaps);
  c("globalGradients", r.globalGradients);
  c("layerStyles", r.layerStyles);
  c("layers", r.layers);
  c("groups", r.groups);
  c("variants", r.variants);
  c("targetOutputs", r.targetOutputs);
  c("showGrid", r.showGrid);
  c("showSafeArea", r.showSafeArea);
}

template <class Coder, class Record>
void variantFields(Coder& c, Record& r) {
  c("id", r.id);
  c("platform", r.platform);
  c("appearance", r.appearance);
  c("pixelSize", r.pixelSize);
  c("backgroundTop", r.backgroundTop);
  c("backgroundBottom", r.backgroundBottom);
  c("backgroundAngle", r.backgroundAngle);
  c("backgroundGradient", r.backgroundGradient);
  c("backgroundStyle", r.backgroundStyle);
  c("backgroundGridScale", r.backgroundGridScale);
  c("backgroundGridOpacity", r.backgroundGridOpacity);
  c("layers", r.layers);
  c("groups", r.groups);
}

}  // namespace

void decodeJson(const nlohmann::json& value, const JsonPath& path, IconProject& out) {
  IconProject project;  // a missing key keeps the value of a new project
  JsonObjectReader reader(value, path, JsonObjectReader::MissingKeys::keepDefaults);
  projectFields(reader, project);
  if (project.targetOutputs.empty()) project.targetOutputs = allExportTargets();
  out = std::move(project);
}

void decodeJson(const nlohmann::json& value, const JsonPath& path, IconDesignVariant& out) {
  decodeRecord(value, path, out, [](auto& c, IconDesignVariant& r) { variantFields(c, r); });
}

nlohmann::json encodeJson(const IconProject& value) {
  return encodeRecord(value, [](auto& c, const IconProject& r) { projectFields(c, r); });
}

nlohmann::json encodeJson(const IconDesignVariant& value) {
  return encodeRecord(value, [](auto& c, const IconDesignVariant& r) { variantFields(c, r); });
}

std::string encodeProjectJson(const IconProject& project, JsonStyle style) {
  return jsonText(encodeJson(project), style);
}

IconProject decodeProjectJson(std::string_view text) {
  return decodeJsonDocument<IconProject>(text);
}

std::string encodeLayersJson(const std::vector<IconLayer>& layers, JsonStyle style) {
  return jsonText(encodeJson(layers), style);
}

std::vector<IconLayer> decodeLayersJson(std::string_view text) {
  return decodeJsonDocument<std::vector<IconLayer>>(text);
}

}  // namespace pictova
