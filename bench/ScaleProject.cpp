/*
 * Builds a project of a requested number of layers by repeating a set of ten varied layers until
 * the count is reached. The SVG and photo bytes are made once and handed to every copy, while each
 * copy gets its own offset and name suffix. Options switch the mask link, the layer effects and
 * the design variants, and variants are stored last because they start from the filled project.
 */
#include "ScaleProject.h"

#include <string>

#include "fixtures/FixtureLayers.h"

namespace pictova::bench {

namespace {

using testing::fixtureLayer;

// The ten layers of copy `copy`, moved a little from the first copy's place.
SharedList<IconLayer> tenLayers(int copy, const ScaleProjectOptions& options, const Bytes& svg,
                                 const Bytes& photo) {
  // The offsets run from -18 to 18 across and -12 to 12 down, and the pair repeats after 35
  // copies. Copy 8 gets dx = 1 * 6 - 18 = -12 and dy = 3 * 6 - 12 = 6.
  const double dx = (copy % 7) * 6.0 - 18, dy = (copy % 5) * 6.0 - 12;
  const std::string n = " " + std::to_string(copy);
  // One offset serves the whole copy, so its layers keep their places relative to each other and
  // the mask stays on its photo.
  auto at = [&](double x, double y, double w, double h) {
    return LayerTransform{x + dx, y + dy, w, h, double(copy % 4) * 3};
  };
  IconLayer plate =
      fixtureLayer(LayerKind::shape, at(512, 512, 820, 820), {0.1, 0.3, 0.7, 1}, "Plate" + n);
  IconLayer ring =
      fixtureLayer(LayerKind::shape, at(512, 560, 560, 560), {0.2, 0.55, 1, 1}, "Ring" + n);
  ring.shape = ShapeKind::circle;
  ring.strokeColor = RGBAColor{1, 1, 1, 0.9};
  ring.strokeWidth = 12;
  IconLayer title =
      fixtureLayer(LayerKind::text, at(512, 180, 700, 160), {1, 1, 1, 1}, "Title" + n);
  title.text = "Pictova";
  title.fontName = "DejaVuSans-Bold";
  title.fontSize = 120;
  IconLayer star =
      fixtureLayer(LayerKind::symbol, at(512, 600, 360, 360), {1, 1, 1, 1}, "Star" + n);
  star.symbolName = "star.fill";
  IconLayer artwork =
      fixtureLayer(LayerKind::image, at(260, 820, 260, 260), {1, 1, 1, 1}, "Art" + n);
  artwork.imageData = svg;
  artwork.sourceUTI = "public.svg-image";
  artwork.sourceFilename = "artwork.svg";
  IconLayer mask = fixtureLayer(LayerKind::shape, at(790, 820, 300, 300), {1, 1, 1, 1}, "Mask" + n);
  mask.shape = ShapeKind::circle;
  IconLayer photoLayer =
      fixtureLayer(LayerKind::image, at(790, 820, 340, 340), {1, 1, 1, 1}, "Photo" + n);
  photoLayer.imageData = photo;
  photoLayer.sourceUTI = "public.png";
  photoLayer.sourceFilename = "photo.png";
  IconLayer badge =
      fixtureLayer(LayerKind::shape, at(300, 300, 180, 120), {1, 0.4, 0.2, 1}, "Badge" + n);
  badge.shape = ShapeKind::capsule;
  IconLayer spark =
      fixtureLayer(LayerKind::symbol, at(760, 300, 140, 140), {1, 0.9, 0.3, 1}, "Spark" + n);
  spark.symbolName = "sun.max.fill";
  IconLayer caption =
      fixtureLayer(LayerKind::text, at(512, 90, 400, 80), {0.9, 0.9, 1, 1}, "Caption" + n);
  caption.text = "v2";

  // The mask comes before the photo in the returned list, so a copy cut short may lose the photo
  // but never keeps it without its mask.
  if (options.masks) photoLayer.maskLayerID = mask.id;
  if (options.effects) {
    plate.shadowOpacity = 0.4;
    plate.shadowRadius = 24;
    ring.glowEnabled = true;
    ring.glowColor = RGBAColor{0.4, 0.8, 1, 1};
    title.gradientEnabled = true;
    title.gradientEnd = RGBAColor{1, 0.5, 0.1, 1};
    title.innerShadowEnabled = true;
    star.glassEnabled = true;
    artwork.blurRadius = 6;
    badge.shadowOpacity = 0.3;
  }
  return {plate, ring, title, star, artwork, mask, photoLayer, badge, spark, caption};
}

}  // namespace

IconProject scaleProject(int layerCount, ScaleProjectOptions options) {
  IconProject project;
  project.name = std::to_string(layerCount) + " Layers";
  project.backgroundStyle = BackgroundStyle::technicalMatrix;
  const Bytes svg = testing::svgArtwork();
  const Bytes photo = testing::photoPNG({.size = 512,
                                         .from = {0.9, 0.2, 0.4, 1},
                                         .to = {0.1, 0.4, 0.9, 1},
                                         .ringOpacity = 0.5,
                                         .ringWidth = 2.3,
                                         .firstRing = 10,
                                         .ringStep = 15,
                                         .ringsEnd = 358});
  // The inner check cuts the last copy: for 25 layers, copies 0 and 1 go in whole and copy 2 gives
  // its first five, plate to artwork. Zero or a negative count adds none.
  for (int copy = 0; int(project.layers.size()) < layerCount; ++copy)
    for (IconLayer& l : tenLayers(copy, options, svg, photo))
      if (int(project.layers.size()) < layerCount) project.layers.push_back(std::move(l));
  if (options.variants) {
    // Copied before any variant is stored, so the dark design differs from the base in its two
    // background colours alone.
    IconProject dark = project;
    dark.backgroundTop = {0.02, 0.02, 0.05, 1};
    dark.backgroundBottom = {0.1, 0.1, 0.15, 1};
    project.storeVariant(dark, PreviewPlatform::iOS, IconAppearance::dark, std::nullopt);
    project.storeVariant(project, PreviewPlatform::macOS, IconAppearance::standard, std::nullopt);
    project.storeVariant(project, PreviewPlatform::watchOS, IconAppearance::standard, std::nullopt);
    project.storeVariant(project, PreviewPlatform::android, IconAppearance::standard, std::nullopt);
  }
  return project;
}

}  // namespace pictova::bench
