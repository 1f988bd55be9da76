/*
 * Builds an in-memory icon project that switches on many rendering features at once: gradient,
 * stroke, shadow, glow, blur, text, rotation and SVG artwork. A small helper fills the fields the
 * five layers share, and each layer then gets its own effects. The base design is completed first,
 * because the variants at the end copy its layers and its gradient angle.
 */
#include "export/FullExportProject.h"

#include <string_view>

namespace pictova::testing {

namespace {

IconLayer layer(std::string name, LayerKind kind, LayerTransform transform, RGBAColor fill) {
  IconLayer layer;
  layer.name = std::move(name);
  layer.kind = kind;
  layer.transform = transform;
  layer.fill = fill;
  return layer;
}

Bytes bytesOf(std::string_view text) {
  return Bytes(std::vector<std::uint8_t>(text.begin(), text.end()));
}

constexpr std::string_view artworkSVG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
    R"(<path d="M10 80 L50 10 L90 80 Z" fill="#ffcc00" stroke="#553300" stroke-width="6"/>)"
    R"(<circle cx="50" cy="58" r="14" fill="#ffffff"/></svg>)";

}  // namespace

IconProject fullExportProject() {
  IconProject project;
  project.name = "Full Export";
  project.backgroundStyle = BackgroundStyle::gradient;
  project.backgroundTop = {0.1, 0.3, 0.7, 1};
  project.backgroundBottom = {0.5, 0.1, 0.5, 1};

  // The transform reads centre x, centre y, width, height, rotation in degrees, so this square
  // spans 212 to 812 on both axes.
  IconLayer card = layer("Card", LayerKind::shape, {512, 512, 600, 600, 0}, {0.95, 0.95, 1, 1});
  card.strokeColor = RGBAColor{0.1, 0.1, 0.2, 1};
  card.strokeWidth = 12;
  card.shadowOpacity = 0.45;
  card.shadowRadius = 18;

  IconLayer halo = layer("Halo", LayerKind::shape, {512, 600, 220, 220, 0}, {1, 0.8, 0.2, 1});
  halo.shape = ShapeKind::circle;
  halo.glowEnabled = true;
  halo.glowRadius = 30;

  IconLayer artwork = layer("Artwork", LayerKind::image, {512, 470, 300, 300, 0}, {1, 1, 1, 1});
  artwork.imageData = bytesOf(artworkSVG);
  artwork.sourceFilename = "artwork.svg";

  IconLayer label = layer("Label", LayerKind::text, {512, 300, 420, 120, 0}, {0.1, 0.1, 0.2, 1});
  label.text = "Go";
  label.fontSize = 96;

  IconLayer star = layer("Star", LayerKind::shape, {700, 700, 140, 140, 15}, {1, 1, 1, 0.9});
  star.shape = ShapeKind::star;
  star.blurRadius = 6;

  project.layers = {card, halo, artwork, label, star};

  // This runs after project.layers is filled; earlier, the copies would be empty and layers[0]
  // below would not exist.
  for (PreviewPlatform platform : {PreviewPlatform::iOS, PreviewPlatform::macOS}) {
    IconDesignVariant dark;
    dark.platform = platform;
    dark.appearance = IconAppearance::dark;
    dark.backgroundStyle = BackgroundStyle::gradient;
    dark.backgroundTop = {0.05, 0.05, 0.1, 1};
    dark.backgroundBottom = {0.15, 0.1, 0.2, 1};
    dark.backgroundAngle = project.backgroundAngle;
    dark.layers = project.layers;
    // Index 0 is the card because it comes first in the list above, and the base project keeps its
    // light fill.
    dark.layers[0].fill = {0.2, 0.2, 0.3, 1};
    project.variants.push_back(dark);
  }
  return project;
}

}  // namespace pictova::testing
