/*
 * Resolves a text layer's font to a Pango description and its vertical metrics. A named face is
 * looked up in the catalogue by its PostScript name and described by family, weight, slant and
 * width; without one the bold sans-serif is used. Both ways end in the private constructor, which
 * sets the size and measures the face.
 */
#include "render/TextFont.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "render/FontCatalog.h"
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
  // The table must stay in ascending order, as the first limit not below the width wins: 80 is
  // past condensed (75) and gives semi-condensed (87).
  for (const auto& [limit, stretch] : table)
    if (width <= limit) return stretch;
  return PANGO_STRETCH_ULTRA_EXPANDED;
}

// The family, weight, slant and width of the installed face with exactly this
// PostScript name.
PangoFontDescription* describeInstalledFace(const std::string& postScriptName) {
  const auto face = FontCatalog::face(postScriptName);
  if (!face) return nullptr;
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, face->family.c_str());
  // OpenType weights (100...900) are Pango's weight scale.
  pango_font_description_set_weight(description, PangoWeight(face->weight));
  pango_font_description_set_style(description, pangoStyle(face->slant));
  pango_font_description_set_stretch(description, pangoStretch(face->width));
  // The caller owns the description and hands it to the TextFont constructor.
  return description;
}

}  // namespace

// Takes ownership of the description, which copies of the font then share. A size of 8192 is
// described as 4096 with a layout scale of 2; up to 4096 the scale is 1.
TextFont::TextFont(PangoFontDescription* description, double size)
    : description_(description, pango_font_description_free),
      size_(size),
      layoutScale_(size > maxLaidOutSize ? size / maxLaidOutSize : 1) {
  // Absolute size: device units, so one point is one unit at any resolution.
  pango_font_description_set_absolute_size(description, size / layoutScale_ * PANGO_SCALE);

  auto context = makeTextContext();
  PangoFont* font = pango_context_load_font(context.get(), description);
  // With no font loaded, the metrics keep their initial zeros.
  if (!font) return;
  PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
  const double ascent = double(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
  const double descent = double(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
  const double height = double(pango_font_metrics_get_height(metrics)) / PANGO_SCALE;
  // Measured at the laid-out size, so scaled back to the requested one: at scale 2, an ascent of
  // 3000 becomes 6000.
  ascender_ = ascent * layoutScale_;
  // Pango gives the descent as a positive distance; y-up makes it negative.
  descender_ = -descent * layoutScale_;
  // A height below ascent plus descent counts as no leading, so lines are not pulled together.
  leading_ = std::max(0.0, height - ascent - descent) * layoutScale_;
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
  // A generic family, which fontconfig maps to an installed face, so no lookup in the catalogue is
  // needed.
  pango_font_description_set_family(description, "sans-serif");
  pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
  return TextFont(description, size);
}

TextFont TextFont::forLayer(const IconLayer& layer, double width, double height) {
  // A 200 by 100 frame without a font size gives 70.
  const double size = layer.fontSize.value_or(std::min(width, height) * defaultSizeRatio);
  if (layer.fontName) {
    if (auto font = named(*layer.fontName, size)) return *font;
  }
  return boldSystemFont(size);
}

}  // namespace pictova
