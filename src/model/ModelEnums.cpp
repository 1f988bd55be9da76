#include "model/ModelEnums.h"

#include "model/LocalizedText.h"

namespace pictova {

namespace {

// The English display name of every case, in declaration order. Spelled out
// (not derived from the stored texts) so each catalogue key appears literally.
template <class E, std::size_t N>
std::string displayNameFrom(const std::array<std::string_view, N>& english, E value) {
  static_assert(N == EnumTable<E>::entries.size(), "one display name per case");
  return localizedText(english[static_cast<std::size_t>(value)]);
}

constexpr std::array<std::string_view, 4> kLayerKindNames{"Symbol", "Shape", "Image", "Text"};

constexpr std::array<std::string_view, 6> kShapeKindNames{"Rounded Rectangle", "Circle",  "Capsule",
                                                          "Triangle",          "Hexagon", "Star"};

constexpr std::array<std::string_view, 5> kBlendModeNames{"Normal", "Multiply", "Screen", "Overlay",
                                                          "Soft Light"};

constexpr std::array<std::string_view, 3> kSVGFillModeNames{"Original", "Solid Color", "Gradient"};

constexpr std::array<std::string_view, 5> kExportRoleNames{
    "All platforms", "Apple foreground", "Android foreground", "Android background",
    "Android monochrome"};

constexpr std::array<std::string_view, 10> kBackgroundStyleNames{
    "None (Transparent)", "Solid",           "Gradient",         "Precision Crossgrid",
    "Micro Blueprint",    "Luminous Grid",   "Technical Matrix", "Engineering Paper",
    "Metric Graph",       "Framed Schematic"};

constexpr std::array<std::string_view, 5> kAppearanceNames{"Default", "Dark", "Clear", "Tinted",
                                                           "Mono"};

constexpr std::array<std::string_view, 6> kPlatformNames{"iOS",     "macOS",   "watchOS",
                                                         "Android", "Windows", "Website"};

constexpr std::array<std::string_view, 3> kGradientKindNames{"Linear", "Radial", "Freeform"};

}  // namespace

std::string displayName(LayerKind value) { return displayNameFrom(kLayerKindNames, value); }
std::string displayName(ShapeKind value) { return displayNameFrom(kShapeKindNames, value); }
std::string displayName(LayerBlendMode value) { return displayNameFrom(kBlendModeNames, value); }
std::string displayName(SVGFillMode value) { return displayNameFrom(kSVGFillModeNames, value); }
std::string displayName(LayerExportRole value) { return displayNameFrom(kExportRoleNames, value); }
std::string displayName(BackgroundStyle value) {
  return displayNameFrom(kBackgroundStyleNames, value);
}
std::string displayName(IconAppearance value) { return displayNameFrom(kAppearanceNames, value); }
std::string displayName(PreviewPlatform value) { return displayNameFrom(kPlatformNames, value); }
std::string displayName(GradientKind value) { return displayNameFrom(kGradientKindNames, value); }

}  // namespace pictova
