/*
 * Gives each enumeration case its user-visible name: the case's numeric value picks an English
 * text from an array, and localizedText translates that text at the time of the call. The arrays
 * hold only the untranslated lookup keys. Position is the sole link between a case and its name,
 * so each array must keep the order of its enum declaration.
 */
#include "model/ModelEnums.h"

#include "model/LocalizedText.h"

namespace pictova {

namespace {

// The English display name of every case, in declaration order. Spelled out
// (not derived from the stored texts) and marked localizable() so the text
// extraction finds each catalogue key.
template <class E, std::size_t N>
std::string displayNameFrom(const std::array<std::string_view, N>& english, E value) {
  // Catches a missing or extra name at compile time, but not two names in the wrong order.
  static_assert(N == EnumTable<E>::entries.size(), "one display name per case");
  // `value` must be a declared case, since it becomes the index without a range check.
  // SVGFillMode::tint has the value 1 and so picks "Solid Color".
  return localizedText(english[static_cast<std::size_t>(value)]);
}

constexpr std::array<std::string_view, 4> kLayerKindNames{
    localizable("Symbol"), localizable("Shape"), localizable("Image"), localizable("Text")};

constexpr std::array<std::string_view, 6> kShapeKindNames{
    localizable("Rounded Rectangle"), localizable("Circle"),  localizable("Capsule"),
    localizable("Triangle"),          localizable("Hexagon"), localizable("Star")};

constexpr std::array<std::string_view, 5> kBlendModeNames{
    localizable("Normal"), localizable("Multiply"), localizable("Screen"), localizable("Overlay"),
    localizable("Soft Light")};

constexpr std::array<std::string_view, 3> kSVGFillModeNames{
    localizable("Original"), localizable("Solid Color"), localizable("Gradient")};

// The first name belongs to LayerExportRole::universal, whose stored text stays "universal"
// whatever is shown here.
constexpr std::array<std::string_view, 5> kExportRoleNames{
    localizable("All platforms"), localizable("Apple foreground"),
    localizable("Android foreground"), localizable("Android background"),
    localizable("Android monochrome")};

constexpr std::array<std::string_view, 10> kBackgroundStyleNames{
    localizable("None (Transparent)"), localizable("Solid"),
    localizable("Gradient"),           localizable("Precision Crossgrid"),
    localizable("Micro Blueprint"),    localizable("Luminous Grid"),
    localizable("Technical Matrix"),   localizable("Engineering Paper"),
    localizable("Metric Graph"),       localizable("Framed Schematic")};

// These texts equal the stored ones in EnumTable<IconAppearance> but are kept apart from them:
// rewording a name here changes its catalogue key and leaves the saved text alone.
constexpr std::array<std::string_view, 5> kAppearanceNames{
    localizable("Default"), localizable("Dark"), localizable("Clear"), localizable("Tinted"),
    localizable("Mono")};

constexpr std::array<std::string_view, 6> kPlatformNames{
    localizable("iOS"),     localizable("macOS"),   localizable("watchOS"),
    localizable("Android"), localizable("Windows"), localizable("Website")};

constexpr std::array<std::string_view, 3> kGradientKindNames{
    localizable("Linear"), localizable("Radial"), localizable("Freeform")};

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
