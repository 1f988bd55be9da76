/*
 * Builds one fixed project whose layers, group, style preset and design variants refer to each
 * other by id. Small helpers make a basic layer and the two pieces of artwork, which are generated
 * in memory so that no fixture file is needed. everyKindProject assembles the layers as local
 * values and copies them into the project, then copies them again into the variants. A change to a
 * local layer therefore only counts if it comes before the copy.
 */
#include "export/EveryKindProject.h"

#include <string_view>

#include "render/IconRenderer.h"

namespace pictova::testing {

namespace {

// Sets what the layers below have in common and leaves other fields at their defaults, so each
// block there shows just what makes its layer special.
IconLayer layer(LayerKind kind, LayerTransform transform, RGBAColor fill) {
  IconLayer l;
  l.kind = kind;
  l.transform = transform;
  l.fill = fill;
  return l;
}

// A small photo-like bitmap: a diagonal gradient behind a translucent ring.
Bytes photoPNG() {
  const auto image =
      RenderedImage::draw(96, 96, RenderedImage::Format::transparent, [](cairo_t* cr) {
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 96, 96);
        cairo_pattern_add_color_stop_rgb(gradient, 0, 0.9, 0.3, 0.2);
        cairo_pattern_add_color_stop_rgb(gradient, 1, 0.2, 0.4, 0.9);
        cairo_set_source(cr, gradient);
        cairo_paint(cr);
        // The context holds its own reference from cairo_set_source, so this gives up only the
        // local one. Without it the pattern would leak.
        cairo_pattern_destroy(gradient);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_set_line_width(cr, 8);
        // The angle is just above two pi, so the ring closes. With a line width of 8 around radius
        // 30 it covers radii 26 to 34.
        cairo_arc(cr, 48, 48, 30, 0, 6.2832);
        cairo_stroke(cr);
      });
  return Bytes(IconRenderer::encodePNG(image.value()).value());
}

Bytes svgArtwork() {
  constexpr std::string_view svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
      R"(<path d="M10 80 C 30 10, 70 10, 90 80 Z" fill="#ff8800" stroke="#222" stroke-width="3"/>)"
      R"(<circle cx="50" cy="60" r="14" fill="#00aaff"/></svg>)";
  // The view's length leaves out the terminating null, so the bytes are exactly the markup.
  return Bytes(std::vector<std::uint8_t>(svg.begin(), svg.end()));
}

}  // namespace

IconProject everyKindProject() {
  IconProject project;
  project.name = "Every Kind";
  project.backgroundStyle = BackgroundStyle::technicalMatrix;
  project.backgroundTop = {0.05, 0.12, 0.25, 1};
  project.backgroundBottom = {0.02, 0.04, 0.1, 1};

  LayerStylePreset preset;
  preset.shadowOpacity = 0.4;
  preset.shadowRadius = 20;
  preset.shadowOffsetY = -12;
  LayerGroup group;
  // The preset reaches a layer in two steps: the layer names the group by id and the group names
  // the preset by id. Both must also be stored in the project, as the next lines do.
  group.stylePresetID = preset.id;
  project.layerStyles = {preset};
  project.groups = {group};

  IconLayer card = layer(LayerKind::shape, {512, 540, 620, 620, 0}, {0.2, 0.55, 1, 1});
  card.strokeColor = RGBAColor{1, 1, 1, 0.9};
  card.strokeWidth = 12;
  card.innerShadowEnabled = true;
  card.groupID = group.id;
  card.exportRole = LayerExportRole::androidBackground;

  IconLayer halo = layer(LayerKind::shape, {512, 640, 260, 260, 0}, {1, 0.8, 0.2, 1});
  halo.shape = ShapeKind::circle;
  halo.glowEnabled = true;
  halo.blendMode = LayerBlendMode::screen;

  IconLayer text = layer(LayerKind::text, {512, 200, 700, 150, 0}, {1, 1, 1, 1});
  text.text = "Every";
  text.fontSize = 110;
  text.gradientEnabled = true;
  text.gradientEnd = RGBAColor{1, 0.5, 0.1, 1};
  text.exportRole = LayerExportRole::androidForeground;

  IconLayer symbol = layer(LayerKind::symbol, {512, 560, 340, 340, 10}, {1, 1, 1, 1});
  symbol.symbolName = "star.fill";
  symbol.glassEnabled = true;
  symbol.exportRole = LayerExportRole::androidMonochrome;

  IconLayer artwork = layer(LayerKind::image, {250, 820, 240, 240, 0}, {1, 1, 1, 1});
  artwork.imageData = svgArtwork();
  artwork.sourceUTI = "public.svg-image";
  artwork.sourceFilename = "artwork.svg";
  artwork.blurRadius = 10;

  IconLayer mask = layer(LayerKind::shape, {790, 820, 260, 260, 0}, {1, 1, 1, 1});
  mask.shape = ShapeKind::circle;
  IconLayer photo = layer(LayerKind::image, {790, 820, 300, 300, 0}, {1, 1, 1, 1});
  photo.imageData = photoPNG();
  photo.sourceUTI = "public.png";
  photo.sourceFilename = "photo.png";
  // The mask is found by id, so it has to be in the same layer list as the photo.
  photo.maskLayerID = mask.id;
  photo.opacity = 0.85;

  project.layers = {card, halo, text, symbol, artwork, mask, photo};

  IconDesignVariant tinted;
  tinted.platform = PreviewPlatform::iOS;
  tinted.appearance = IconAppearance::tinted;
  tinted.backgroundStyle = BackgroundStyle::gradient;
  tinted.backgroundTop = {0.1, 0.1, 0.1, 1};
  tinted.backgroundBottom = {0.3, 0.3, 0.3, 1};
  // The copies keep their ids, so the photo's mask and the card's group still match inside this
  // variant.
  tinted.layers = project.layers;
  tinted.groups = project.groups;
  // Small iOS sizes get a design of their own without the glass.
  IconDesignVariant small;
  small.pixelSize = 40;
  small.backgroundStyle = BackgroundStyle::solid;
  small.backgroundTop = {0.9, 0.3, 0.2, 1};
  // Leaves out the photo and with it the mask. The order matters, since index 2 on the next line
  // means the symbol; glass is switched off in this copy alone and stays on in the project's own
  // layers.
  small.layers = {card, text, symbol};
  small.layers[2].glassEnabled = false;
  // Still needed because the card names the group by id.
  small.groups = project.groups;
  project.variants = {tinted, small};
  return project;
}

}  // namespace pictova::testing
