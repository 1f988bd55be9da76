/*
 * Maps the project model's value types to JSON and back, with one constexpr table of keys and
 * member pointers for each type. Decoding, building a tree and streaming through JsonWriter all
 * run over the same table, so the three agree on which keys exist and which are required. A member
 * left out of its table is neither written nor read. The key texts are the stored format, so a
 * member can be renamed freely while its key stays as it is.
 */
#include "model/ModelJson.h"

#include "model/JsonRecord.h"

namespace pictova {

namespace {

// Each record's keys in the order it declares its members.

constexpr JsonRecord colorRecord{
    requiredKey("red", &RGBAColor::red),
    requiredKey("green", &RGBAColor::green),
    requiredKey("blue", &RGBAColor::blue),
    requiredKey("alpha", &RGBAColor::alpha),
};

// The nested color goes through RGBAColor's own record, so a swatch is an object holding another
// object with red, green, blue and alpha.
constexpr JsonRecord swatchRecord{
    requiredKey("id", &ProjectColorSwatch::id),
    requiredKey("name", &ProjectColorSwatch::name),
    requiredKey("color", &ProjectColorSwatch::color),
};

// A palette is stored without an id, unlike swatches and colour maps, so nothing in its JSON but
// the name tells two palettes with equal colours apart.
constexpr JsonRecord paletteRecord{
    requiredKey("name", &ProjectColorPalette::name),
    requiredKey("colors", &ProjectColorPalette::colors),
};

// Same keys as a palette plus a required id, which means palette JSON does not decode as a colour
// map.
constexpr JsonRecord colorMapRecord{
    requiredKey("id", &ProjectColorMap::id),
    requiredKey("name", &ProjectColorMap::name),
    requiredKey("colors", &ProjectColorMap::colors),
};

// location is required of every stop, even one that also carries x, y and radius. Those three may
// each be absent on their own; no rule here makes them come together.
constexpr JsonRecord stopRecord{
    requiredKey("id", &GradientStop::id),       requiredKey("location", &GradientStop::location),
    requiredKey("color", &GradientStop::color), optionalKey("x", &GradientStop::x),
    optionalKey("y", &GradientStop::y),         optionalKey("radius", &GradientStop::radius),
};

// The geometry keys do not depend on kind: a linear gradient must still carry centerX, centerY and
// radius, and a radial one its angle. Only scaleX and scaleY may be missing.
constexpr JsonRecord gradientRecord{
    requiredKey("id", &IconGradient::id),           requiredKey("name", &IconGradient::name),
    requiredKey("kind", &IconGradient::kind),       requiredKey("angle", &IconGradient::angle),
    requiredKey("centerX", &IconGradient::centerX), requiredKey("centerY", &IconGradient::centerY),
    requiredKey("radius", &IconGradient::radius),   optionalKey("scaleX", &IconGradient::scaleX),
    optionalKey("scaleY", &IconGradient::scaleY),   requiredKey("stops", &IconGradient::stops),
};

// Everything but id and name is optional because a preset may leave a value unset, which differs
// from setting it to 0 or false. The 13 optional keys are the same fields that hasSameStyleValues
// compares on a layer. A new style value therefore belongs in this table, in layerRecord and in
// that comparison.
constexpr JsonRecord stylePresetRecord{
    requiredKey("id", &LayerStylePreset::id),
    requiredKey("name", &LayerStylePreset::name),
    optionalKey("strokeColor", &LayerStylePreset::strokeColor),
    optionalKey("strokeWidth", &LayerStylePreset::strokeWidth),
    optionalKey("shadowRadius", &LayerStylePreset::shadowRadius),
    optionalKey("shadowOpacity", &LayerStylePreset::shadowOpacity),
    optionalKey("shadowColor", &LayerStylePreset::shadowColor),
    optionalKey("shadowOffsetX", &LayerStylePreset::shadowOffsetX),
    optionalKey("shadowOffsetY", &LayerStylePreset::shadowOffsetY),
    optionalKey("glassEnabled", &LayerStylePreset::glassEnabled),
    optionalKey("glassTint", &LayerStylePreset::glassTint),
    optionalKey("glassOpacity", &LayerStylePreset::glassOpacity),
    optionalKey("glassRefraction", &LayerStylePreset::glassRefraction),
    optionalKey("glassSpecular", &LayerStylePreset::glassSpecular),
    optionalKey("glassLightAngle", &LayerStylePreset::glassLightAngle),
};

// All five keys are required, so a layer's placement is never partly given: a missing rotation is
// refused, not read as 0.
constexpr JsonRecord transformRecord{
    requiredKey("x", &LayerTransform::x),
    requiredKey("y", &LayerTransform::y),
    requiredKey("width", &LayerTransform::width),
    requiredKey("height", &LayerTransform::height),
    requiredKey("rotation", &LayerTransform::rotation),
};

// A group lists no members: each layer names its group through groupID. Without stylePresetID the
// group simply refers to no preset.
constexpr JsonRecord groupRecord{
    requiredKey("id", &LayerGroup::id),
    requiredKey("name", &LayerGroup::name),
    optionalKey("stylePresetID", &LayerGroup::stylePresetID),
};

// The required keys hold for each kind of layer, so an image layer still carries shape, symbolName
// and text. shadowRadius and shadowOpacity are required here although they are optional in a style
// preset. A field added later should be an optionalKey on a std::optional member, since a required
// one would make documents written without it fail to decode. groupID, maskLayerID and
// stylePresetID are plain references, and this table does not check that their targets exist.
constexpr JsonRecord layerRecord{
    requiredKey("id", &IconLayer::id),
    requiredKey("name", &IconLayer::name),
    requiredKey("kind", &IconLayer::kind),
    requiredKey("shape", &IconLayer::shape),
    requiredKey("symbolName", &IconLayer::symbolName),
    requiredKey("text", &IconLayer::text),
    optionalKey("imageData", &IconLayer::imageData),
    optionalKey("sourceFilename", &IconLayer::sourceFilename),
    optionalKey("sourceUTI", &IconLayer::sourceUTI),
    optionalKey("svgFillMode", &IconLayer::svgFillMode),
    optionalKey("gradientEnd", &IconLayer::gradientEnd),
    optionalKey("gradient", &IconLayer::gradient),
    optionalKey("gradientEnabled", &IconLayer::gradientEnabled),
    optionalKey("solidFillBackup", &IconLayer::solidFillBackup),
    optionalKey("strokeColor", &IconLayer::strokeColor),
    optionalKey("strokeWidth", &IconLayer::strokeWidth),
    optionalKey("blendMode", &IconLayer::blendMode),
    optionalKey("exportRole", &IconLayer::exportRole),
    optionalKey("fontName", &IconLayer::fontName),
    optionalKey("fontSize", &IconLayer::fontSize),
    requiredKey("transform", &IconLayer::transform),
    requiredKey("fill", &IconLayer::fill),
    requiredKey("opacity", &IconLayer::opacity),
    requiredKey("cornerRadius", &IconLayer::cornerRadius),
    requiredKey("isVisible", &IconLayer::isVisible),
    requiredKey("isLocked", &IconLayer::isLocked),
    requiredKey("shadowRadius", &IconLayer::shadowRadius),
    requiredKey("shadowOpacity", &IconLayer::shadowOpacity),
    optionalKey("shadowColor", &IconLayer::shadowColor),
    optionalKey("shadowOffsetX", &IconLayer::shadowOffsetX),
    optionalKey("shadowOffsetY", &IconLayer::shadowOffsetY),
    optionalKey("innerShadowEnabled", &IconLayer::innerShadowEnabled),
    optionalKey("innerShadowColor", &IconLayer::innerShadowColor),
    optionalKey("innerShadowRadius", &IconLayer::innerShadowRadius),
    optionalKey("innerShadowOffsetX", &IconLayer::innerShadowOffsetX),
    optionalKey("innerShadowOffsetY", &IconLayer::innerShadowOffsetY),
    optionalKey("glowEnabled", &IconLayer::glowEnabled),
    optionalKey("glowColor", &IconLayer::glowColor),
    optionalKey("glowRadius", &IconLayer::glowRadius),
    optionalKey("glowOpacity", &IconLayer::glowOpacity),
    optionalKey("blurRadius", &IconLayer::blurRadius),
    optionalKey("glassEnabled", &IconLayer::glassEnabled),
    optionalKey("glassTint", &IconLayer::glassTint),
    optionalKey("glassOpacity", &IconLayer::glassOpacity),
    optionalKey("glassRefraction", &IconLayer::glassRefraction),
    optionalKey("glassSpecular", &IconLayer::glassSpecular),
    optionalKey("glassLightAngle", &IconLayer::glassLightAngle),
    optionalKey("groupID", &IconLayer::groupID),
    optionalKey("maskLayerID", &IconLayer::maskLayerID),
    optionalKey("stylePresetID", &IconLayer::stylePresetID),
};

// Reads and writes a record by its table.
#define PICTOVA_JSON_RECORD(Type, table)                                          \
  void decodeJson(const nlohmann::json& value, const JsonPath& path, Type& out) { \
    table.read(value, path, out);                                                 \
  }                                                                               \
  nlohmann::json encodeJson(const Type& value) { return table.write(value); }     \
  void writeJson(JsonWriter& out, const Type& value) { table.write(out, value); }

}  // namespace

// Each line expands to three complete function definitions, which is why no semicolon follows.
// They stand outside the unnamed namespace so that other source files can link to them, while the
// tables stay private to this one. A type whose line is missing has a table but no decodeJson,
// encodeJson or writeJson that uses it.
PICTOVA_JSON_RECORD(RGBAColor, colorRecord)
PICTOVA_JSON_RECORD(ProjectColorSwatch, swatchRecord)
PICTOVA_JSON_RECORD(ProjectColorPalette, paletteRecord)
PICTOVA_JSON_RECORD(ProjectColorMap, colorMapRecord)
PICTOVA_JSON_RECORD(GradientStop, stopRecord)
PICTOVA_JSON_RECORD(IconGradient, gradientRecord)
PICTOVA_JSON_RECORD(LayerStylePreset, stylePresetRecord)
PICTOVA_JSON_RECORD(LayerTransform, transformRecord)
PICTOVA_JSON_RECORD(LayerGroup, groupRecord)
PICTOVA_JSON_RECORD(IconLayer, layerRecord)

}  // namespace pictova
