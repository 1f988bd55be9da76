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

// `before` grown to the right and below as far as `wanted` reaches: the
// margins a render can move to without drawing the composite again whole,
// as the artboard keeps its place in it.
PixelMargins grownRightOrBelow(PixelMargins before, PixelMargins wanted) {
  return {before.left, before.top, std::max(before.right, wanted.right),
          std::max(before.bottom, wanted.bottom)};
}

// Margins of `from` pixels across the artboard at `to` pixels across it,
// rounded up: a draft shows what the sharp composite shows past the
// artboard, and keeps or changes its margins with it.
PixelMargins scaled(PixelMargins margins, std::int64_t from, std::int64_t to) {
  auto pixels = [&](int atFrom) { return int((atFrom * to + from - 1) / from); };
  return {pixels(margins.left), pixels(margins.top), pixels(margins.right), pixels(margins.bottom)};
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
      sharpRender_(this, sharpDelay, scheduler),
      marginsSettle_(marginsSettleDelay, std::move(scheduler)) {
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
  if (!signature_ && shown_.image.isNull()) return;
  render_.cancel();
  sharpRender_.cancel();
  marginsSettle_.cancel();
  signature_.reset();
  changeDue_ = false;
  shown_ = Shown();
  draft_ = Shown();
  draftArea_ = QRegion();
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
  // Margins are held while a composite drawn whole, as other margins have
  // it, would come slowly.
  const bool slow = (drafts_ || wholeSlow_) && !shown_.image.isNull();
  const std::optional<PixelMargins> kept =
      samePixels ? std::optional(signature_->margins) : std::nullopt;
  const PixelMargins wanted = overflowMargins(project, pixels, paddings_);
  const PixelMargins asked = keptOr(kept, wanted, pixels);
  const bool marginsHeld = slow && kept &&
                           (signature_->project != project || marginsSettle_.isPending()) &&
                           asked != grownRightOrBelow(*kept, asked);
  RenderSignature signature{project, pixels, marginsHeld ? grownRightOrBelow(*kept, wanted) : asked,
                            editing};
  if (marginsHeld)
    marginsSettle_.schedule([this] {
      if (signature_) restartIfChanged(signature_->project, signature_->editing);
    });
  else
    marginsSettle_.cancel();
  paddings_.forgetUnused();
  if (signature_ == signature) return;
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
  auto sharpRender = [this, readying](const RenderSignature& sharp, Priority priority,
                                      bool afterDraft) {
    const auto change = std::make_shared<Change>();
    if (readying)
      return std::pair{startOf(sharp, Priority::readying, change),
                       DelayedImageRender::Deliver([this, margins = sharp.margins, change,
                                                    afterDraft](std::optional<QImage> image) {
                         showImage(std::move(image), margins, *change, afterDraft);
                       })};
    return std::pair{startOf(sharp, priority, change),
                     sharpDelivery(sharp.margins, change, afterDraft)};
  };
  // A draft is worth its drawing where it has at most half the pixels.
  if (!drafts_ || pixels * pixels < 2 * draftPixelSize * draftPixelSize) {
    auto [start, deliver] = sharpRender(signature, Priority::canvas, false);
    return restartRender(std::move(start), std::move(deliver), readying);
  }
  RenderSignature draft{project, draftPixelSize, scaled(signature.margins, pixels, draftPixelSize),
                        editing};
  const auto change = std::make_shared<Change>();
  auto deliverDraft = [this, draftMargins = draft.margins, sharp = std::move(signature), change,
                       sharpRender, readying](std::optional<QImage> image) {
    // Drafts stay while a sharp composite would take long, reckoned from
    // the draft's time by their pixels: more than it would, as a sharp
    // composite's time grows less than its pixels, so that one about that
    // long does not turn them on and off edit by edit.
    if (!readying) {
      const double sharpPixels = double(sharp.pixelSize) * double(sharp.pixelSize);
      drafts_ = change->took() * (sharpPixels / (draftPixelSize * draftPixelSize)) >= slowComposite;
    }
    showDraft(std::move(image), draftMargins, *change, readying);
    auto [start, deliver] = sharpRender(sharp, Priority::canvasAfterDraft, true);
    sharpRender_.restart(std::move(start), std::move(deliver));
  };
  restartRender(startOf(draft, readying ? Priority::readying : Priority::canvas, change, true),
                std::move(deliverDraft), readying);
}

void MaskedArtworkCompositeView::restartRender(DelayedImageRender::Start start,
                                               DelayedImageRender::Deliver deliver, bool readying) {
  if (gestureUnderway_) return render_.restart(std::move(start), std::move(deliver));
  if (readying) return render_.restartNow(std::move(start), std::move(deliver));
  render_.restartAhead(std::move(start), std::move(deliver));
}

DelayedImageRender::Start MaskedArtworkCompositeView::startOf(
    RenderSignature signature, IconPreviewRenderQueue::Priority priority,
    std::shared_ptr<Change> change, bool draft) {
  return [this, renderer = renderer_, signature = std::move(signature), priority, change, draft](
             CancellationToken token, DelayedImageRender::Completion completion) {
    // Started on this thread once the delay is over: compared with what is
    // shown then and scaled for where it will be shown, on the render's
    // thread.
    const Shown& compared = draft ? draft_ : shown_;
    change->comparedWith = compared.image.cacheKey();
    change->whole = compared.image.width() - compared.margins.left - compared.margins.right !=
                        signature.pixelSize ||
                    signature.margins != grownRightOrBelow(compared.margins, signature.margins);
    change->requested = std::chrono::steady_clock::now();
    renderer(signature.project, signature.pixelSize, signature.margins, signature.editing, priority,
             std::move(token),
             [shown = compared.image, shownMargins = compared.margins,
              shownScaled = compared.scaled, margins = signature.margins, board = artboardFrame(),
              ratio = devicePixelRatioF(), change,
              completion = std::move(completion)](std::optional<RenderedImage> image) {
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
               change->drawn = std::chrono::steady_clock::now();
               completion(std::move(image));
             });
  };
}

DelayedImageRender::Deliver MaskedArtworkCompositeView::sharpDelivery(
    PixelMargins margins, std::shared_ptr<Change> change, bool afterDraft) {
  return [this, margins, change, afterDraft](std::optional<QImage> image) {
    changeDue_ = false;
    // One after a draft waits behind the strip: its time says nothing of
    // how long a composite takes.
    if (!afterDraft) drafts_ = change->took() >= slowComposite;
    if (image && change->whole) wholeSlow_ = change->took() >= slowComposite;
    showImage(std::move(image), margins, *change, afterDraft);
  };
}

void MaskedArtworkCompositeView::showImage(std::optional<QImage> image, PixelMargins margins,
                                           const Change& change, bool afterDraft) {
  // A failed render shows nothing rather than an outdated composite.
  const QRect before = imageTarget().toAlignedRect();
  const bool measured = image && change.pixels && change.comparedWith == shown_.image.cacheKey();
  // Only where the old and the new composite differ, or else where either
  // lies: all that is beneath the rest of this widget stays as it is. And
  // where a draft lay over the old one.
  QRegion changed = onScreen(draftArea_, draft_);
  draftArea_ = QRegion();
  if (!afterDraft) draft_ = Shown();
  shown_.image = image.value_or(QImage());
  shown_.margins = margins;
  // Scaled for where the artboard was when the render started: where it
  // moved since, the paint scales again.
  if (image && change.scaled) shown_.scaled.adopt(*change.scaled, shown_.image);
  changed +=
      measured ? onScreen(*change.pixels, shown_) : QRegion(before | imageTarget().toAlignedRect());
  update(changed);
  emit imageShown();
}

void MaskedArtworkCompositeView::showDraft(std::optional<QImage> image, PixelMargins margins,
                                           const Change& change, bool ofShownProject) {
  const bool measured = image && change.pixels && !draft_.image.isNull() &&
                        change.comparedWith == draft_.image.cacheKey();
  if (!image || shown_.image.isNull() || !(measured || ofShownProject)) {
    // Nothing to lay it over: in place of the composite shown.
    showImage(std::move(image), margins, change);
    draft_ = shown_;
    return;
  }
  draft_.image = std::move(*image);
  draft_.margins = margins;
  if (change.scaled) draft_.scaled.adopt(*change.scaled, draft_.image);
  // Of the project shown and compared with none, it shows nothing: the
  // drafts that follow are laid over the composite by it.
  if (!measured) return;
  draftArea_ += *change.pixels;
  update(onScreen(*change.pixels, draft_));
  emit imageShown();
}

QRegion MaskedArtworkCompositeView::onScreen(const QRegion& artboardPixels,
                                             const Shown& composite) const {
  if (artboardPixels.isEmpty()) return {};
  const QRect board = artboardFrame();
  const double pointsPerPixel =
      board.width() /
      double(composite.image.width() - composite.margins.left - composite.margins.right);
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
  return imageTarget(artboardFrame(), shown_.image.size(), shown_.margins);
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
  // The draft in its area alone: it may be clear where the composite is not.
  const QRegion draft = onScreen(draftArea_, draft_);
  paintRectByRect(painter, event->region() - draft,
                  [&](const QRect&) { shown_.scaled.paint(painter, shown_.image, target); });
  if (draft.isEmpty()) return;
  const QRectF draftTarget = imageTarget(artboardFrame(), draft_.image.size(), draft_.margins);
  paintRectByRect(painter, event->region() & draft,
                  [&](const QRect&) { draft_.scaled.paint(painter, draft_.image, draftTarget); });
}

}  // namespace pictova
