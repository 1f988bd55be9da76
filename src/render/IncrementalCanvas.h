#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/IconProject.h"
#include "render/IconRenderer.h"
#include "render/LayerInks.h"
#include "render/PixelRegion.h"
#include "render/RenderedImage.h"

namespace pictova {

// One canvas drawn again and again as IconRenderer::drawProject draws it,
// keeping across drawings a picture of what lies beneath the first layer the
// latest drawing changed: an edit of one layer redraws only it and the ones
// above. Layers are drawn one after another onto one canvas (the background
// first), so starting from the picture of those below gives the same bytes
// as a drawing from scratch. The layers and the draw options are compared
// here; what else decides the pixels (the canvas's size, the project's
// background, style presets and groups) the owner compares: when any of
// that changed, the drawing starts from scratch. Not for two threads at once.
//
// The pictures just above the changed layer and of the whole drawing are
// kept too. When the next drawing changes that layer alone again, it is
// drawn over the picture beneath it, and the layers above it are drawn
// again only where that changed the canvas, over the latest drawing: where
// an edit moves the edge of a large layer, only the layers that reach the
// edge are drawn. Each pixel of a layer is composited on its own, so the
// bytes are still those of a drawing from scratch.
//
// On the way up to the first changed layer, pictures are kept at each
// quarter of the layers too, so that the first edit of another layer starts
// from the nearest one beneath it rather than from the bottom; at most
// keptPictures pictures are kept, those used longest ago giving way. That
// first edit draws the layers from there up to it, the layer as it was over
// them (the picture above it as the latest drawing had it), and then goes
// on as the next edit does.
//
// While edits change that one layer alone, the pictures of the drawings
// before the latest are kept too, a few: a value typed key by key passes
// through its prefixes (497 through 4 and 49), which move the layer far off,
// and the value typed last lies near one drawn before them. An edit is drawn
// over whichever drawing differs from it least beneath the layers above.
class IncrementalCanvas {
 public:
  static constexpr std::size_t keptPictures = 6;
  static constexpr std::size_t keptEarlierDrawings = 2;

  // How the owner draws part of the project, with `options` admitting only
  // some layers, the background only with the first and the silhouette only
  // with the last.
  struct Painter {
    // On a new canvas.
    std::function<std::optional<RenderedImage>(const IconRenderer::DrawOptions&)> fresh;
    // Over `cr`'s target, which holds the picture of everything beneath,
    // or with options.redraw the latest drawing.
    std::function<void(cairo_t*, const IconRenderer::DrawOptions&)> over;
    // As `over`, but the project of the latest drawing: a changed layer as
    // it was. Without it, the first edit of a layer draws every layer above
    // it again.
    std::function<void(cairo_t*, const IconRenderer::DrawOptions&)> overLatest;
    // The bytes of the canvas drawn on: the layers' pixels kept for the
    // next edits are a dozen canvases' worth.
    std::size_t canvasBytes = 0;
  };

  // `project` as drawProject draws it with `options`. `sameSetting`: whether
  // all that decides the pixels beside the layers and `options` is as in the
  // latest drawing. `editing`: a layer the next drawing most likely changes
  // (the one selected), whose pictures beneath and above are then kept from
  // this drawing on, so that even its first edit draws only it and, where it
  // changed the canvas, the layers above (what those hold around it is
  // learnt once for each selection of it).
  // Once `cancellation` is cancelled, a drawing stops between layers and
  // returns nothing: one in full keeps the pictures it made, for the next to
  // go on from (stoppedPartWay), and one above an edited layer leaves the
  // latest drawing's pictures as they were, so that the owner's latest
  // project (overLatest) stays the one drawn before. What is drawn only to
  // be kept for that first edit stops too.
  std::optional<RenderedImage> draw(const IconProject& project,
                                    const IconRenderer::DrawOptions& options, bool sameSetting,
                                    const Painter& painter,
                                    const std::optional<Uuid>& editing = std::nullopt,
                                    const CancellationToken* cancellation = nullptr);

  // Each kept picture replaced by `replaced` of it: for an owner whose
  // canvas grew around what it drew, the pictures placed on the larger
  // canvas are those a drawing there would keep, as long as nothing of the
  // latest drawing's layers lay past the smaller one (the owner sees to
  // that). False, with nothing kept, when one cannot be made.
  bool replacePictures(
      const std::function<std::optional<RenderedImage>(const RenderedImage&)>& replaced);

  // Whether the latest drawing stopped part way and kept pictures of its
  // own project's layers, which the next drawing goes on from.
  bool stoppedPartWay() const { return stoppedUnchanged_.has_value(); }

  // The bytes of the layers' pixels kept for the next edit; for tests.
  std::size_t keptPixelBytes() const { return inks_.partBytes() + inks_.groupBytes(); }

 private:
  // What decides the pixels of one drawn layer, beside the project's style
  // presets and groups: the layer and the mask it is drawn through.
  // The project's layers are held rather than copied: a step is told from
  // another by their values.
  struct Step {
    std::shared_ptr<const IconLayer> layer;
    std::shared_ptr<const IconLayer> mask;  // null without one
    bool operator==(const Step& other) const {
      return sameValue(layer, other.layer) && sameValue(mask, other.mask);
    }
  };
  // The layers drawProject draws with `layerIDs`, in its order.
  static std::vector<Step> stepsOf(const IconProject& project,
                                   const std::optional<IconRenderer::LayerIDSet>& layerIDs);
  // How many leading steps `next` draws as the latest drawing did.
  std::size_t unchangedSteps(const IconRenderer::DrawOptions& options,
                             const std::vector<Step>& next) const;
  // Where a drawing of `count` steps from the picture of the first `start`,
  // of which the first `unchanged` are as last drawn, keeps pictures.
  static std::vector<std::size_t> cuts(std::size_t start, std::size_t unchanged,
                                       std::size_t count);
  // Drops the pictures used longest ago beyond keptPictures, never the ones
  // beneath and above step `unchanged` nor the whole drawing of `count`.
  void trimPictures(std::size_t unchanged, std::size_t count);
  void forget();
  // The kept pixels' budget for a drawing with `painter`.
  void beginDrawing(const Painter& painter);
  // The options that draw steps [first, end) of `steps`.
  static IconRenderer::DrawOptions stepsFrom(const IconRenderer::DrawOptions& options,
                                             const std::vector<Step>& steps, std::size_t first,
                                             std::size_t end);
  // Steps [first, end) of `steps` drawn over `below`, the picture of those
  // beneath; on a new canvas from the first step. What their groups hold is
  // kept (inks_) for the redraws that follow.
  std::optional<RenderedImage> drawnFrom(const std::optional<RenderedImage>& below,
                                         std::size_t first, std::size_t end,
                                         const IconRenderer::DrawOptions& options,
                                         const std::vector<Step>& steps, const Painter& painter);
  // The pictures beneath and above step `changed` as the latest drawing
  // drew it, when not kept: drawn from the nearest picture beneath, and the
  // step as it was over that. False when they cannot be made.
  bool keepPicturesAround(std::size_t changed, const IconRenderer::DrawOptions& options,
                          const std::vector<Step>& next, const Painter& painter);
  // The layers above step `changed` drawn again where it draws, as an edit
  // of it draws them: what they hold there and their pixels around it are
  // then kept (inks_), so that even the first edit of the step draws few of
  // their groups. Stopped, between layers, once `cancellation` is cancelled.
  void learnAbove(std::size_t changed, const IconRenderer::DrawOptions& options,
                  const std::vector<Step>& next, const Painter& painter,
                  const CancellationToken* cancellation);
  // The steps above `changed` drawn again over `latest`, a drawing of them
  // as they are now, in `region`, where `beneath`, the picture of the steps
  // below them now, differs from the one beneath them in `latest`; for an
  // edit (`edit`), or ahead of one.
  std::optional<RenderedImage> drawnAboveWhereChanged(std::size_t changed, PixelRegion region,
                                                      const RenderedImage& beneath,
                                                      const RenderedImage& latest,
                                                      const IconRenderer::DrawOptions& options,
                                                      const std::vector<Step>& next,
                                                      const Painter& painter, bool edit);
  // The drawing when step `changed` alone differs from the latest drawing:
  // the step drawn over the kept picture beneath it, compared with the one
  // kept above it, and the steps above drawn again where they differ, over
  // the latest drawing. Nothing when a picture is missing or the drawing
  // was cancelled; the pictures are then left as they were.
  std::optional<RenderedImage> redrawnAboveChange(std::size_t changed,
                                                  const IconRenderer::DrawOptions& options,
                                                  const std::vector<Step>& next,
                                                  const Painter& painter);

  // The picture of the first `steps` steps, with all that comes before them.
  struct Picture {
    std::size_t steps = 0;
    RenderedImage image;
    std::uint64_t lastUse = 0;
  };
  Picture* picture(std::size_t steps);
  // After a drawing in full of `next` stopped by its cancellation, with the
  // pictures `made` up to its first `drawn` steps, of which the first
  // `unchanged` were as the drawing before drew them: those pictures are
  // kept, and the next drawing goes on from them.
  void keepStopped(std::size_t drawn, std::size_t unchanged, std::vector<Picture> made,
                   const std::vector<Step>& next, const IconRenderer::DrawOptions& options);

  IconRenderer::DrawOptions lastOptions_;
  std::vector<Step> last_;
  std::vector<Picture> pictures_;  // by increasing steps
  std::uint64_t uses_ = 0;
  // What the groups of the layers hold, learnt as they are drawn, and the
  // pixels of those drawn again above an edit.
  LayerInks inks_;
  // The layer whose first edit they were last learnt for (learnAbove), while
  // nothing was drawn since.
  std::optional<Uuid> learntAbove_;
  // A drawing before the latest, which differed from it in step
  // `earlierStep_` alone: its value of the step, and its pictures above the
  // step and of every step. Newest first; kept while every drawing since
  // redrew that step alone.
  struct Earlier {
    Step step;
    RenderedImage above, whole;
  };
  std::vector<Earlier> earlier_;
  std::size_t earlierStep_ = 0;
  // After a drawing stopped by its cancellation (keepStopped), how many of
  // its steps were as the drawing before it drew them.
  std::optional<std::size_t> stoppedUnchanged_;
};

}  // namespace pictova
