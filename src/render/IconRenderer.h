#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/IconGradient.h"
#include "model/IconLayer.h"
#include "model/IconProject.h"
#include "model/Uuid.h"
#include "render/AffineTransform.h"
#include "render/CancellationToken.h"
#include "render/DrawingContext.h"
#include "render/InnerEdge.h"
#include "render/Path.h"
#include "render/PixelRegion.h"
#include "render/Rect.h"
#include "render/RenderedImage.h"
#include "render/TextFont.h"
#include "render/TextLayout.h"

namespace pictova {

class KeptGlassGroups;
class LayerInks;

// Drawing operations for icons. Every operation is a pure function of its
// arguments on the caller's thread; each render uses its own Cairo surface.
// Drawing happens in artboard units through a DrawingContext whose user space
// is y-up with (0, 0) at the bottom-left corner.
class IconRenderer {
 public:
  IconRenderer() = delete;

  // Limits a render to some layers: absent means every visible layer, empty
  // means the background alone.
  using LayerIDSet = std::set<Uuid>;

  // Where what lies beneath a drawing changed since the target was drawn
  // over it: `changed` (in the target's pixels) is where `beneath`, the
  // picture of everything beneath now, differs from the one it was drawn
  // over. Elsewhere the target holds what the drawing leaves there, so the
  // drawing is made again only within that region, grown over every glass
  // layer that reads in it (the whole target where a glass layer reads
  // further than around itself): `beneath` is put back there and the layers
  // are composited there alone; those that change nothing there are not
  // drawn. The same bytes as drawing over `beneath`, since every pixel of a
  // layer is blended on its own.
  struct Redraw {
    PixelRegion changed;
    RenderedImage beneath;
    // Where the layers' groups hold anything, kept between redraws.
    LayerInks* inks = nullptr;
    // Whether the threads drawing groups ahead also make what is kept of
    // them (RegionRedraw::MadeAhead): for an edit, whose picture is waited
    // for. A redraw made ahead of an edit makes it on the render's thread,
    // whose heap the first edit after it reuses as it cuts those pixels down.
    bool keptMadeAhead = false;
  };

  struct DrawOptions {
    bool drawBackground = true;
    bool opaqueBackground = false;  // the background's colours drawn at alpha 1
    std::optional<LayerIDSet> layerIDs;
    bool includeEffects = true;  // shadows, glow, blur, glass, inner shadow
    bool silhouette = false;     // everything drawn turned white with its own coverage
    // Threads besides the caller's that draw the groups of the layers ahead
    // while the caller composites those before (LayerGroupsAhead); the
    // pixels are the same with any number.
    int aheadThreads = 0;
    // Where glass layers' groups are kept between drawings that share it;
    // the pixels are the same with or without.
    KeptGlassGroups* keptGlass = nullptr;
    // Drawing again over the latest drawing on the target only where what
    // lies beneath it changed (Redraw).
    const Redraw* redraw = nullptr;
    // Where a drawing that is no redraw keeps what the group of each layer
    // it draws holds, for the redraws that follow; the pixels are the same
    // with or without.
    LayerInks* keptInks = nullptr;
    // Once cancelled, no further layer is drawn and the drawing is left
    // unfinished: for drawings let go when cancelled.
    const CancellationToken* cancellation = nullptr;

    bool operator==(const DrawOptions&) const = default;
  };

  // ---- Whole icons ----

  // The layers drawProject draws with `layerIDs`, in its order, style
  // presets applied: the admitted visible ones, less those that mask one of
  // them.
  static SharedList<IconLayer> drawnLayers(const IconProject& project,
                                           const std::optional<LayerIDSet>& layerIDs);

  // The background, then the visible admitted layers bottom to top, style
  // presets applied.
  static void drawProject(DrawingContext& context, const IconProject& project,
                          const DrawOptions& options);
  // drawProject on a new size x size bitmap of `format`, a grid background
  // copied from BackgroundCache. Nothing when the bitmap cannot be made.
  static std::optional<RenderedImage> drawCanvas(int size, RenderedImage::Format format,
                                                 const IconProject& project,
                                                 const DrawOptions& options);

  // The shared render-to-image path every client uses: draws the project into
  // a pixelSize x pixelSize bitmap, supersampling when needsSupersampling says
  // so. Nothing for a size of 0 or less.
  static std::optional<RenderedImage> renderImage(
      const IconProject& project, int pixelSize, const DrawOptions& options,
      RenderedImage::Format format = RenderedImage::Format::transparent);

  // Whether a render below 1024 px must be drawn larger and scaled down: a
  // drawn layer carries a shadow, inner shadow, glow, blur or glass, or the
  // drawn background is the technical matrix grid.
  static bool needsSupersampling(const IconProject& project, const DrawOptions& options);
  static bool layerNeedsSupersampling(const IconLayer& layer,
                                      const std::optional<LayerIDSet>& layerIDs,
                                      const IconProject& project);
  // The size a supersampled render of pixelSize is drawn at:
  // min(max(4 x P, 256), 1024) for 0 < P < 1024, else P itself.
  static int supersampledSize(int pixelSize);

  // The layer's own style preset, or else its group's; none when neither
  // names one the project has.
  static const LayerStylePreset* stylePreset(const IconLayer& layer, const IconProject& project);
  // The layer with that preset applied.
  static IconLayer applyingStylePreset(const IconLayer& layer, const IconProject& project);

  // ---- Layers ----

  // How far the layer's blur, outer shadow and glow reach beyond its frame,
  // in whole units.
  static double effectPadding(const IconLayer& layer);
  // The same reach before rounding: the largest of three blur radii, the
  // shadow's two radii plus its larger offset, and twice the glow radius.
  static double effectOutset(const IconLayer& layer);
  // The margin a preview of the layer needs on every side: its effects plus
  // a stroke's outer half or text overflowing its frame, in whole units, at
  // most one artboard side: from a frame on the artboard that reaches every
  // point the export draws, and a wider margin would leave the layer itself
  // too few of the preview's pixels to show.
  static double previewPadding(const IconLayer& layer);
  // How far a layer placed at `transform`, with `padding` units around its
  // turned frame (its previewPadding), reaches past each edge of the
  // artboard, in units; below zero where it stays inside. The top edge is
  // at y = 1024.
  struct EdgeReach {
    double left = 0, top = 0, right = 0, bottom = 0;
  };
  static EdgeReach reachPastArtboard(const LayerTransform& transform, double padding);

  // The layer's plain content (no opacity, blend mode or effects) as a
  // 1024 x 1024 image, one pixel per artboard unit: its alpha is the mask.
  // `ink` holds every pixel with any alpha, in artboard units (empty when
  // none has). The same at every render size, so kept in a shared cache.
  struct MaskImage {
    RenderedImage image;
    Rect ink;
  };
  static std::optional<MaskImage> maskImage(const IconLayer& layer);
  // Whether a pixel the layer draws (a styled layer, alone or through a
  // mask) can lie past the artboard's edges.
  static bool drawsPastArtboard(const IconLayer& layer, bool includeEffects);
  // The visible layer that masks `layer`, looked up among all of the
  // project's layers whatever a render admits; nothing when it has none.
  static const IconLayer* maskLayer(const IconProject& project, const IconLayer& layer);
  // Where that mask is in the project's layers.
  static std::optional<std::size_t> maskLayerIndex(const IconProject& project,
                                                   const IconLayer& layer);

  // What lies under a layer, for its glass: an image and the rectangle it
  // covers in artboard units.
  struct GlassBackdrop {
    RenderedImage image;
    Rect rect;
  };

  // Places the layer (centre, rotation clockwise on screen, size), and
  // composites its content as one group with its opacity and blend mode.
  // With effects, the group casts the outer shadow and holds the glow, the
  // content or its blur, the glass (over the backdrop, when given) and the
  // inner shadow.
  static void drawLayer(DrawingContext& context, const IconLayer& layer, bool includeEffects,
                        const GlassBackdrop* glassBackdrop = nullptr);
  // A layer as drawProject draws it (through its mask when it has one; not
  // when the mask layer is hidden, missing or cannot be drawn) in two
  // halves (LayerMask.cpp): what it draws, as one group ended on `context`, then
  // composited. The group depends on the layer and its mask alone, save for
  // glass, which reads its backdrop: it can be drawn on a context made from
  // the one it is composited on (DrawingContext(cr, model)), on another
  // thread.
  struct StepGroup {
    DrawingContext::Group group;
    std::optional<MaskImage> mask;  // the group goes through it
  };
  static StepGroup drawStepApart(DrawingContext& context, const IconProject& project,
                                 const IconLayer& layer, bool includeEffects,
                                 const GlassBackdrop* glassBackdrop);
  static void compositeStep(DrawingContext& context, const IconLayer& layer, bool includeEffects,
                            StepGroup step);
  // Of a step through a mask, what compositeStep puts on a transparent
  // target under the context's transform and clip
  // (DrawingContext::premaskedGroup); compositePremaskedStep then gives the
  // bytes compositeStep gives, under any further clip.
  static std::optional<DrawingContext::GroupPart> premaskedStep(const DrawingContext& context,
                                                                const IconLayer& layer,
                                                                const StepGroup& step);
  static void compositePremaskedStep(DrawingContext& context, const IconLayer& layer,
                                     const DrawingContext::GroupPart& premasked);

  // The layer's own content drawn into rect of the current user space, by
  // kind; no transform, opacity, blend mode or effect.
  static void drawLayerContent(DrawingContext& context, const IconLayer& layer, const Rect& rect);

  // ---- Layer effects ----

  // The rectangle the content covers when drawn into rect: a stroke's outer
  // half and text overflowing its frame included.
  static Rect contentBounds(const IconLayer& layer, const Rect& rect);

  // The layer's content blurred with sigma radius, to be drawn into bounds in
  // place of the content. Only `visible` (the part of the user space the
  // output shows) is covered, from the content that can reach it. No image
  // when no buffer could be made or nothing reaches the visible part.
  struct BlurredImage {
    std::optional<RenderedImage> image;
    Rect bounds;
  };
  static BlurredImage blurredLayerImage(const IconLayer& layer, const Rect& rect, double radius,
                                        const Rect& visible);

  // The context's device scale limited to 0.02...4: the pixel density of the
  // glass and inner-shadow buffers.
  static double effectScale(const DrawingContext& context);
  // Draws into a fresh transparent buffer of width x height units at `scale`
  // pixels per unit (the longer side at most 4096 pixels) and returns its
  // image. Nothing when the size is not positive or no buffer can be made.
  static std::optional<RenderedImage> offscreenContext(
      double width, double height, double scale, const std::function<void(DrawingContext&)>& draw);
  // The layer's silhouette without its stroke, opaque white, filling a
  // width x height buffer.
  static std::optional<RenderedImage> layerShapeImage(const IconLayer& layer, double width,
                                                      double height, double scale);
  // The inner edge of a shape image covering width x height units, as an
  // image of that rectangle widened by `margin` units on every side.
  struct InnerEdgeImage {
    RenderedImage image;
    double margin = 0;
  };
  static std::optional<InnerEdgeImage> innerEdgeImage(const RenderedImage& shape, double width,
                                                      double height, const InnerEdge& edge,
                                                      double scale);
  // Drawn inside the layer's group, over its pixels only (source-atop).
  static void drawInnerShadow(DrawingContext& context, const IconLayer& layer, const Rect& rect);
  // placement maps the layer's rect into the backdrop's artboard units.
  static void drawGlass(DrawingContext& context, const IconLayer& layer,
                        const GlassBackdrop* backdrop, const AffineTransform& placement,
                        const Rect& rect);

  // ---- Shapes ----

  // The outline of a shape layer drawn into rect.
  static Path shapePath(const IconLayer& layer, const Rect& rect);
  // A regular polygon inscribed in the circle of diameter min(width, height)
  // centred in rect; vertex 0 at startAngle (radians, y-up).
  static Path polygonPath(int sides, const Rect& rect, double startAngle);
  // A star with `points` outer points, inner radius 0.44 of the outer; the
  // first outer point straight below the centre.
  static Path starPath(int points, const Rect& rect);

  // ---- Fills and gradients ----

  // Paints the whole of rect with the gradient (linear, radial or freeform).
  // The caller clips to what may be painted.
  static void drawGradient(DrawingContext& context, const IconGradient& gradient, const Rect& rect);
  // Paints rect with the layer's fill: its gradient, its two-colour fill or
  // its solid colour. The caller clips to the layer's shape.
  static void drawLayerFill(DrawingContext& context, const IconLayer& layer, const Rect& rect);
  // Colours what is already drawn in the current transparency layer (text,
  // symbols, artwork) with the layer's fill, keeping its coverage: the fill is
  // drawn as one group and applied once with source-in.
  static void drawLayerFillOverCoverage(DrawingContext& context, const IconLayer& layer,
                                        const Rect& rect);

  // ---- Backgrounds ----

  // The project's background style into rect; opaque forces the solid and
  // gradient colours to alpha 1 (grid lines keep their alphas).
  static void drawBackground(DrawingContext& context, const IconProject& project, bool opaque,
                             const Rect& rect);
  static void drawBackgroundGradient(DrawingContext& context, const IconProject& project,
                                     bool opaque, const Rect& rect);

  // ---- Text ----

  static TextLayout layoutText(const std::string& text, const TextFont& font);
  // A text layer's laid-out width and glyph height; (0, 0) for other kinds.
  static Size textSize(const IconLayer& layer);

  // ---- Encoding ----

  // Non-interlaced PNG: colour type 2 (RGB) for opaque images, 6 (RGBA,
  // un-premultiplied) otherwise. Nothing when encoding fails.
  static std::optional<std::vector<std::uint8_t>> encodePNG(const RenderedImage& image);
  // The image centred on a transparent canvasWidth x canvasHeight canvas, as
  // RGBA: at x = (W - w) / 2 from the left and y = (H - h) / 2 from the
  // bottom, both truncated. The same bytes as encoding that canvas drawn,
  // without drawing it. Nothing when the image does not fit or encoding fails.
  static std::optional<std::vector<std::uint8_t>> encodePNG(const RenderedImage& image,
                                                            int canvasWidth, int canvasHeight);

 private:
  friend class RegionRedraw;

  // One per layer content kind (ShapeContent.cpp, TextContent.cpp); imported
  // artwork and symbols get theirs beside them.
  static void drawShapeContent(DrawingContext& context, const IconLayer& layer, const Rect& rect);
  static void drawTextContent(DrawingContext& context, const IconLayer& layer, const Rect& rect);
  static void drawArtworkContent(DrawingContext& context, const IconLayer& layer, const Rect& rect);
  static void drawSymbolContent(DrawingContext& context, const IconLayer& layer, const Rect& rect);
  // Draws coverage (artwork, a symbol) in a group and colours it with the
  // layer's gradient fill, or else its solid fill, keeping its alpha.
  static void drawColoredCoverage(DrawingContext& context, const IconLayer& layer, const Rect& rect,
                                  bool gradient, const std::function<void()>& drawCoverage);

  static DrawingContext::Group drawLayerApart(DrawingContext& context, const IconLayer& layer,
                                              bool includeEffects,
                                              const GlassBackdrop* glassBackdrop);
  static void compositeLayer(DrawingContext& context, const IconLayer& layer, bool includeEffects,
                             DrawingContext::Group group);
  // The layer's placement, opacity, blend mode, shadow and clip, in a saved
  // state the caller restores.
  static void placeLayer(DrawingContext& context, const IconLayer& layer, bool includeEffects);
  // What a drawing with options.redraw draws again: the region, with what
  // lies beneath put back there on the target, the groups of the glass
  // layers that reach into it but read only outside it, as kept (by layer),
  // and the latest drawing's pixels there (RegionRedraw).
  struct Redrawing {
    PixelRegion region;
    std::map<Uuid, StepGroup> keptGlass;
    PixelRegion::KeptPixels latest;
  };
  static Redrawing redrawing(DrawingContext& context, const IconProject& project,
                             const DrawOptions& options);
  // The target's pixels glass drawn next on `context` reads: its frame's
  // box and a pixel or so past it; nothing when it reads more (at another
  // scale than its own) or the target is not an image.
  static std::optional<PixelRegion::Box> glassReadBox(DrawingContext& context,
                                                      const IconLayer& layer,
                                                      bool includeEffects);
  // Whether glass placed on `context` resamples the backdrop at its own
  // scale; an effect buffer drawn smaller than the layer filters wider.
  static bool glassAtOwnScale(const DrawingContext& context, const IconLayer& layer);
  // The target's pixels a layer drawn next on `context` may change.
  static std::optional<PixelRegion::Box> stepReach(DrawingContext& context,
                                                   const IconLayer& layer, bool includeEffects);
  // A glass layer's step as options.keptGlass keeps it, else drawn.
  static StepGroup keptGlassStep(DrawingContext& context, const IconProject& project,
                                 const IconLayer& layer, const DrawOptions& options,
                                 const GlassBackdrop& backdrop);
  // The pixels a glass layer drawn next on `context` reads (glassReadBox)
  // with their hash, which key its kept group; nothing when it reads more.
  static std::optional<DrawingContext::TargetArea> glassBackdropArea(DrawingContext& context,
                                                                     const IconLayer& layer,
                                                                     bool includeEffects);
  // Everything the layer can draw into rect: its content bounds, the reach
  // of its effects when drawn, and room for stroke joins and glyph overhangs.
  static Rect drawnBounds(const IconLayer& layer, const Rect& rect, bool includeEffects);
  // The outer shadow of a layer in the context's device pixels.
  static DrawingContext::Shadow outerShadow(const IconLayer& layer, const DrawingContext& context);
  // Inside the layer's group: glow, content or its blur, glass, inner
  // shadow (LayerEffects.cpp).
  static void drawEffects(DrawingContext& context, const IconLayer& layer, const Rect& rect,
                          const GlassBackdrop* glassBackdrop, const AffineTransform& placement);
  // An inner edge of the layer's shape drawn over the layer's pixels.
  static void drawInnerEdge(DrawingContext& context, const RenderedImage& shape, const Rect& rect,
                            const InnerEdge& edge, double scale);
  // innerEdgeImage made afresh, which it keeps in EffectImageCaches.
  static std::optional<InnerEdgeImage> madeInnerEdgeImage(const RenderedImage& shape, double width,
                                                          double height, const InnerEdge& edge,
                                                          double scale);
};

}  // namespace pictova
