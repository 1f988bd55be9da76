#include "canvas/MaskedArtworkCompositeView.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "canvas/CompositeChange.h"
#include "canvas/RectByRectPainting.h"
#include "render/IconRenderer.h"
#include "ui/IconPreviewImage.h"

namespace pictova {

namespace {

constexpr double artboardUnits = 1024;

// The two margins of one axis within `room` pixels: each as wanted while
// both fit, else the smaller as wanted up to half, the other the rest.
std::pair<int, int> fitted(double before, double after, int room) {
  if (before + after <= room) return {int(before), int(after)};
  const int half = room / 2;
  if (before < half) return {int(before), room - int(before)};
  if (after < half) return {room - int(after), int(after)};
  return {half, room - half};
}

// The margins asked for before while they hold every side of `wanted` and
// add at most half the pixels: a layer typed back toward the artboard then
// leaves the composite's size, and so the picture its render keeps beneath
// the layer, as they were, rather than having the whole composite drawn
// again to save a little margin.
PixelMargins keptOr(const std::optional<PixelMargins>& before, PixelMargins wanted,
                    std::int64_t pixelSize) {
  if (!before || before->left < wanted.left || before->top < wanted.top ||
      before->right < wanted.right || before->bottom < wanted.bottom)
    return wanted;
  auto pixels = [&](PixelMargins m) {
    return (pixelSize + m.left + m.right) * (pixelSize + m.top + m.bottom);
  };
  return 2 * pixels(*before) <= 3 * pixels(wanted) ? *before : wanted;
}

}  // namespace

MaskedArtworkCompositeView::MaskedArtworkCompositeView(QWidget* parent)
    : MaskedArtworkCompositeView(sharedQueueCompositeRenderer(), Debouncer::qtTimers(this),
                                 parent) {}

MaskedArtworkCompositeView::MaskedArtworkCompositeView(CompositeImageRenderer renderer,
                                                       Debouncer::Scheduler scheduler,
                                                       QWidget* parent)
    : QWidget(parent),
      renderer_(std::move(renderer)),
      render_(this, renderDelay, scheduler),
      sharpRender_(this, sharpDelay, std::move(scheduler)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

std::int64_t MaskedArtworkCompositeView::pixelSize(QSizeF canvasSize) {
  const double longer = std::max(canvasSize.width(), canvasSize.height());
  const double wanted = std::ceil(2 * (std::isfinite(longer) ? longer : 0));
  return static_cast<std::int64_t>(std::min(std::max(wanted, 512.0), 2048.0));
}

PixelMargins MaskedArtworkCompositeView::overflowMargins(const IconProject& project,
                                                         std::int64_t pixelSize,
                                                         LayerPaddings& paddings) {
  // Units past the left, top (y = 1024), right and bottom edges.
  double left = 0, top = 0, right = 0, bottom = 0;
  for (std::size_t index = 0; index < project.layers.size(); ++index) {
    const IconLayer& layer = project.layers[index];
    if (!layer.isVisible) continue;
    // A layer without a preset is measured as the project's element it is,
    // without a copy each.
    const LayerStylePreset* preset = IconRenderer::stylePreset(layer, project);
    const double padding = preset ? paddings.of(layer.applyingStylePreset(*preset))
                                  : paddings.of(project.layers, index);
    const auto reach = IconRenderer::reachPastArtboard(layer.transform, padding);
    // Comparisons that fail for NaN leave the margin as it is.
    left = std::max(left, reach.left);
    right = std::max(right, reach.right);
    bottom = std::max(bottom, reach.bottom);
    top = std::max(top, reach.top);
  }
  const int room = int(std::min<std::int64_t>(3 * pixelSize, largestSide) - pixelSize);
  // Whole pixels, never more than the room: far artwork stays finite.
  auto pixels = [&](double units) {
    return std::min(std::ceil(units * double(pixelSize) / artboardUnits), double(room));
  };
  const auto [leftPixels, rightPixels] = fitted(pixels(left), pixels(right), room);
  const auto [topPixels, bottomPixels] = fitted(pixels(top), pixels(bottom), room);
  return {leftPixels, topPixels, rightPixels, bottomPixels};
}

void MaskedArtworkCompositeView::setProject(const IconProject& project,
                                            const std::optional<Uuid>& editing) {
  restartIfChanged(project, editing);
}

void MaskedArtworkCompositeView::forget() {
  if (!signature_ && image_.isNull()) return;
  render_.cancel();
  sharpRender_.cancel();
  signature_.reset();
  draftMargins_.reset();
  changeDue_ = false;
  image_ = QImage();
  scaled_ = PrescaledImage();
  update();
}

void MaskedArtworkCompositeView::setArtboardFrame(const QRect& frame) {
  if (artboardFrame_ == frame) return;
  artboardFrame_ = frame;
  if (signature_) restartIfChanged(signature_->project, signature_->editing);
  update();
}

void MaskedArtworkCompositeView::resizeEvent(QResizeEvent*) {
  if (signature_) restartIfChanged(signature_->project, signature_->editing);
}

void MaskedArtworkCompositeView::restartIfChanged(const IconProject& project,
                                                  const std::optional<Uuid>& editing) {
  using Priority = IconPreviewRenderQueue::Priority;
  const std::int64_t pixels = pixelSize(artboardFrame().size());
  const bool samePixels = signature_ && signature_->pixelSize == pixels;
  RenderSignature signature{project, pixels,
                            keptOr(samePixels ? std::optional(signature_->margins) : std::nullopt,
                                   overflowMargins(project, pixels, paddings_), pixels),
                            editing};
  if (signature_ == signature) return paddings_.forgetUnused();
  // Only the layer to be edited changed: the same composite again, drawn
  // once no view waits for a picture but the sidebar's thumbnails, which
  // come after it, so that that layer's first edit finds the
  // pictures beneath and above it kept. It says nothing of how long an
  // edit's composite takes.
  const bool readying = !changeDue_ && signature_ && signature_->project == project &&
                        signature_->pixelSize == pixels && signature_->margins == signature.margins;
  changeDue_ = changeDue_ || !readying;
  signature_ = signature;
  sharpRender_.cancel();
  auto sharpRender = [this, readying](const RenderSignature& sharp, Priority priority) {
    const auto change = std::make_shared<Change>();
    if (readying)
      return std::pair{startOf(sharp, Priority::readying, change),
                       DelayedImageRender::Deliver(
                           [this, margins = sharp.margins, change](std::optional<QImage> image) {
                             showImage(std::move(image), margins, *change);
                           })};
    return std::pair{sharpStart(sharp, priority, change), sharpDelivery(sharp.margins, change)};
  };
  // A draft is worth its drawing where it has at most half the pixels.
  if (!drafts_ || pixels * pixels < 2 * draftPixelSize * draftPixelSize) {
    paddings_.forgetUnused();
    auto [start, deliver] = sharpRender(signature, Priority::canvas);
    return restartRender(std::move(start), std::move(deliver));
  }
  RenderSignature draft{
      project, draftPixelSize,
      keptOr(draftMargins_, overflowMargins(project, draftPixelSize, paddings_), draftPixelSize),
      editing};
  draftMargins_ = draft.margins;
  paddings_.forgetUnused();
  const auto change = std::make_shared<Change>();
  restartRender(startOf(draft, readying ? Priority::readying : Priority::canvas, change),
                [this, draftMargins = draft.margins, sharp = std::move(signature), change,
                 sharpRender](std::optional<QImage> image) {
                  showImage(std::move(image), draftMargins, *change);
                  auto [start, deliver] = sharpRender(sharp, Priority::canvasAfterDraft);
                  sharpRender_.restart(std::move(start), std::move(deliver));
                });
}

void MaskedArtworkCompositeView::restartRender(DelayedImageRender::Start start,
                                               DelayedImageRender::Deliver deliver) {
  if (gestureUnderway_) return render_.restart(std::move(start), std::move(deliver));
  render_.restartAhead(std::move(start), std::move(deliver));
}

DelayedImageRender::Start MaskedArtworkCompositeView::startOf(
    RenderSignature signature, IconPreviewRenderQueue::Priority priority,
    std::shared_ptr<Change> change) {
  return [this, renderer = renderer_, signature = std::move(signature), priority, change](
             CancellationToken token, DelayedImageRender::Completion completion) {
    // Started on this thread once the delay is over: compared with what is
    // shown then and scaled for where it will be shown, on the render's
    // thread.
    change->comparedWith = image_.cacheKey();
    renderer(signature.project, signature.pixelSize, signature.margins, signature.editing, priority,
             std::move(token),
             [shown = image_, shownMargins = imageMargins_, shownScaled = scaled_,
              margins = signature.margins, board = artboardFrame(), ratio = devicePixelRatioF(),
              change, completion = std::move(completion)](std::optional<RenderedImage> image) {
               if (image) {
                 change->pixels = compositeChange(shown, shownMargins, *image, margins);
                 const QImage next = toQImage(*image);
                 const QRectF target = imageTarget(board, next.size(), margins);
                 // Scaled again only where it changed, when it lies where the
                 // one shown did.
                 change->scaled =
                     change->pixels && margins == shownMargins && shownScaled.scales(shown)
                         ? PrescaledImage::of(next, target, ratio, shownScaled,
                                              change->pixels->translated(margins.left, margins.top))
                         : PrescaledImage::of(next, target, ratio);
               }
               completion(std::move(image));
             });
  };
}

DelayedImageRender::Start MaskedArtworkCompositeView::sharpStart(
    RenderSignature signature, IconPreviewRenderQueue::Priority priority,
    std::shared_ptr<Change> change) {
  return [this, start = startOf(std::move(signature), priority, std::move(change))](
             CancellationToken token, DelayedImageRender::Completion completion) {
    sharpRequested_ = std::chrono::steady_clock::now();
    start(std::move(token), std::move(completion));
  };
}

DelayedImageRender::Deliver MaskedArtworkCompositeView::sharpDelivery(
    PixelMargins margins, std::shared_ptr<Change> change) {
  return [this, margins, change](std::optional<QImage> image) {
    changeDue_ = false;
    drafts_ = std::chrono::steady_clock::now() - sharpRequested_ >= slowComposite;
    showImage(std::move(image), margins, *change);
  };
}

void MaskedArtworkCompositeView::showImage(std::optional<QImage> image, PixelMargins margins,
                                           const Change& change) {
  // A failed render shows nothing rather than an outdated composite.
  const QRect before = imageTarget().toAlignedRect();
  const bool measured = image && change.pixels && change.comparedWith == image_.cacheKey();
  image_ = image.value_or(QImage());
  imageMargins_ = margins;
  // Scaled for where the artboard was when the render started: where it
  // moved since, the paint scales again.
  if (image && change.scaled) scaled_.adopt(*change.scaled, image_);
  // Only where the old and the new composite differ, or else where either
  // lies: all that is beneath the rest of this widget stays as it is.
  update(measured ? onScreen(*change.pixels) : QRegion(before | imageTarget().toAlignedRect()));
  emit imageShown();
}

QRegion MaskedArtworkCompositeView::onScreen(const QRegion& artboardPixels) const {
  const QRect board = artboardFrame();
  const double pointsPerPixel =
      board.width() / double(image_.width() - imageMargins_.left - imageMargins_.right);
  // The image is drawn smoothly: a pixel tints its neighbours' points too.
  constexpr double smoothing = 2;
  QRegion area;
  for (const QRect& pixels : artboardPixels)
    area += QRectF(board.left() + pixels.x() * pointsPerPixel,
                   board.top() + pixels.y() * pointsPerPixel, pixels.width() * pointsPerPixel,
                   pixels.height() * pointsPerPixel)
                .adjusted(-smoothing, -smoothing, smoothing, smoothing)
                .toAlignedRect();
  return area;
}

QRectF MaskedArtworkCompositeView::imageTarget() const {
  return imageTarget(artboardFrame(), image_.size(), imageMargins_);
}

QRectF MaskedArtworkCompositeView::imageTarget(const QRect& board, QSize image,
                                               PixelMargins margins) {
  const int artboardPixels = image.width() - margins.left - margins.right;
  if (image.isEmpty() || artboardPixels <= 0) return {};
  // The artboard's pixels across the artboard, the margins beyond it.
  const double pointsPerPixel = board.width() / double(artboardPixels);
  return QRectF(board.left() - margins.left * pointsPerPixel,
                board.top() - margins.top * pointsPerPixel, image.width() * pointsPerPixel,
                image.height() * pointsPerPixel);
}

void MaskedArtworkCompositeView::paintEvent(QPaintEvent* event) {
  const QRectF target = imageTarget();
  if (target.isEmpty()) return;
  QPainter painter(this);
  paintRectByRect(painter, event->region(),
                  [&](const QRect&) { scaled_.paint(painter, image_, target); });
}

}  // namespace pictova
