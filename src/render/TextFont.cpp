#include "render/TextFont.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "render/TextContext.h"

namespace pictova {

namespace {

constexpr double defaultSizeRatio = 0.7;

PangoStyle pangoStyle(int slant) {
  if (slant == FC_SLANT_ITALIC) return PANGO_STYLE_ITALIC;
  if (slant == FC_SLANT_OBLIQUE) return PANGO_STYLE_OBLIQUE;
  return PANGO_STYLE_NORMAL;
}

// fontconfig widths are percentages of normal.
PangoStretch pangoStretch(int width) {
  static constexpr std::pair<int, PangoStretch> table[] = {
      {FC_WIDTH_ULTRACONDENSED, PANGO_STRETCH_ULTRA_CONDENSED},
      {FC_WIDTH_EXTRACONDENSED, PANGO_STRETCH_EXTRA_CONDENSED},
      {FC_WIDTH_CONDENSED, PANGO_STRETCH_CONDENSED},
      {FC_WIDTH_SEMICONDENSED, PANGO_STRETCH_SEMI_CONDENSED},
      {FC_WIDTH_NORMAL, PANGO_STRETCH_NORMAL},
      {FC_WIDTH_SEMIEXPANDED, PANGO_STRETCH_SEMI_EXPANDED},
      {FC_WIDTH_EXPANDED, PANGO_STRETCH_EXPANDED},
      {FC_WIDTH_EXTRAEXPANDED, PANGO_STRETCH_EXTRA_EXPANDED},
      {FC_WIDTH_ULTRAEXPANDED, PANGO_STRETCH_ULTRA_EXPANDED},
  };
  for (const auto& [limit, stretch] : table)
    if (width <= limit) return stretch;
  return PANGO_STRETCH_ULTRA_EXPANDED;
}

// The installed face whose PostScript name is exactly `name`. FcFontList
// never substitutes, but compares names ignoring case and blanks, so the
// candidates are checked again byte for byte.
const FcPattern* exactFace(const FcFontSet* faces, const std::string& name) {
  for (int i = 0; faces && i < faces->nfont; ++i) {
    FcChar8* candidate = nullptr;
    if (FcPatternGetString(faces->fonts[i], FC_POSTSCRIPT_NAME, 0, &candidate) == FcResultMatch &&
        name == reinterpret_cast<const char*>(candidate))
      return faces->fonts[i];
  }
  return nullptr;
}

// The family, weight, slant and width of the installed face with exactly this
// PostScript name.
PangoFontDescription* describeInstalledFace(const std::string& postScriptName) {
  FcPattern* query = FcPatternCreate();
  FcPatternAddString(query, FC_POSTSCRIPT_NAME,
                     reinterpret_cast<const FcChar8*>(postScriptName.c_str()));
  FcObjectSet* objects =
      FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr);
  FcFontSet* found = FcFontList(nullptr, query, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(query);

  PangoFontDescription* description = nullptr;
  FcChar8* family = nullptr;
  const FcPattern* face = exactFace(found, postScriptName);
  if (face && FcPatternGetString(face, FC_FAMILY, 0, &family) == FcResultMatch) {
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, width = FC_WIDTH_NORMAL;
    FcPatternGetInteger(face, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(face, FC_SLANT, 0, &slant);
    FcPatternGetInteger(face, FC_WIDTH, 0, &width);
    description = pango_font_description_new();
    pango_font_description_set_family(description, reinterpret_cast<const char*>(family));
    // OpenType weights (100...900) are Pango's weight scale.
    pango_font_description_set_weight(description, PangoWeight(FcWeightToOpenType(weight)));
    pango_font_description_set_style(description, pangoStyle(slant));
    pango_font_description_set_stretch(description, pangoStretch(width));
  }
  if (found) FcFontSetDestroy(found);
  return description;
}

}  // namespace

TextFont::TextFont(PangoFontDescription* description, double size)
    : description_(description, pango_font_description_free), size_(size) {
  // Absolute size: device units, so one point is one unit at any resolution.
  pango_font_description_set_absolute_size(description, size * PANGO_SCALE);

  auto context = makeTextContext();
  PangoFont* font = pango_context_load_font(context.get(), description);
  if (!font) return;
  PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
  const double ascent = double(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
  const double descent = double(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
  const double height = double(pango_font_metrics_get_height(metrics)) / PANGO_SCALE;
  ascender_ = ascent;
  descender_ = -descent;
  leading_ = std::max(0.0, height - ascent - descent);
  pango_font_metrics_unref(metrics);
  g_object_unref(font);
}

std::optional<TextFont> TextFont::named(const std::string& postScriptName, double size) {
  PangoFontDescription* description = describeInstalledFace(postScriptName);
  if (!description) return std::nullopt;
  return TextFont(description, size);
}

TextFont TextFont::boldSystemFont(double size) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, "sans-serif");
  pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
  return TextFont(description, size);
}

TextFont TextFont::forLayer(const IconLayer& layer, double width, double height) {
  const double size = layer.fontSize.value_or(std::min(width, height) * defaultSizeRatio);
  if (layer.fontName) {
    if (auto font = named(*layer.fontName, size)) return *font;
  }
  return boldSystemFont(size);
}

}  // namespace pictova
