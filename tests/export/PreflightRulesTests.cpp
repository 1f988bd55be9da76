/*
 * Checks the findings that project validation gives before an export: their severity, wording,
 * order and the layer they point to. Small projects are built from layers that give no findings of
 * their own, changed in one respect, and validated for a chosen set of targets. The issues are
 * then reduced to values without their random identities, so they can be compared with expected
 * lists. Project-wide rules, rules for single layers, artwork bounds and the choice of layers to
 * examine each have their own table or test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "export/PreflightRules.h"

namespace pictova {
namespace {

using enum ExportTarget;
using enum ValidationSeverity;

// What a finding says, without its random identity.
struct Finding {
  ValidationSeverity severity;
  std::string title;
  std::string detail;
  // Only whether the issue names a layer. Which layer it is gets compared separately, because ids
  // differ between layers and runs.
  bool hasLayer;

  // Compares all four fields, so a change of wording in the rules has to be repeated in this file.
  bool operator==(const Finding&) const = default;
};

// googletest uses this to print a finding in failure messages; it is found because it stands in
// the same namespace as the type.
std::ostream& operator<<(std::ostream& out, const Finding& f) {
  return out << "{" << int(f.severity) << ", " << f.title << ", " << f.detail
             << (f.hasLayer ? ", layer}" : "}");
}

// Keeps the order of the issues, so comparing the result with a list also checks the order of the
// rules.
std::vector<Finding> findings(const std::vector<ValidationIssue>& issues) {
  std::vector<Finding> out;
  for (const auto& issue : issues)
    out.push_back({issue.severity, issue.title, issue.detail, issue.layerID.has_value()});
  return out;
}

std::vector<std::string> titles(const std::vector<ValidationIssue>& issues) {
  std::vector<std::string> out;
  for (const auto& issue : issues) out.push_back(issue.title);
  return out;
}

// A shape well inside the artboard and the Android safe zone.
IconLayer cleanLayer(const std::string& name, std::optional<LayerExportRole> role = std::nullopt) {
  IconLayer layer;
  layer.name = name;
  layer.kind = LayerKind::shape;
  layer.exportRole = role;
  // Centre 512, 512 and sides of 400 give edges at 312 and 712, inside both the artboard of 0 to
  // 1024 and the safe zone of about 199 to 825.
  layer.transform = {512, 512, 400, 400, 0};
  return layer;
}

// Everything but the layers keeps its default, so a test sets just the fields that its rule reads.
IconProject projectWith(std::vector<IconLayer> layers) {
  IconProject project;
  project.layers = std::move(layers);
  return project;
}

Bytes bytesOf(std::string_view text) {
  // Each char becomes one byte unchanged, which lets a literal hold bytes such as 0x89 that are
  // not text.
  return Bytes(std::vector<std::uint8_t>(text.begin(), text.end()));
}

Bytes fileBytes(const std::string& path) {
  // A fixture that cannot be opened gives empty bytes. The JPEG row would then show a missing
  // asset instead of passing by accident.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

// These findings belong to the whole project, hence the false at the end. They are shared by the
// rows below so that each text is written once.
const Finding noVisibleArtwork{error, "No visible artwork",
                               "Add or reveal at least one foreground layer before exporting.",
                               false};
const Finding noAppleArtwork{
    error, "No Apple artwork",
    "Assign at least one visible layer to All platforms or Apple foreground.", false};
const Finding noAndroidForeground{
    error, "No Android foreground",
    "Assign at least one visible layer to All platforms or Android foreground.", false};
const Finding noCrossPlatformArtwork{
    error, "No cross-platform artwork",
    "Assign at least one visible layer to All platforms for Windows and Website exports.", false};
const Finding transparentBackground{
    error, "Transparent background",
    "Apple marketing icons and Android backgrounds need a fully opaque background.", false};
const Finding transparentPlatformIcon{
    error, "Transparent platform icon",
    "Deselect iOS and Android, or use an opaque background for those platform packages. PNG "
    "Master and macOS preserve transparency.",
    false};
// Only a warning, because the PNG keeps its transparency as intended. The same background is an
// error once a target needs an opaque icon.
const Finding transparentCanvas{warning, "Transparent canvas", "PNG exports preserve transparency.",
                                false};
// Information only: it appears when Android is chosen and no visible layer has the monochrome
// role.
const Finding generatedMonochrome{
    info, "Generated monochrome layer",
    "Android monochrome will be derived from foreground alpha. Assign a dedicated monochrome "
    "layer for full control.",
    false};

TEST(PreflightRules, ProjectWideFindingsInRuleOrder) {
  using enum LayerExportRole;
  auto hidden = cleanLayer("Hidden");
  hidden.isVisible = false;
  // The helpers take the project by value and return the changed copy, so the shared `clean`
  // project stays as it is and calls can be nested.
  auto withStyle = [](IconProject p, std::optional<BackgroundStyle> style) {
    p.backgroundStyle = style;
    return p;
  };
  auto withTargets = [](IconProject p, ExportTargetSet targets) {
    p.targetOutputs = std::move(targets);
    return p;
  };
  auto withBackgroundAlphas = [](IconProject p, double top, double bottom) {
    p.backgroundTop.alpha = top;
    p.backgroundBottom.alpha = bottom;
    return p;
  };
  // One visible layer without a role serves all platforms, so the missing-artwork findings stay
  // away and the background rules show up alone.
  const IconProject clean = projectWith({cleanLayer("A")});
  // What an export to all targets reports when nothing is drawn. Hidden layers give the same list
  // as no layers, since they count as absent.
  const std::vector<Finding> allMissing{noVisibleArtwork, noAppleArtwork, noAndroidForeground,
                                        noCrossPlatformArtwork, generatedMonochrome};
  struct Case {
    const char* label;
    IconProject project;
    // Three cases are kept apart: no value uses the project's own targets, or all of them if it
    // has none, while an explicit empty set leaves only the checks that need no target.
    std::optional<ExportTargetSet> targets;
    std::vector<Finding> expected;
  };
  // The background rows show which colours count. With alphas 1 and 0, a solid style reads only
  // the first and passes, while a gradient also reads the second and fails. The canvas warning
  // belongs to the style without a background: alphas of 0.2 for macOS and Windows give nothing.
  const Case cases[] = {
      {"no layers, all targets", projectWith({}), allExportTargets(), allMissing},
      {"only hidden layers", projectWith({hidden}), allExportTargets(), allMissing},
      {"no argument and no project targets: all seven", withTargets(projectWith({}), {}),
       std::nullopt, allMissing},
      {"no argument: the project's targets",
       withTargets(projectWith({}), {png}),
       std::nullopt,
       {noVisibleArtwork}},
      {"explicit empty set", projectWith({}), ExportTargetSet{}, {noVisibleArtwork}},
      {"explicit empty set, transparent canvas",
       withStyle(projectWith({}), BackgroundStyle::none),
       ExportTargetSet{},
       {noVisibleArtwork, transparentCanvas}},
      {"PNG master only, transparent canvas",
       withStyle(clean, BackgroundStyle::none),
       {{png}},
       {transparentCanvas}},
      {"macOS keeps transparency",
       withStyle(clean, BackgroundStyle::none),
       {{macOS}},
       {transparentCanvas}},
      {"watch needs an opaque icon",
       withStyle(clean, BackgroundStyle::none),
       {{watchOS}},
       {transparentPlatformIcon}},
      {"solid reads only the top colour",
       withBackgroundAlphas(withStyle(clean, BackgroundStyle::solid), 1, 0),
       {{iOS}},
       {}},
      {"gradient reads both colours",
       withBackgroundAlphas(withStyle(clean, BackgroundStyle::gradient), 1, 0),
       {{iOS}},
       {transparentBackground}},
      {"unset style counts as gradient",
       withBackgroundAlphas(clean, 1, 0),
       {{iOS}},
       {transparentBackground}},
      {"grid style with a translucent top",
       withBackgroundAlphas(withStyle(clean, BackgroundStyle::luminousGrid), 0.5, 1),
       {{android}},
       {transparentBackground, generatedMonochrome}},
      {"translucent background without an opaque target",
       withBackgroundAlphas(clean, 0.2, 0.2),
       {{macOS, windows}},
       {}},
      {"only Apple artwork",
       projectWith({cleanLayer("Apple", apple)}),
       allExportTargets(),
       {noAndroidForeground, noCrossPlatformArtwork, generatedMonochrome}},
      {"only Android artwork",
       projectWith({cleanLayer("Fg", androidForeground), cleanLayer("Mono", androidMonochrome)}),
       {{iOS, android, website}},
       {noAppleArtwork, noCrossPlatformArtwork}},
      {"roles of hidden layers do not count",
       projectWith({cleanLayer("Apple", apple), hidden}),
       {{windows}},
       {noCrossPlatformArtwork}},
      {"an explicit universal role counts like an unset one",
       projectWith({cleanLayer("All", universal)}),
       allExportTargets(),
       {generatedMonochrome}},
  };
  // Each row is validated with its own targets, and the label tells which one failed.
  for (const Case& c : cases)
    EXPECT_EQ(findings(validateProject(c.project, c.targets)), c.expected) << c.label;
}

TEST(PreflightRules, LayerFindings) {
  const std::string jpeg = PICTOVA_FIXTURES_DIR "/artwork/red-blue.jpg";
  // A small but complete SVG, the counterpart of the broken one that consists of "<svg" alone.
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)";
  // No bytes and empty bytes are separate inputs here, and both must lead to the same
  // missing-asset finding.
  auto image = [](std::optional<Bytes> data, std::string filename) {
    IconLayer layer = cleanLayer("Art");
    layer.kind = LayerKind::image;
    layer.imageData = std::move(data);
    layer.sourceFilename = std::move(filename);
    return layer;
  };
  auto text = [](std::optional<std::string> font) {
    IconLayer layer = cleanLayer("Label");
    layer.kind = LayerKind::text;
    layer.text = "Hi";
    // An unset font name means that no font was asked for, so there is nothing to report as
    // missing.
    layer.fontName = std::move(font);
    return layer;
  };
  auto symbol = [](std::string name) {
    IconLayer layer = cleanLayer("Mark");
    layer.kind = LayerKind::symbol;
    layer.symbolName = std::move(name);
    return layer;
  };
  auto changed = [](std::function<void(IconLayer&)> change) {
    // Starts from a layer without findings, so the single change causes the result. Its name,
    // Shape, is the one that the shared `invalid` finding mentions.
    IconLayer layer = cleanLayer("Shape");
    change(layer);
    return layer;
  };
  const Finding invalid{error, "Invalid transform",
                        "Shape has non-finite or non-positive geometry.", true};
  // NaN compares false with every number, so a test such as "width is at most 0" would let it
  // through; finiteness has to be checked on its own.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* label;
    IconLayer layer;
    std::vector<Finding> expected;
  };
  // The font rows depend on DejaVuSans-Bold being found where the tests run. The spelling
  // "dejavusans" must count as missing, since names are matched with their case.
  const Case cases[] = {
      {"clean shape", cleanLayer("Shape"), {}},
      {"zero width", changed([](IconLayer& l) { l.transform.width = 0; }), {invalid}},
      {"negative height", changed([](IconLayer& l) { l.transform.height = -1; }), {invalid}},
      {"NaN opacity", changed([nan](IconLayer& l) { l.opacity = nan; }), {invalid}},
      {"infinite rotation",
       changed([infinity](IconLayer& l) { l.transform.rotation = infinity; }),
       {invalid}},
      {"NaN centre", changed([nan](IconLayer& l) { l.transform.y = nan; }), {invalid}},
      {"invalid geometry hides every other finding",
       [&] {
         // An unknown symbol, far off the artboard and with zero width. The geometry error must
         // suppress the other two findings, because bounds cannot be worked out from such a
         // transform.
         IconLayer l = symbol("no.such.symbol");
         // Renamed from Mark so that the shared `invalid` text fits.
         l.name = "Shape";
         l.transform = {-900, 512, 0, 5000, 0};
         return l;
       }(),
       {invalid}},
      {"missing font names the font",
       text("NoSuchFont-Bold"),
       {{warning, "Missing font",
         "NoSuchFont-Bold is unavailable; the system font will be "
         "substituted.",
         true}}},
      {"font names match exactly",
       text("dejavusans"),
       {{warning, "Missing font",
         "dejavusans is unavailable; the system font will be "
         "substituted.",
         true}}},
      {"installed font", text("DejaVuSans-Bold"), {}},
      {"no font name", text(std::nullopt), {}},
      {"image without bytes",
       image(std::nullopt, "logo.png"),
       {{error, "Missing image asset", "The source for Art is missing or unreadable.", true}}},
      {"image bytes that decode to nothing",
       image(bytesOf("\x89PNG\r\n\x1a\nnot really"), "logo.png"),
       {{error, "Missing image asset", "The source for Art is missing or unreadable.", true}}},
      {"empty image bytes",
       image(Bytes(std::vector<std::uint8_t>{}), "logo.png"),
       {{error, "Missing image asset", "The source for Art is missing or unreadable.", true}}},
      {"broken SVG",
       image(bytesOf("<svg"), "logo.svg"),
       {{error, "Missing image asset", "The source for Art is missing or unreadable.", true}}},
      {"JPEG artwork", image(fileBytes(jpeg), "photo.jpg"), {}},
      {"SVG artwork", image(bytesOf(svg), "mark.svg"), {}},
      {"unknown symbol names the symbol",
       symbol("no.such.symbol"),
       {{error, "Unknown SF Symbol", "The symbol ‘no.such.symbol’ isn’t available on this Mac.",
         true}}},
      {"symbol that is not a plain name",
       symbol("../star"),
       {{error, "Unknown SF Symbol", "The symbol ‘../star’ isn’t available on this Mac.", true}}},
      {"symbol from the catalogue", symbol("star.fill"), {}},
  };
  for (const Case& c : cases) {
    // PNG examines layers of every role and adds no project-wide finding for a visible layer, so
    // the list holds this layer's findings alone.
    const auto issues = validateProject(projectWith({c.layer}), ExportTargetSet{png});
    EXPECT_EQ(findings(issues), c.expected) << c.label;
    // A finding only records that there is a layer; this makes sure that it is the right one.
    for (const auto& issue : issues) EXPECT_EQ(issue.layerID, c.layer.id) << c.label;
  }
}

TEST(PreflightRules, ArtworkBoundsAgainstTheArtboardAndTheAndroidSafeZone) {
  // The Android canvas is 108 dp wide and its safe region 66 dp, which leaves 21 dp on each side.
  // Scaled to 1024 units, the region runs from about 199.1 to 824.9 and is about 625.8 wide.
  const double safeMin = 1024.0 * 21 / 108;
  const double safeMax = 1024.0 * 87 / 108;
  const double safeSide = safeMax - safeMin;
  const Finding outside{warning, "Artwork outside master",
                        "Wide extends beyond the 1024 px source artboard.", true};
  const Finding unsafe{warning, "Outside Android safe zone",
                       "Keep critical artwork for Wide inside the centered 66 × 66 dp region.",
                       true};
  using enum LayerExportRole;
  struct Case {
    const char* label;
    LayerTransform transform;
    // The role decides which limits apply: layers with the Apple role skip the safe zone, Android
    // background layers are held to the artboard only, and foreground, monochrome and unset roles
    // are held to the safe zone.
    std::optional<LayerExportRole> role;
    ExportTargetSet targets;
    std::vector<Finding> expected;
  };
  // The numbers sit just at or past a limit. Centre 511 with half a width of 512 puts the left
  // edge at -1. Centre 513 puts the upper edge at 1025, so y grows upwards. A 1000 square turned
  // by 45 degrees reaches 707 from its centre, to about -195. Touching a limit is allowed, even
  // after a quarter turn, where rounding may shift the corners slightly.
  const Case cases[] = {
      {"touching 0 and 1024", {512, 512, 1024, 1024, 0}, apple, {png}, {}},
      {"touching every edge after a quarter turn", {512, 512, 1024, 1024, 90}, apple, {png}, {}},
      {"one unit past the left edge", {511, 512, 1024, 1024, 0}, apple, {png}, {outside}},
      {"one unit past the top edge", {512, 513, 1024, 1024, 0}, apple, {png}, {outside}},
      {"rotated out of the artboard", {512, 512, 1000, 1000, 45}, apple, {png}, {outside}},
      {"exactly the safe square",
       {512, 512, safeSide, safeSide, 0},
       androidForeground,
       {android},
       {}},
      {"one unit past the safe square on the left and right",
       {512, 512, safeSide + 2, safeSide, 0},
       androidForeground,
       {android},
       {unsafe}},
      {"one unit below the safe square",
       {512, safeMin + 49, 100, 100, 0},
       std::nullopt,
       {android},
       {unsafe}},
      {"monochrome layers keep to the safe zone",
       {512, 512, 700, 700, 0},
       androidMonochrome,
       {android},
       {unsafe}},
      {"background layers may fill the canvas",
       {512, 512, 1100, 1100, 0},
       androidBackground,
       {android},
       {outside}},
      {"no safe zone without Android", {512, 512, 1000, 1000, 0}, std::nullopt, {png, iOS}, {}},
      {"Apple layers are not examined for Android",
       {512, 512, 1100, 1100, 0},
       apple,
       {android},
       {}},
  };
  for (const Case& c : cases) {
    IconLayer layer = cleanLayer("Wide", c.role);
    layer.transform = c.transform;
    IconProject project =
        projectWith({layer, cleanLayer("Base"), cleanLayer("Mono", androidMonochrome)});
    std::vector<Finding> layerFindings;
    // Keeps only what is said about the tested layer; findings about the project or the two
    // companions would not belong in the row.
    for (const auto& issue : validateProject(project, c.targets))
      if (issue.layerID == layer.id)
        layerFindings.push_back({issue.severity, issue.title, issue.detail, true});
    EXPECT_EQ(layerFindings, c.expected) << c.label;
  }
}

TEST(PreflightRules, LayersNoChosenTargetDrawsAreNotExamined) {
  IconLayer apple = cleanLayer("Apple only", LayerExportRole::apple);
  // Zero width is a marker: the layer gives an "Invalid transform" exactly when it is examined, so
  // counting titles shows which layers were looked at.
  apple.transform.width = 0;
  IconLayer background = cleanLayer("Back", LayerExportRole::androidBackground);
  background.transform.width = 0;
  const IconProject project = projectWith({cleanLayer("All"), apple, background});
  // Android draws the background layer, so its error appears; neither target draws the Apple
  // layer. The monochrome note comes after the layer findings.
  EXPECT_EQ(titles(validateProject(project, ExportTargetSet{android, windows})),
            (std::vector<std::string>{"Invalid transform", "Generated monochrome layer"}));
  // Now it is the other way round: macOS examines the Apple layer and leaves the Android
  // background out.
  EXPECT_EQ(titles(validateProject(project, ExportTargetSet{macOS})),
            (std::vector<std::string>{"Invalid transform"}));
  // The PNG target examines both damaged layers, hence two equal titles.
  EXPECT_EQ(titles(validateProject(project, ExportTargetSet{png})),
            (std::vector<std::string>{"Invalid transform", "Invalid transform"}));
}

TEST(PreflightRules, EachRunMakesNewIdentitiesForTheSameFindings) {
  IconProject project = projectWith({});
  project.backgroundStyle = BackgroundStyle::none;
  const auto first = validateProject(project);
  const auto second = validateProject(project);
  // Four findings about missing artwork, the transparent platform icon and the generated
  // monochrome layer. ASSERT stops here on another count, since the loop below indexes both lists
  // by it.
  ASSERT_EQ(first.size(), 6u);
  // The reduced findings leave out the ids and must be equal; the loop then requires each pair of
  // ids to differ.
  EXPECT_EQ(findings(first), findings(second));
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i].id, second[i].id);
}

TEST(ValidationSeverity, RawValuesOrderTheCases) {
  // Pins the numbers behind the cases, so reordering the enum shows up here.
  EXPECT_EQ(validationSeverity(0), info);
  EXPECT_EQ(validationSeverity(1), warning);
  EXPECT_EQ(validationSeverity(2), error);
  // The values just outside the range on either side give no severity instead of an invalid enum
  // value.
  EXPECT_EQ(validationSeverity(3), std::nullopt);
  EXPECT_EQ(validationSeverity(-1), std::nullopt);
  // Comparing severities relies on the declared order, from least to most serious.
  EXPECT_LT(info, warning);
  EXPECT_LT(warning, error);
}

}  // namespace
}  // namespace pictova
