/*
 * Turns a project and a set of export targets into an ordered list of localized findings.
 * validateProject settles which targets count and gathers the visible layers, then runs the
 * artwork, background and per-layer rules, which all append to one shared Findings object. A
 * finding does not stop the later rules, so one cause can give several; only a layer with bad
 * geometry gets no further checks. Bounds are compared in units of the 1024-unit artboard.
 */
#include "export/PreflightRules.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "export/LayerArtworkBounds.h"
#include "model/LocalizedText.h"
#include "render/FontCatalog.h"
#include "render/GraphicSourceCache.h"
#include "render/ImportedArtwork.h"
#include "render/SVGScreening.h"
#include "render/SymbolCatalog.h"

namespace pictova {

namespace {

using Targets = std::initializer_list<ExportTarget>;
using Roles = std::initializer_list<LayerExportRole>;

constexpr Targets universalLayerTargets{ExportTarget::iOS,     ExportTarget::macOS,
                                        ExportTarget::watchOS, ExportTarget::android,
                                        ExportTarget::windows, ExportTarget::website};
constexpr Targets appleTargets{ExportTarget::iOS, ExportTarget::macOS, ExportTarget::watchOS};
constexpr Targets crossPlatformTargets{ExportTarget::windows, ExportTarget::website};
// macOS is left out, so a project exported only for macOS may have a see-through background
// without an error.
constexpr Targets opaqueBackgroundTargets{ExportTarget::iOS, ExportTarget::watchOS,
                                          ExportTarget::android};

// The centred 66 dp square of Android's 108 dp adaptive canvas, in units.
constexpr double safeZoneMin = 1024.0 * 21 / 108;
// The 66 dp square leaves (108 - 66) / 2 = 21 dp on each side and ends at 21 + 66 = 87 dp, which
// gives about 199.1 and 824.9 units.
constexpr double safeZoneMax = 1024.0 * 87 / 108;

bool meets(const ExportTargetSet& set, Targets group) {
  return std::any_of(group.begin(), group.end(),
                     [&set](ExportTarget target) { return set.contains(target); });
}

// A layer without a role counts as universal, so it satisfies the Apple, Android and
// cross-platform artwork rules alike.
LayerExportRole roleOf(const IconLayer& layer) {
  return layer.exportRole.value_or(LayerExportRole::universal);
}

bool hasRole(const IconLayer& layer, Roles roles) {
  return std::find(roles.begin(), roles.end(), roleOf(layer)) != roles.end();
}

// Whether some target in the set draws the layer.
bool isApplicable(const IconLayer& layer, const ExportTargetSet& targets) {
  // PNG takes a layer whatever its role, so an Android-only layer is checked even when Android is
  // not chosen.
  if (targets.contains(ExportTarget::png)) return true;
  switch (roleOf(layer)) {
    case LayerExportRole::universal:
      return meets(targets, universalLayerTargets);
    case LayerExportRole::apple:
      return meets(targets, appleTargets);
    case LayerExportRole::androidForeground:
    case LayerExportRole::androidBackground:
    case LayerExportRole::androidMonochrome:
      return targets.contains(ExportTarget::android);
  }
  return false;
}

// Zero or negative sides fail, as does an infinite or NaN value in any tested field. Opacity only
// has to be finite; its range is not tested here.
bool hasValidGeometry(const IconLayer& layer) {
  const LayerTransform& t = layer.transform;
  const bool finite = std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.width) &&
                      std::isfinite(t.height) && std::isfinite(t.rotation) &&
                      std::isfinite(layer.opacity);
  return finite && t.width > 0 && t.height > 0;
}

// Touching an edge counts as inside. The slack, far below a pixel, keeps
// rounding in the bounds (a quarter turn's cosine, a centre minus half a
// side) from pushing a layer that touches an edge over it.
constexpr double edgeSlack = 1e-6;

// With low at 0, an edge at -0.0000001 still passes and one at -0.001 does not. Comparisons with
// NaN are false, so a NaN edge would count as inside; checkLayer rejects bad geometry before it
// asks for bounds.
bool reachesOutside(const Rect& bounds, double low, double high) {
  return bounds.minX() < low - edgeSlack || bounds.minY() < low - edgeSlack ||
         bounds.maxX() > high + edgeSlack || bounds.maxY() > high + edgeSlack;
}

// A solid background is judged by its top colour alone: with top alpha 1 and bottom alpha 0 it is
// opaque, while a gradient with the same colours is transparent.
bool isTransparent(const IconProject& project, BackgroundStyle style) {
  return project.backgroundTop.alpha < 1 ||
         (style != BackgroundStyle::solid && project.backgroundBottom.alpha < 1);
}

// Keeps issues in the order the rules add them and localizes title and detail on the way in.
// Project-wide rules leave layerID out; layer rules use the overload that also fills a name into
// the detail.
class Findings {
 public:
  void add(ValidationSeverity severity, std::string_view title, std::string_view detail,
           std::optional<Uuid> layerID = std::nullopt) {
    addFilled(severity, title, localizedText(detail), layerID);
  }
  // A detail whose "%@" takes `argument`.
  void add(ValidationSeverity severity, std::string_view title, std::string_view detailFormat,
           const std::string& argument, const Uuid& layerID) {
    addFilled(severity, title, localizedFormat(detailFormat, {argument}), layerID);
  }
  std::vector<ValidationIssue> issues;

 private:
  void addFilled(ValidationSeverity severity, std::string_view title, std::string detail,
                 std::optional<Uuid> layerID) {
    issues.push_back(
        {Uuid::generate(), severity, localizedText(title), std::move(detail), layerID});
  }
};

void checkProjectArtwork(const std::vector<const IconLayer*>& visible,
                         const ExportTargetSet& targets, Findings& findings) {
  using enum ValidationSeverity;
  using enum LayerExportRole;
  // No return follows this error: with no visible layer and iOS, Android and Windows chosen, the
  // three platform rules below fail as well and four errors come out.
  if (visible.empty())
    findings.add(error, localizable("No visible artwork"),
                 localizable("Add or reveal at least one foreground layer before exporting."));
  if (targets.empty()) return;
  auto anyVisible = [&visible](Roles roles) {
    return std::any_of(visible.begin(), visible.end(),
                       [roles](const IconLayer* layer) { return hasRole(*layer, roles); });
  };
  if (meets(targets, appleTargets) && !anyVisible({universal, apple}))
    findings.add(
        error, localizable("No Apple artwork"),
        localizable("Assign at least one visible layer to All platforms or Apple foreground."));
  if (targets.contains(ExportTarget::android) && !anyVisible({universal, androidForeground}))
    findings.add(
        error, localizable("No Android foreground"),
        localizable("Assign at least one visible layer to All platforms or Android foreground."));
  if (meets(targets, crossPlatformTargets) && !anyVisible({universal}))
    findings.add(
        error, localizable("No cross-platform artwork"),
        localizable("Assign at least one visible layer to All platforms for Windows and Website "
                    "exports."));
}

void checkBackground(const IconProject& project, const ExportTargetSet& targets,
                     Findings& findings) {
  using enum ValidationSeverity;
  const BackgroundStyle style = project.backgroundStyle.value_or(BackgroundStyle::gradient);
  const bool needsOpaque = meets(targets, opaqueBackgroundTargets);
  if (style != BackgroundStyle::none) {
    if (needsOpaque && isTransparent(project, style))
      findings.add(error, localizable("Transparent background"),
                   localizable("Apple marketing icons and Android backgrounds need a fully opaque "
                               "background."));
  } else if (needsOpaque) {
    findings.add(
        error, localizable("Transparent platform icon"),
        localizable("Deselect iOS and Android, or use an opaque background for those platform "
                    "packages. PNG Master and macOS preserve transparency."));
  } else {
    findings.add(warning, localizable("Transparent canvas"),
                 localizable("PNG exports preserve transparency."));
  }
}

// Whether the renderer can draw the layer's artwork: bytes that are missing
// and bytes that decode to nothing are the same fault, since either way the
// layer would silently drop out of every exported image.
bool hasReadableArtwork(const IconLayer& layer) { return ImportedArtwork::load(layer).has_value(); }

// SVG artwork with more path detail than drawing can afford is refused with
// its own reason: the file is fine, only too detailed.
bool isTooComplexSVG(const IconLayer& layer) {
  // The imageData test guards the dereference; an SVG layer without bytes is left for
  // hasReadableArtwork to report. The normalized data is a temporary, so its span is valid only
  // within this expression.
  return layer.hasSVGSource() && layer.imageData &&
         SVGScreening::screen(normalizedVectorData(*layer.imageData).span()) ==
             SVGScreening::Verdict::tooComplex;
}

void checkLayer(const IconLayer& layer, const ExportTargetSet& targets, Findings& findings) {
  using enum ValidationSeverity;
  using enum LayerExportRole;
  if (!hasValidGeometry(layer)) {
    findings.add(error, localizable("Invalid transform"),
                 localizable("%@ has non-finite or non-positive geometry."), layer.name, layer.id);
    // Further checks would work on bounds computed from the bad numbers.
    return;
  }
  const Rect bounds = layerArtworkBounds(layer);
  if (reachesOutside(bounds, 0, 1024))
    findings.add(warning, localizable("Artwork outside master"),
                 localizable("%@ extends beyond the 1024 px source artboard."), layer.name,
                 layer.id);
  switch (layer.kind) {
    case LayerKind::text:
      if (layer.fontName && !FontCatalog::face(*layer.fontName))
        findings.add(warning, localizable("Missing font"),
                     localizable("%@ is unavailable; the system font will be substituted."),
                     *layer.fontName, layer.id);
      break;
    case LayerKind::image:
      // Asked before readability, so a layer that fails both tests is reported as too complex and
      // not as missing.
      if (isTooComplexSVG(layer))
        findings.add(error, localizable("Artwork too complex"),
                     localizable("%@ has more path detail than can be drawn. Simplify its paths "
                                 "or import it as PNG."),
                     layer.name, layer.id);
      else if (!hasReadableArtwork(layer))
        findings.add(error, localizable("Missing image asset"),
                     localizable("The source for %@ is missing or unreadable."), layer.name,
                     layer.id);
      break;
    case LayerKind::symbol:
      if (!SymbolCatalog::shared().svgData(layer.symbolName))
        findings.add(error, localizable("Unknown SF Symbol"),
                     localizable("The symbol ‘%@’ isn’t available on this Mac."), layer.symbolName,
                     layer.id);
      break;
    case LayerKind::shape:
      break;
  }
  // Android background layers may fill the canvas and are exempt. With PNG and Android both
  // chosen, an Apple-only layer gets this far too, and the role test keeps it out. A left edge at
  // 190 lies on the artboard but below 199.1, so it gives this warning and not the one about the
  // master.
  if (targets.contains(ExportTarget::android) &&
      hasRole(layer, {universal, androidForeground, androidMonochrome}) &&
      reachesOutside(bounds, safeZoneMin, safeZoneMax))
    findings.add(warning, localizable("Outside Android safe zone"),
                 localizable("Keep critical artwork for %@ inside the centered 66 × 66 dp region."),
                 layer.name, layer.id);
}

}  // namespace

std::vector<ValidationIssue> validateProject(const IconProject& project,
                                             const std::optional<ExportTargetSet>& targets) {
  // A given empty set is used as it is. Then no layer is checked and no platform rule fires, which
  // leaves at most the no-artwork error and the transparent-canvas warning.
  const ExportTargetSet used = targets                          ? *targets
                               : !project.targetOutputs.empty() ? project.targetOutputs
                                                                : allExportTargets();
  // Pointers into project.layers, in layer order, valid as long as that vector is not changed.
  // Hidden layers drop out here, so they neither satisfy a layer rule nor break one.
  std::vector<const IconLayer*> visible;
  for (const IconLayer& layer : project.layers)
    if (layer.isVisible) visible.push_back(&layer);

  Findings findings;
  checkProjectArtwork(visible, used, findings);
  checkBackground(project, used, findings);
  for (const IconLayer* layer : visible)
    if (isApplicable(*layer, used)) checkLayer(*layer, used, findings);
  // none_of is true for an empty list, so a project with no visible layer gets this note beside
  // its errors.
  if (used.contains(ExportTarget::android) &&
      std::none_of(visible.begin(), visible.end(), [](const IconLayer* layer) {
        return roleOf(*layer) == LayerExportRole::androidMonochrome;
      }))
    findings.add(
        ValidationSeverity::info, localizable("Generated monochrome layer"),
        localizable("Android monochrome will be derived from foreground alpha. Assign a dedicated "
                    "monochrome layer for full control."));
  // A member of a local is not moved implicitly on return; without std::move the vector would be
  // copied.
  return std::move(findings.issues);
}

}  // namespace pictova
