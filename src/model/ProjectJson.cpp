/*
 * Maps projects and design variants to JSON through two key tables, each used for reading, for
 * building a tree and for streaming to a writer. The text functions at the end wrap these for
 * whole documents: encoding passes through encodeJsonText, decoding through decodeJsonDocument,
 * which parses first and then calls the decodeJson overload for the type.
 */
#include "model/ProjectJson.h"

#include "model/JsonRecord.h"

namespace pictova {

namespace {

// A field absent from this table is neither read nor saved, so a new project field needs an entry
// here.
constexpr JsonRecord projectRecord{
    defaultedKey("schemaVersion", &IconProject::schemaVersion),
    defaultedKey("name", &IconProject::name),
    defaultedKey("backgroundTop", &IconProject::backgroundTop),
    defaultedKey("backgroundBottom", &IconProject::backgroundBottom),
    defaultedKey("backgroundAngle", &IconProject::backgroundAngle),
    optionalKey("backgroundGradient", &IconProject::backgroundGradient),
    optionalKey("backgroundStyle", &IconProject::backgroundStyle),
    optionalKey("backgroundGridScale", &IconProject::backgroundGridScale),
    optionalKey("backgroundGridOpacity", &IconProject::backgroundGridOpacity),
    optionalKey("colorPalette", &IconProject::colorPalette),
    defaultedKey("colorMaps", &IconProject::colorMaps),
    defaultedKey("globalGradients", &IconProject::globalGradients),
    defaultedKey("layerStyles", &IconProject::layerStyles),
    defaultedKey("layers", &IconProject::layers),
    defaultedKey("groups", &IconProject::groups),
    defaultedKey("variants", &IconProject::variants),
    defaultedKey("targetOutputs", &IconProject::targetOutputs),
    defaultedKey("showGrid", &IconProject::showGrid),
    defaultedKey("showSafeArea", &IconProject::showSafeArea),
};

// Unlike the project, a variant has required keys. A key added later has to be optional or
// defaulted, or variants saved without it could no longer be read.
constexpr JsonRecord variantRecord{
    requiredKey("id", &IconDesignVariant::id),
    requiredKey("platform", &IconDesignVariant::platform),
    requiredKey("appearance", &IconDesignVariant::appearance),
    optionalKey("pixelSize", &IconDesignVariant::pixelSize),
    requiredKey("backgroundTop", &IconDesignVariant::backgroundTop),
    requiredKey("backgroundBottom", &IconDesignVariant::backgroundBottom),
    requiredKey("backgroundAngle", &IconDesignVariant::backgroundAngle),
    optionalKey("backgroundGradient", &IconDesignVariant::backgroundGradient),
    optionalKey("backgroundStyle", &IconDesignVariant::backgroundStyle),
    optionalKey("backgroundGridScale", &IconDesignVariant::backgroundGridScale),
    optionalKey("backgroundGridOpacity", &IconDesignVariant::backgroundGridOpacity),
    requiredKey("layers", &IconDesignVariant::layers),
    requiredKey("groups", &IconDesignVariant::groups),
};

}  // namespace

void decodeJson(const nlohmann::json& value, const JsonPath& path, IconProject& out) {
  IconProject project;  // a missing key keeps the value of a new project
  projectRecord.read(value, path, project);
  // Has to follow the read, because an explicit empty list in the file replaces the starting
  // value.
  if (project.targetOutputs.empty()) project.targetOutputs = allExportTargets();
  // Assigned last, so a read that throws leaves the caller's project as it was.
  out = std::move(project);
}

// Reads directly into the caller's object, with no local copy as for the project, so `out` should
// not be relied on after a throw.
void decodeJson(const nlohmann::json& value, const JsonPath& path, IconDesignVariant& out) {
  variantRecord.read(value, path, out);
}

nlohmann::json encodeJson(const IconProject& value) { return projectRecord.write(value); }

nlohmann::json encodeJson(const IconDesignVariant& value) { return variantRecord.write(value); }

void writeJson(JsonWriter& out, const IconProject& value) { projectRecord.write(out, value); }

void writeJson(JsonWriter& out, const IconDesignVariant& value) { variantRecord.write(out, value); }

std::string encodeProjectJson(const IconProject& project, JsonStyle style) {
  return encodeJsonText(project, style);
}

// Neither compares the schema version nor applies the project limits;
// PictovaDocument::decodeProject does both.
IconProject decodeProjectJson(std::string_view text) {
  return decodeJsonDocument<IconProject>(text);
}

// The text is a bare array with no schema version beside it, so decodeLayersJson has none to
// check.
std::string encodeLayersJson(const SharedList<IconLayer>& layers, JsonStyle style) {
  return encodeJsonText(layers, style);
}

SharedList<IconLayer> decodeLayersJson(std::string_view text) {
  return decodeJsonDocument<SharedList<IconLayer>>(text);
}

}  // namespace pictova
