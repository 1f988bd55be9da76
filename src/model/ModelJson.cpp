#include "model/ModelJson.h"

namespace pictova {

namespace {

// Each record's keys in the order it declares its fields. `Record` is the
// record type for reading and its const form for writing.

template <class Coder, class Record>
void colorFields(Coder& c, Record& r) {
  c("red", r.red);
  c("green", r.green);
  c("blue", r.blue);
  c("alpha", r.alpha);
}

template <class Coder, class Record>
void swatchFields(Coder& c, Record& r) {
  c("id", r.id);
  c("name", r.name);
  c("color", r.color);
}

template <class Coder, class Record>
void paletteFields(Coder& c, Record& r) {
  c("name", r.name);
  c("colors", r.colors);
}

template <class Coder, class Record>
void colorMapFields(Coder& c, Record& r) {
  c("id", r.id);
  c("name", r.name);
  c("colors", r.colors);
}

template <class Coder, class Record>
void stopFields(Coder& c, Record& r) {
  c("id", r.id);
  c("location", r.location);
  c("color", r.color);
  c("x", r.x);
  c("y", r.y);
  c("radius", r.radius);
}

template <class Coder, class Record>
void gradientFields(Coder& c, Record& r) {
  c("id", r.id);
  c("name", r.name);
  c("kind", r.kind);
  c("angle", r.angle);
  c("centerX", r.centerX);
  c("centerY", r.centerY);
  c("radius", r.radius);
  c("scaleX", r.scaleX);
  c("scaleY", r.scaleY);
  c("stops", r.stops);
}

template <class Coder, class Record>
void stylePresetFields(Coder& c, Record& r) {
  c("id", r.id);
  c("name", r.name);
  c("strokeColor", r.strokeColor);
  c("strokeWidth", r.strokeWidth);
  c("shadowRadius", r.shadowRadius);
  c("shadowOpacity", r.shadowOpacity);
  c("shadowColor", r.shadowColor);
  c("shadowOffsetX", r.shadowOffsetX);
  c("shadowOffsetY", r.shadowOffsetY);
  c("glassEnabled", r.glassEnabled);
  c("glassTint", r.glassTint);
  c("glassOpacity", r.glassOpacity);
  c("glassRefraction", r.glassRefraction);
  c("glassSpecular", r.glassSpecular);
  c("glassLightAngle", r.glassLightAngle);
}

template <class Coder, class Record>
void transformFields(Coder& c, Record& r) {
  c("x", r.x);
  c("y", r.y);
  c("width", r.width);
  c("height", r.height);
  c("rotation", r.rotation);
}

template <class Coder, class Record>
void groupFields(Coder& c, Record& r) {
  c("id", r.id);
  c("name", r.name);
  c("stylePresetID", r.stylePresetID);
}

template <class Coder, class Record>
void layerFields(Coder& c, Record& r) {
  c("id", r.id);
  c("name", r.name);
  c("kind", r.kind);
  c("shape", r.shape);
  c("symbolName", r.symbolName);
  c("text", r.text);
  c("imageData", r.imageData);
  c("sourceFilename", r.sourceFilename);
  c("sourceUTI", r.sourceUTI);
  c("svgFillMode", r.svgFillMode);
  c("gradientEnd", r.gradientEnd);
  c("gradient", r.gradient);
  c("gradientEnabled", r.gradientEnabled);
  c("solidFillBackup", r.solidFillBackup);
  c("strokeColor", r.strokeColor);
  c("strokeWidth", r.strokeWidth);
  c("blendMode", r.blendMode);
  c("exportRole", r.exportRole);
  c("fontName", r.fontName);
  c("fontSize", r.fontSize);
  c("transform", r.transform);
  c("fill", r.fill);
  c("opacity", r.opacity);
  c("cornerRadius", r.cornerRadius);
  c("isVisible", r.isVisible);
  c("isLocked", r.isLocked);
  c("shadowRadius", r.shadowRadius);
  c("shadowOpacity", r.shadowOpacity);
  c("shadowColor", r.shadowColor);
  c("shadowOffsetX", r.shadowOffsetX);
  c("shadowOffsetY", r.shadowOffsetY);
  c("innerShadowEnabled", r.innerShadowEnabled);
  c("innerShadowColor", r.innerShadowColor);
  c("innerShadowRadius", r.innerShadowRadius);
  c("innerShadowOffsetX", r.innerShadowOffsetX);
  c("innerShadowOffsetY", r.innerShadowOffsetY);
  c("glowEnabled", r.glowEnabled);
  c("glowColor", r.glowColor);
  c("glowRadius", r.glowRadius);
  c("glowOpacity", r.glowOpacity);
  c("blurRadius", r.blurRadius);
  c("glassEnabled", r.glassEnabled);
  c("glassTint", r.glassTint);
  c("glassOpacity", r.glassOpacity);
  c("glassRefraction", r.glassRefraction);
  c("glassSpecular", r.glassSpecular);
  c("glassLightAngle", r.glassLightAngle);
  c("groupID", r.groupID);
  c("maskLayerID", r.maskLayerID);
  c("stylePresetID", r.stylePresetID);
}

// Adapts a fields function (a template) to the reader and the writer.
#define PICTOVA_JSON_RECORD(Type, fields)                                         \
  void decodeJson(const nlohmann::json& value, const JsonPath& path, Type& out) { \
    decodeRecord(value, path, out, [](auto& c, Type& r) { fields(c, r); });       \
  }                                                                               \
  nlohmann::json encodeJson(const Type& value) {                                  \
    return encodeRecord(value, [](auto& c, const Type& r) { fields(c, r); });     \
  }

}  // namespace

PICTOVA_JSON_RECORD(RGBAColor, colorFields)
PICTOVA_JSON_RECORD(ProjectColorSwatch, swatchFields)
PICTOVA_JSON_RECORD(ProjectColorPalette, paletteFields)
PICTOVA_JSON_RECORD(ProjectColorMap, colorMapFields)
PICTOVA_JSON_RECORD(GradientStop, stopFields)
PICTOVA_JSON_RECORD(IconGradient, gradientFields)
PICTOVA_JSON_RECORD(LayerStylePreset, stylePresetFields)
PICTOVA_JSON_RECORD(LayerTransform, transformFields)
PICTOVA_JSON_RECORD(LayerGroup, groupFields)
PICTOVA_JSON_RECORD(IconLayer, layerFields)

}  // namespace pictova
