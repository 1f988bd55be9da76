/*
 * Defines the closed sets of choices a project can hold and ties each case to two texts with
 * different duties. EnumTable pairs a case with the fixed text that is persisted, while
 * displayName returns a translated name for the user. The stored texts are therefore part of the
 * file format, and the enumerators' names are not. A new case needs an enumerator and a table
 * entry here, and a name at the same position in ModelEnums.cpp.
 */
#pragma once

// The enumerations of the project model, each persisted by its stored text.

#include <string>

#include "model/EnumText.h"

namespace pictova {

// The order of the cases matters even though their numbers are not what is persisted: displayName
// uses the number as an array index. Inserting a case in the middle shifts the later ones, so the
// name array must get its new entry at the same place.
enum class LayerKind { symbol, shape, image, text };
enum class ShapeKind { roundedRectangle, circle, capsule, triangle, hexagon, star };
enum class LayerBlendMode { normal, multiply, screen, overlay, softLight };
enum class SVGFillMode { original, tint, gradient };
enum class LayerExportRole { universal, apple, androidForeground, androidBackground, androidMonochrome };
enum class BackgroundStyle {
  none,
  solid,
  gradient,
  precisionCrossgrid,
  microBlueprint,
  luminousGrid,
  technicalMatrix,
  engineeringPaper,
  metricGraph,
  framedSchematic
};
// Two cases differ from their stored texts in more than capitals: standard is persisted as
// "Default" and monochrome as "Mono".
enum class IconAppearance { standard, dark, clear, tinted, monochrome };
enum class PreviewPlatform { iOS, macOS, watchOS, android, windows, website };
enum class GradientKind { linear, radial, freeform };

// The entry count is written out and must grow with the enum. One entry too many does not compile,
// but one too few does: the array's last slot would then pair the case numbered 0 (here symbol)
// with an empty text.
template <>
struct EnumTable<LayerKind> {
  static constexpr std::array<std::pair<LayerKind, std::string_view>, 4> entries{{
      {LayerKind::symbol, "symbol"},
      {LayerKind::shape, "shape"},
      {LayerKind::image, "image"},
      {LayerKind::text, "text"},
  }};
};

template <>
struct EnumTable<ShapeKind> {
  static constexpr std::array<std::pair<ShapeKind, std::string_view>, 6> entries{{
      {ShapeKind::roundedRectangle, "roundedRectangle"},
      {ShapeKind::circle, "circle"},
      {ShapeKind::capsule, "capsule"},
      {ShapeKind::triangle, "triangle"},
      {ShapeKind::hexagon, "hexagon"},
      {ShapeKind::star, "star"},
  }};
};

template <>
struct EnumTable<LayerBlendMode> {
  static constexpr std::array<std::pair<LayerBlendMode, std::string_view>, 5> entries{{
      {LayerBlendMode::normal, "normal"},
      {LayerBlendMode::multiply, "multiply"},
      {LayerBlendMode::screen, "screen"},
      {LayerBlendMode::overlay, "overlay"},
      {LayerBlendMode::softLight, "softLight"},
  }};
};

template <>
struct EnumTable<SVGFillMode> {
  // The stored "tint" is shown to the user as "Solid Color", so a project's text cannot be matched
  // against the displayed name.
  static constexpr std::array<std::pair<SVGFillMode, std::string_view>, 3> entries{{
      {SVGFillMode::original, "original"},
      {SVGFillMode::tint, "tint"},
      {SVGFillMode::gradient, "gradient"},
  }};
};

template <>
struct EnumTable<LayerExportRole> {
  static constexpr std::array<std::pair<LayerExportRole, std::string_view>, 5> entries{{
      {LayerExportRole::universal, "universal"},
      {LayerExportRole::apple, "apple"},
      {LayerExportRole::androidForeground, "androidForeground"},
      {LayerExportRole::androidBackground, "androidBackground"},
      {LayerExportRole::androidMonochrome, "androidMonochrome"},
  }};
};

template <>
struct EnumTable<BackgroundStyle> {
  static constexpr std::array<std::pair<BackgroundStyle, std::string_view>, 10> entries{{
      {BackgroundStyle::none, "none"},
      {BackgroundStyle::solid, "solid"},
      {BackgroundStyle::gradient, "gradient"},
      {BackgroundStyle::precisionCrossgrid, "precisionCrossgrid"},
      {BackgroundStyle::microBlueprint, "microBlueprint"},
      {BackgroundStyle::luminousGrid, "luminousGrid"},
      {BackgroundStyle::technicalMatrix, "technicalMatrix"},
      {BackgroundStyle::engineeringPaper, "engineeringPaper"},
      {BackgroundStyle::metricGraph, "metricGraph"},
      {BackgroundStyle::framedSchematic, "framedSchematic"},
  }};
};

template <>
struct EnumTable<IconAppearance> {
  // Capitals count here: these texts are persisted as written, unlike the enumerator-style texts
  // of the tables above. Deriving them from the enumerators' names would change what is stored for
  // all five cases.
  static constexpr std::array<std::pair<IconAppearance, std::string_view>, 5> entries{{
      {IconAppearance::standard, "Default"},
      {IconAppearance::dark, "Dark"},
      {IconAppearance::clear, "Clear"},
      {IconAppearance::tinted, "Tinted"},
      {IconAppearance::monochrome, "Mono"},
  }};
};

template <>
struct EnumTable<PreviewPlatform> {
  // Also persisted with its own capitals: android is stored as "Android", but iOS, macOS and
  // watchOS as their enumerators are spelled.
  static constexpr std::array<std::pair<PreviewPlatform, std::string_view>, 6> entries{{
      {PreviewPlatform::iOS, "iOS"},
      {PreviewPlatform::macOS, "macOS"},
      {PreviewPlatform::watchOS, "watchOS"},
      {PreviewPlatform::android, "Android"},
      {PreviewPlatform::windows, "Windows"},
      {PreviewPlatform::website, "Website"},
  }};
};

template <>
struct EnumTable<GradientKind> {
  static constexpr std::array<std::pair<GradientKind, std::string_view>, 3> entries{{
      {GradientKind::linear, "linear"},
      {GradientKind::radial, "radial"},
      {GradientKind::freeform, "freeform"},
  }};
};

// Display names: the English text of each case through localizedText.
std::string displayName(LayerKind value);
// The result depends on the user's language and catalogue, so it suits labels only. Anything saved
// or compared must use the enum value or its EnumTable text.
std::string displayName(ShapeKind value);
std::string displayName(LayerBlendMode value);
std::string displayName(SVGFillMode value);
std::string displayName(LayerExportRole value);
std::string displayName(BackgroundStyle value);
std::string displayName(IconAppearance value);
std::string displayName(PreviewPlatform value);
std::string displayName(GradientKind value);

}  // namespace pictova
