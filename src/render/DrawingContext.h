#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "model/ModelEnums.h"
#include "model/RGBAColor.h"
#include "render/AffineTransform.h"
#include "render/ClipStep.h"
#include "render/Paint.h"
#include "render/Path.h"
#include "render/PixelHash.h"
#include "render/PixelRegion.h"
#include "render/Rect.h"

namespace pictova {

class PooledGroup;
class RenderedImage;

// The one place where drawing meets Cairo. It keeps the y-up user space
// (origin bottom-left), the current alpha and compositing mode, and maps
// transparency layers to groups with pooled pixels (PooledGroup), each
// drawn on a context of its own: it keeps the steps that made the current
// clip, to set the clip again there. Every fill is "clip to the outline,
// then paint", so unbounded Cairo operators (IN, DEST_IN) stay bounded to
// what is drawn, as the drawing steps expect.
//
// Does not own the cairo_t. Not thread-safe; one per render.
class DrawingContext {
 public:
  enum class Compositing {
    normal,
    multiply,
    screen,
    overlay,
    softLight,
    sourceIn,
    sourceAtop,
    destinationIn,
    destinationOut,
  };

  // Maps the user space (0, 0)...(units.width, units.height), y up, onto the
  // pixel area (0, 0)...(pixels.width, pixels.height) of cr's target.
  DrawingContext(cairo_t* cr, Size pixels, Size units);
  // The artboard of a square render: 1024 units onto pixelSize pixels.
  static constexpr double artboardUnits = 1024;
  DrawingContext(cairo_t* cr, int pixelSize);
  // The artboard of a square render of artboardPixels, its top-left corner at
  // the pixel (left, top) of cr's larger target: a render that also shows
  // what lies past the artboard's edges. Inside the artboard it draws what
  // the square render draws.
  DrawingContext(cairo_t* cr, int artboardPixels, int left, int top);
  // A context on cr, whose target has the size, device offset and scale of
  // model's, with the transform, clip and state model has now (model begun
  // no group): a group begun on it has the extents, transform and clip it
  // would have on model, so it can be drawn here, on another thread, and
  // composited on model.
  DrawingContext(cairo_t* cr, const DrawingContext& model);

  // A shadow in device pixels with y up, as the layer effects state them:
  // an offset of (0, -10) falls 10 pixels down the bitmap. The blur spreads
  // like a Gaussian of sigma blur / 2 (GaussianBlur::shadowSigmaPerBlur).
  struct Shadow {
    Point offset;
    double blur = 0;
    RGBAColor color;

    bool operator==(const Shadow&) const = default;
  };

  // A transparency layer's group, ended (its shadow cast beneath it) but
  // not composited yet.
  class Group {
   public:
    explicit Group(cairo_pattern_t* pattern) : pattern_(pattern) {}
    ~Group();
    // Copies share the pattern: compositing leaves it as it is, so a group
    // kept on one thread can be composited again there.
    Group(const Group& other);
    Group& operator=(const Group& other);
    Group(Group&& other) noexcept : pattern_(std::exchange(other.pattern_, nullptr)) {}
    Group& operator=(Group&& other) noexcept;
    cairo_pattern_t* pattern() const { return pattern_; }
    // The bytes of its pixels.
    std::size_t byteCount() const;

   private:
    cairo_pattern_t* pattern_;
  };

  ~DrawingContext();
  DrawingContext(const DrawingContext&) = delete;
  DrawingContext& operator=(const DrawingContext&) = delete;

  // The target's pixels that the current clip lets through, widened by
  // `margin` pixels on every side and cut to the target. Nothing when the
  // target is not an image.
  std::optional<PixelRegion::Box> targetBoxUnderClip(int margin) const;
  // The target's pixels compositeMaskedGroup composites a group within, as
  // targetBoxUnderClip gives them; nothing when the ink is empty.
  std::optional<PixelRegion::Box> maskedCompositeBox(const RenderedImage& mask,
                                                     const Rect& maskRect, const Rect& ink);
  // The target's width in pixels; 0 when it is not an image.
  int targetWidth() const;
  // The target's pixels in a box, with their hash: what a drawing that
  // reads the target there (glass) reads. Nothing when the target is not an
  // image.
  struct TargetArea {
    int x = 0, y = 0, width = 0, height = 0;
    PixelHash pixels;
    bool operator==(const TargetArea&) const = default;
  };
  std::optional<TargetArea> targetArea(const PixelRegion::Box& box) const;

  // The image size, device offset and scale of the target, as a new image
  // surface whose pixels are never touched (they cost no memory until
  // written): the target of a context made from this one. Null when the
  // target is not an image or a group is open.
  cairo_surface_t* createStandInTarget() const;

  // Graphics state: transform, clip, alpha, compositing and shadow.
  void save();
  void restore();

  void translate(double dx, double dy);
  // Counter-clockwise by `radians` in the y-up space (clockwise on screen for negative).
  void rotate(double radians);
  void scale(double sx, double sy);
  // Applies t to user coordinates before the current transform; a map that
  // collapses the plane is ignored (Cairo cannot draw through it).
  void concat(const AffineTransform& t);
  // The current transform, from user space to the target's device space.
  cairo_matrix_t transform() const;
  // Device pixels per user unit of the current transform: sqrt|det|, 1 when
  // degenerate.
  double deviceScale() const;
  // The user-space box around everything the current clip lets through.
  Rect visibleBounds() const;

  void setAlpha(double alpha);
  double alpha() const { return state_.alpha; }
  void setCompositing(Compositing mode);
  void setBlendMode(LayerBlendMode mode);
  // The shadow a transparency layer casts when it ends, beneath itself and
  // composited with it. Other drawing casts none.
  void setShadow(const Shadow& shadow);
  void clearShadow();

  // Everything drawn until the matching end forms one group, composited at
  // the end with the alpha, compositing mode and shadow current at the
  // begin. Inside, alpha is 1, compositing normal and there is no shadow.
  void beginTransparencyLayer();
  void endTransparencyLayer();
  // endTransparencyLayer in two halves: the group ended, with the shadow
  // current at its begin cast beneath it, then composited with the alpha
  // and compositing current at the composite (those of its begin when
  // nothing changed them), on this context or on the one it was made from.
  Group endTransparencyLayerApart();
  void compositeTransparencyLayer(Group group);

  void clip(const Path& path);
  void clipToRect(const Rect& rect);
  // Clips to the whole-pixel box around rect (in user space): nothing inside
  // it is softened, and a transparency layer begun afterwards is no larger.
  void clipToDeviceBox(const Rect& rect);
  // Clips to the target's pixels in `region`: a composite under it changes
  // only those, each by the arithmetic of a composite without it, since
  // every pixel is blended on its own. Not for drawing that begins groups,
  // which would be no larger than the region.
  void clipToRegion(const PixelRegion& region);
  // Puts `image`'s pixels on the target's, pixel for pixel from its
  // top-left corner, under the current clip.
  void copyOntoTarget(const RenderedImage& image);
  // Runs `draw`, drawing at the top level on an image target, so that it
  // changes only the target's pixels in `region`: the pixels `reach` holds
  // outside it (all that `draw` may change there) are put back afterwards.
  // For drawing whose pixels depend on how much of it is drawn.
  void changingOnly(const PixelRegion& region, const PixelRegion::Box& reach,
                    const std::function<void()>& draw);
  // The target's pixels in `region`, kept to be put back (on an image
  // target; nothing kept on another).
  PixelRegion::KeptPixels keepTargetPixels(const PixelRegion& region) const;
  void putBackOnTarget(const PixelRegion::KeptPixels& kept, const PixelRegion& part);
  // Whether every clip set through this context is a set of whole pixels:
  // then a composite changes each pixel it reaches in full, none by a share.
  bool clipIsWholePixels() const;
  // Where a group, composited where it was drawn, holds anything and where
  // it is opaque (nothing beneath shows through a normal composite at alpha
  // 1), in whole tiles of the target's pixels (PixelRegion::tileFor) cut to
  // the group's box.
  // Nothing on a target that is not an image. Safe on any thread while
  // nothing draws in the group.
  struct GroupInk {
    PixelRegion any;
    PixelRegion opaque;
  };
  GroupInk inkOf(const Group& group) const;
  // A group's pixels in a box of the target's, kept apart from the group:
  // composited where they were taken, they change the target's pixels there
  // as the whole group would.
  struct GroupPart {
    PixelRegion::Box box;
    RenderedImage pixels;
  };
  // The group's pixels in `boxes` (target pixels within the group's box).
  std::vector<GroupPart> partsOf(const Group& group,
                                 const std::vector<PixelRegion::Box>& boxes) const;
  // Composites parts as compositeTransparencyLayer composites the group they
  // were taken from, with the current alpha and compositing, under the
  // current clip: only where the clip lies within them.
  void compositeParts(const std::vector<GroupPart>& parts);

  void fill(const Path& path, const Paint& paint);
  void fillRect(const Rect& rect, const Paint& paint);
  // Fills rect with `color` fading out from `center` to nothing at `radius`
  // around it: the same pixels as fillRect with Paint::radialGradient(center,
  // 0, radius, {{0, color}, {1, color at alpha 0}}, pad), to the byte, but
  // without a square root per pixel when rect is the whole bitmap
  // (ConcentricFade.cpp).
  void fillRectWithCentralFade(const Rect& rect, Point center, double radius,
                               const RGBAColor& color);
  // Fills rect with a gradient from `start` at `from` to `end` at `to`: the
  // same pixels as fillRect with Paint::linearGradient(from, to, {{0, start},
  // {1, end}}, pad), to the byte, but from a table of colours when rect is
  // the whole bitmap (TwoStopLinearGradient.cpp).
  void fillRectWithTwoStopGradient(const Rect& rect, Point from, Point to, const RGBAColor& start,
                                   const RGBAColor& end);
  // Paints the whole current clip.
  void paint(const Paint& paint);
  // Strokes centred on the outline; default joins and caps.
  void stroke(const Path& path, const RGBAColor& color, double lineWidth);
  // Fills the glyph outlines of one laid-out line whose baseline starts at
  // `origin`, drawn `scale` times larger. Glyphs are designed y-down; they
  // are un-flipped here.
  void fillTextLine(PangoLayoutLine* line, Point origin, const Paint& paint, double scale = 1);
  // Content that thinks in y-down units (bitmaps, SVG, PDF) drawn into rect:
  // `draw` gets a cairo_t whose user space is (0, 0, rect.width,
  // rect.height), y down. The result is composited, clipped to rect, with the
  // current alpha and compositing.
  void drawUnflipped(const Rect& rect, const std::function<void(cairo_t*)>& draw);
  // The whole image stretched over rect (its top row at rect's top edge),
  // filtered smoothly, with the current alpha and compositing, bounded by
  // rect. Nothing for an empty rect.
  void drawImage(const RenderedImage& image, const Rect& rect);
  // The target bitmap itself, the whole of it (the artboard's square of a
  // render reaching past it), not a copy: it shows what is drawn on the
  // target afterwards, so it is only read while drawing inside a
  // transparency layer begun after this call, which leaves the target as it
  // is. Nothing when the target is not an image.
  std::optional<RenderedImage> targetImage() const;

  // A layer clipped to a mask: everything drawn until the matching end forms
  // one group, composited at the end through the alpha of `mask` laid over
  // maskRect, with `mode` (the layer's blend mode, applied outside the mask).
  // `ink` (in user space) holds every mask pixel with any alpha.
  void beginMaskedGroup();
  void endMaskedGroup(const RenderedImage& mask, const Rect& maskRect, const Rect& ink,
                      LayerBlendMode mode);
  // endMaskedGroup in two halves, as endTransparencyLayerApart.
  Group endMaskedGroupApart();
  void compositeMaskedGroup(Group group, const RenderedImage& mask, const Rect& maskRect,
                            const Rect& ink, LayerBlendMode mode);
  // What compositeMaskedGroup with the same mask puts under the current
  // transform and clip on a transparent target: the group's pixels (at the
  // current alpha) times the mask's, sampled as that composite samples them.
  // compositePremasked with `mode` gives that composite's bytes under any
  // further clip, where the composite itself, cut down, would sample its
  // mask elsewhere (it fixes its sampling grid at the middle of what it
  // composites); and without sampling the mask again. A masked layer's group
  // is as large as the canvas however small its mask: this holds only what
  // the mask shows. Nothing when the mask shows nothing, when it cannot be
  // made here (a group begun, a target that is not an image), or for soft
  // light: Pixman blends that with the group times the mask in floating
  // point, where premasked pixels are rounded to bytes first and a few come
  // out a level apart.
  std::optional<GroupPart> premaskedGroup(const Group& group, const RenderedImage& mask,
                                          const Rect& maskRect, const Rect& ink,
                                          LayerBlendMode mode) const;
  // Composites what premaskedGroup gave with `mode`, the blend mode the
  // masked composite had, under the current clip.
  void compositePremasked(const GroupPart& premasked, LayerBlendMode mode);

 private:
  // The user-space rectangle to whose device box compositeMaskedGroup clips.
  Rect maskedCompositeRect(const RenderedImage& mask, const Rect& maskRect, const Rect& ink) const;

  struct State {
    double alpha = 1;
    Compositing compositing = Compositing::normal;
    std::optional<Shadow> shadow;
  };

  void appendPath(const Path& path);
  // Clips to the shape and keeps the step for the groups begun inside.
  void addClip(ClipStep step);
  // Begins a group on its own context, which then takes the drawing.
  void pushGroup();
  // Ends the innermost group: drawing goes back to its parent, and the group
  // is returned as a source for it (the caller owns the pattern).
  cairo_pattern_t* popGroup();
  // Ends the innermost transparency layer or masked group: its group, the
  // state of its begin current again.
  Group endLayerGroup();
  // Puts the shadow of a popped group beneath its content (ShadowCasting.cpp).
  static void castShadow(cairo_pattern_t* group, const Shadow& shadow);
  // The central fade drawn from precomputed bands (ConcentricFade.cpp); false,
  // drawing nothing, unless the target is an image that rect covers exactly
  // under a plain scale, with no clip inside the image's edges, and Cairo and
  // pixman are the versions whose arithmetic it repeats.
  static bool paintConcentricFade(cairo_t* cr, const Rect& rect, Point center, double radius,
                                  const RGBAColor& color);
  // The two-stop gradient drawn from a table of colours
  // (TwoStopLinearGradient.cpp); false, drawing nothing, for the placements
  // paintConcentricFade leaves to Cairo and for gradients Cairo draws as a
  // solid colour or not at all.
  static bool paintTwoStopLinearGradient(cairo_t* cr, const Rect& rect, Point from, Point to,
                                         const RGBAColor& start, const RGBAColor& end);
  void applyCompositing();
  void paintClippedToCurrentPath(const Paint& paint);

  // Where a render reaching past the artboard has it, in target pixels.
  struct ArtboardSquare {
    int left, top, side;
  };

  cairo_t* const root_;  // the target's context
  std::optional<ArtboardSquare> artboard_;
  cairo_t* cr_;  // the innermost group's, or the root
  State state_;
  std::vector<State> savedStates_;
  std::vector<State> layerStates_;
  std::vector<ClipStep> clips_;          // that made the current clip
  std::vector<std::size_t> savedClips_;  // how many there were at each save
  std::vector<std::unique_ptr<PooledGroup>> groups_;
  std::vector<std::size_t> groupClips_;  // how many there were at each group's begin
};

}  // namespace pictova
