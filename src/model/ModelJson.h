/*
 * Declares how the nested model records are turned into JSON and back, with one overload of each
 * function per record type. Decoding goes from a parsed value into a caller's object; encoding
 * goes either to a JSON tree or straight into a writer. ProjectJson.h declares the same trio for
 * the project and its variants, so a template such as decodeJsonDocument picks the right function
 * by argument type alone.
 */
#pragma once

// JSON forms of the model records that travel inside every file: colours,
// swatches, palettes, colour maps, gradients and stops, style presets,
// transforms, groups and layers.

#include "model/IconGradient.h"
#include "model/IconLayer.h"
#include "model/JsonCoding.h"
#include "model/LayerGroup.h"
#include "model/LayerStylePreset.h"
#include "model/ProjectColorPalette.h"
#include "model/RGBAColor.h"

namespace pictova {

// Each decoder fills an object the caller has already constructed, so the caller chooses its
// starting state. The path travels beside the value, and a whole document starts with an empty
// JsonPath.
void decodeJson(const nlohmann::json& value, const JsonPath& path, RGBAColor& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, ProjectColorSwatch& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, ProjectColorPalette& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, ProjectColorMap& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, GradientStop& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, IconGradient& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, LayerStylePreset& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, LayerTransform& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, LayerGroup& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, IconLayer& out);

// Builds the JSON tree in memory and returns it by value.
nlohmann::json encodeJson(const RGBAColor& value);
nlohmann::json encodeJson(const ProjectColorSwatch& value);
nlohmann::json encodeJson(const ProjectColorPalette& value);
nlohmann::json encodeJson(const ProjectColorMap& value);
nlohmann::json encodeJson(const GradientStop& value);
nlohmann::json encodeJson(const IconGradient& value);
nlohmann::json encodeJson(const LayerStylePreset& value);
nlohmann::json encodeJson(const LayerTransform& value);
nlohmann::json encodeJson(const LayerGroup& value);
nlohmann::json encodeJson(const IconLayer& value);

// Sends output to the caller's writer and returns nothing. Both encoding forms of a type have to
// agree on its keys, or the text would depend on the route taken.
void writeJson(JsonWriter& out, const RGBAColor& value);
void writeJson(JsonWriter& out, const ProjectColorSwatch& value);
void writeJson(JsonWriter& out, const ProjectColorPalette& value);
void writeJson(JsonWriter& out, const ProjectColorMap& value);
void writeJson(JsonWriter& out, const GradientStop& value);
void writeJson(JsonWriter& out, const IconGradient& value);
void writeJson(JsonWriter& out, const LayerStylePreset& value);
void writeJson(JsonWriter& out, const LayerTransform& value);
void writeJson(JsonWriter& out, const LayerGroup& value);
void writeJson(JsonWriter& out, const IconLayer& value);

}  // namespace pictova
