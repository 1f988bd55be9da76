#include "render/IncrementalLayersImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <memory>

#include "render/AvailableCores.h"
#include "render/DrawingContext.h"
#include "render/IconRenderer.h"
#include "render/LayerGroupThreads.h"
#include "render/PixelBufferPool.h"

namespace pictova {

namespace {

IconRenderer::DrawOptions layersOnly() {
  IconRenderer::DrawOptions options;
  options.drawBackground = false;
  // The canvas waits on this drawing: every core draws layer groups.
  options.aheadThreads = availableCores() - 1;
  return options;
}

// `image`'s pixels, copied onto the target of `cr` with its top-left corner at (x, y).
void copyOnto(cairo_t* cr, const RenderedImage& image, int x = 0, int y = 0) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, image.surface(), x, y);
  cairo_rectangle(cr, x, y, image.width(), image.height());
  cairo_fill(cr);
  cairo_restore(cr);
}

// `image`'s pixels on a new transparent canvas of width x height, with its
// top-left corner at (x, y): cut down, or placed on a larger canvas.
std::optional<RenderedImage> placed(const RenderedImage& image, int width, int height, int x = 0,
                                    int y = 0) {
  return RenderedImage::draw(width, height, RenderedImage::Format::transparent,
                             [&](cairo_t* cr) { copyOnto(cr, image, x, y); });
}

// The layers `options` admits that can draw past the artboard, as options:
// the others leave the margins as they are. Nothing when one of those shows
// glass, which reads what lies beneath it inside the artboard too: then all
// of them are drawn for the margins.
std::optional<IconRenderer::DrawOptions> reachingPast(const IconProject& project,
                                                      const IconRenderer::DrawOptions& options) {
  IconRenderer::DrawOptions past = options;
  past.layerIDs.emplace();
  const SharedList<IconLayer> drawn = IconRenderer::drawnLayers(project, options.layerIDs);
  for (const IconLayer& layer : drawn) {
    if (!IconRenderer::drawsPastArtboard(layer, options.includeEffects)) continue;
    if (options.includeEffects && layer.glassEnabled.value_or(false)) return std::nullopt;
    past.layerIDs->insert(layer.id);
  }
  return past;
}

// The pixels of `from` past the artboard's square copied onto `to`, a
// surface of its size and format, and the square's left transparent: `from`
// may be drawn on inside the square meanwhile.
void copyAroundSquare(const RenderedImage& from, cairo_surface_t* to, PixelMargins margins,
                      int renderSize) {
  cairo_surface_flush(to);
  std::uint8_t* rows = cairo_image_surface_get_data(to);
  const std::size_t toStride = std::size_t(cairo_image_surface_get_stride(to));
  const std::size_t width = std::size_t(from.width()) * 4;
  const std::size_t left = std::size_t(margins.left) * 4, square = std::size_t(renderSize) * 4;
  for (int y = 0; y < from.height(); ++y) {
    const std::uint8_t* source = from.data() + std::size_t(y) * std::size_t(from.stride());
    std::uint8_t* row = rows + std::size_t(y) * toStride;
    if (y < margins.top || y >= margins.top + renderSize) {
      std::memcpy(row, source, width);
      continue;
    }
    std::memcpy(row, source, left);
    std::memset(row + left, 0, square);
    std::memcpy(row + left + square, source + left + square, width - left - square);
  }
  cairo_surface_mark_dirty(to);
}

// Draws `past` onto a copy of the target of `cr` on the thread beside this
// one while `drawArtboard` draws on the target here, then puts the copy's
// pixels past the artboard's square in place of the target's: the bytes of
// the one drawn after the other, since past the square only `past` shows
// and inside it only `drawArtboard`. Nothing of what `past` draws may be
// shared with `drawArtboard` (kept glass groups, a redraw's inks).
void drawBeside(cairo_t* cr, const DrawingContext& context, const IconProject& project,
                const IconRenderer::DrawOptions& past, PixelMargins margins, int renderSize,
                const std::function<void()>& drawArtboard) {
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  const RenderedImage before = RenderedImage::sharing(target);
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> copy(
      PixelBufferPool::createSurface(cairo_image_surface_get_format(target), before.width(),
                                     before.height(), PixelBufferPool::Contents::undefined),
      cairo_surface_destroy);
  if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) return;
  cairo_t* pastCr = cairo_create(copy.get());
  // Made here, while `context` is not drawn on.
  DrawingContext pastContext(pastCr, context);
  std::packaged_task<void()> drawPast([&] {
    copyAroundSquare(before, copy.get(), margins, renderSize);
    IconRenderer::drawProject(pastContext, project, past);
    cairo_surface_flush(copy.get());
  });
  auto pastDrawn = drawPast.get_future();
  LayerGroupThreads::beside().run([&drawPast] { drawPast(); });
  // The thread beside draws on this stack: it is waited for whatever happens.
  std::exception_ptr failure;
  try {
    drawArtboard();
  } catch (...) {
    failure = std::current_exception();
  }
  pastDrawn.wait();
  cairo_destroy(pastCr);
  if (failure) std::rethrow_exception(failure);
  pastDrawn.get();
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 0, 0, before.width(), before.height());
  cairo_rectangle(cr, margins.left, margins.top, renderSize, renderSize);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, copy.get(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Draws what `options` admits onto the target of `cr` with `margins` (in
// drawn pixels) around the artboard. What lies around it is drawn as a
// whole, so that a glow or shadow crosses the edge without a seam; the
// artboard's pixels are drawn under a clip to its square, which cuts every
// group at its edges as a drawing without margins does, so that they are
// the same. Only the layers that reach past the artboard are drawn for the
// margins, and when only part of the drawing is drawn again
// (options.redraw), only where that part lies past the artboard. The two
// are drawn at once, on two threads, unless they would share what the
// drawing keeps; else the margins first, then the artboard's pixels put
// back as they were and drawn again.
void drawProject(cairo_t* cr, DrawingContext& context, const IconProject& project,
                 const IconRenderer::DrawOptions& options, PixelMargins margins, int renderSize) {
  if (margins.isZero()) return IconRenderer::drawProject(context, project, options);
  IconRenderer::DrawOptions past = options;
  std::optional<IconRenderer::Redraw> pastRedraw;
  const auto reaching = reachingPast(project, options);
  if (reaching) {
    past = *reaching;
    if (options.redraw) {
      pastRedraw = IconRenderer::Redraw{
          options.redraw->changed.without({margins.left, margins.top, renderSize, renderSize}),
          options.redraw->beneath, options.redraw->inks, options.redraw->keptMadeAhead};
      past.redraw = &*pastRedraw;
    }
  }
  // Drawn beside the artboard, perhaps at once: the inks kept are the
  // artboard's alone.
  past.keptInks = nullptr;
  const double side = DrawingContext::artboardUnits;
  auto drawArtboard = [&] {
    context.save();
    context.clipToDeviceBox({0, 0, side, side});
    IconRenderer::drawProject(context, project, options);
    context.restore();
  };
  // Drawn again in part, the margins show what changed beneath there even
  // where no layer above reaches.
  const bool drawsMargins = past.redraw ? !past.redraw->changed.isEmpty()
                                        : !past.layerIDs || !past.layerIDs->empty();
  if (!drawsMargins) return drawArtboard();
  // With glass reaching past, every layer is drawn for the margins, with the
  // glass groups the artboard keeps; a redraw's inks are the artboard's too.
  if (reaching && !options.redraw && LayerGroupThreads::beside().count() > 0)
    return drawBeside(cr, context, project, past, margins, renderSize, drawArtboard);
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  const auto artboard =
      placed(RenderedImage::sharing(target), renderSize, renderSize, -margins.left, -margins.top);
  IconRenderer::drawProject(context, project, past);
  if (!artboard) return;
  copyOnto(cr, *artboard, margins.left, margins.top);
  drawArtboard();
}

// The supersampled drawing's margins: at least `margins` once scaled down.
PixelMargins drawnMargins(PixelMargins margins, int pixelSize, int renderSize) {
  auto drawn = [&](int pixels) {
    return int((std::int64_t(pixels) * renderSize + pixelSize - 1) / pixelSize);
  };
  return {drawn(margins.left), drawn(margins.top), drawn(margins.right), drawn(margins.bottom)};
}

PixelMargins steppedUp(PixelMargins margins) {
  constexpr int step = 64;
  auto up = [](int pixels) { return (pixels + step - 1) / step * step; };
  return {up(margins.left), up(margins.top), up(margins.right), up(margins.bottom)};
}

// Whether every layer `project` draws, with its effects, lies at least two
// pixels inside a drawing of renderSize with `drawn` margins: then that
// drawing holds all of them, and one on a larger canvas only adds
// transparent pixels around it. Measured as the canvas measures the margins
// it asks for.
bool holdsEveryLayer(const IconProject& project, int renderSize, PixelMargins drawn) {
  auto room = [&](int pixels) { return (pixels - 2) * DrawingContext::artboardUnits / renderSize; };
  for (const IconLayer& layer : IconRenderer::drawnLayers(project, std::nullopt)) {
    const auto reach =
        IconRenderer::reachPastArtboard(layer.transform, IconRenderer::previewPadding(layer));
    // A comparison with NaN fails.
    if (!(reach.left <= room(drawn.left) && reach.top <= room(drawn.top) &&
          reach.right <= room(drawn.right) && reach.bottom <= room(drawn.bottom)))
      return false;
  }
  return true;
}

// A drawing with `drawn` margins around the artboard cut down to `margins`,
// its pixels shared: the drawing is kept as it is.
std::optional<RenderedImage> cutDown(const RenderedImage& drawing, PixelMargins drawn,
                                     PixelMargins margins) {
  const int side = drawing.width() - drawn.left - drawn.right;
  return drawing.part(drawn.left - margins.left, drawn.top - margins.top,
                      side + margins.left + margins.right, side + margins.top + margins.bottom);
}

// A supersampled drawing scaled down to pixelSize per artboard. The
// artboard's square is scaled down on its own, as a drawing without margins
// is, so that its pixels do not depend on the margins; the margins come from
// the whole drawing.
std::optional<RenderedImage> scaledDown(const RenderedImage& drawing, int renderSize,
                                        PixelMargins drawn, int pixelSize, PixelMargins margins) {
  constexpr auto transparent = RenderedImage::Format::transparent;
  if (margins.isZero()) return drawing.resized(pixelSize, transparent);
  auto square = drawing.part(drawn.left, drawn.top, renderSize, renderSize);
  auto artboard = square ? square->resized(pixelSize, transparent) : std::nullopt;
  if (!artboard) return std::nullopt;
  const int width = pixelSize + margins.left + margins.right;
  const int height = pixelSize + margins.top + margins.bottom;
  return RenderedImage::draw(width, height, transparent, [&](cairo_t* cr) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_rectangle(cr, margins.left, margins.top, pixelSize, pixelSize);
    cairo_clip(cr);
    cairo_translate(cr, margins.left, margins.top);
    cairo_scale(cr, double(pixelSize) / renderSize, double(pixelSize) / renderSize);
    cairo_set_source_surface(cr, drawing.surface(), -drawn.left, -drawn.top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
    copyOnto(cr, *artboard, margins.left, margins.top);
  });
}

}  // namespace

bool IncrementalLayersImage::grewRightOrBelow(const Setting& before, const Setting& after) {
  const PixelMargins& a = before.margins;
  const PixelMargins& b = after.margins;
  return before.renderSize == after.renderSize && before.layerStyles == after.layerStyles &&
         before.groups == after.groups && b.left == a.left && b.top == a.top &&
         b.right >= a.right && b.bottom >= a.bottom;
}

std::optional<RenderedImage> IncrementalLayersImage::render(const IconProject& project,
                                                            int pixelSize, PixelMargins margins,
                                                            const std::optional<Uuid>& editing,
                                                            const CancellationToken* cancellation) {
  // Every layer's group takes the pages the one before it gave back, rather
  // than fresh ones the system must clear.
  const PixelBufferPool::Retention retention;
  IconRenderer::DrawOptions all = layersOnly();
  all.keptGlass = &keptGlass_;
  if (pixelSize <= 0 || std::min({margins.left, margins.top, margins.right, margins.bottom}) < 0)
    return std::nullopt;
  const int renderSize = IconRenderer::needsSupersampling(project, all)
                             ? IconRenderer::supersampledSize(pixelSize)
                             : pixelSize;
  // Drawn with margins rounded up to whole steps, then cut down: a layer
  // typed a little further past the edge leaves the drawing's size, and so
  // the picture kept beneath it, as they were.
  const PixelMargins drawn = steppedUp(drawnMargins(margins, pixelSize, renderSize));
  const int width = renderSize + drawn.left + drawn.right;
  const int height = renderSize + drawn.top + drawn.bottom;
  Setting next{renderSize, drawn, project.layerStyles, project.groups};
  bool sameSetting = last_ == next;
  // Wider margins to the right or below than the latest drawing's that held
  // all of its layers: its pictures, on the larger canvas, are what a drawing
  // there keeps, and a layer typed further past the edge draws only what
  // changed. Wider ones to the left or above move the artboard on the
  // canvas, and a layer's pixels do not all move with it: a turned or
  // scaled image is sampled in fixed point from where it lies on the
  // canvas, and a pixel here and there comes out a level apart. Those are
  // drawn again whole.
  if (!sameSetting && last_ && grewRightOrBelow(*last_, next) &&
      holdsEveryLayer(lastProject_, last_->renderSize, last_->margins))
    sameSetting = canvas_.replacePictures([&](const RenderedImage& picture) {
      return placed(picture, width, height, drawn.left - last_->margins.left,
                    drawn.top - last_->margins.top);
    });
  last_ = std::move(next);
  const IconProject latest = std::exchange(lastProject_, project);
  auto overProject = [&](const IconProject& drawnProject) {
    return
        [&, drawnProject = &drawnProject](cairo_t* cr, const IconRenderer::DrawOptions& options) {
          DrawingContext context(cr, renderSize, drawn.left, drawn.top);
          drawProject(cr, context, *drawnProject, options, drawn, renderSize);
        };
  };
  const auto over = overProject(project);
  startedFresh_ = false;
  auto fresh = [&](const IconRenderer::DrawOptions& options) {
    startedFresh_ = true;
    return RenderedImage::draw(width, height, RenderedImage::Format::transparent,
                               [&](cairo_t* cr) { over(cr, options); });
  };
  const auto image = canvas_.draw(
      project, all, sameSetting,
      {fresh, over, overProject(latest), std::size_t(4) * width * height}, editing, cancellation);
  if (!image) {
    // Stopped above an edit: the canvas's latest drawing is still the one
    // before.
    if (cancellation && cancellation->isCancelled() && !canvas_.stoppedPartWay())
      lastProject_ = latest;
    return image;
  }
  if (renderSize == pixelSize) return cutDown(*image, drawn, margins);
  return scaledDown(*image, renderSize, drawn, pixelSize, margins);
}

}  // namespace pictova
