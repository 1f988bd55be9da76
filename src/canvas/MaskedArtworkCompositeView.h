#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>

#include "canvas/DelayedImageRender.h"
#include "canvas/LayerPaddings.h"
#include "canvas/PrescaledImage.h"
#include "canvas/ProjectImageRenderer.h"

namespace pictova {

// All visible layers of the shown project as one bitmap, for projects with
// masks, whose layers cannot be drawn one by one. Any project change renders
// again, shown once 40 ms passed without another; the render starts at once,
// unless it comes within those 40 ms of the change before or during a
// gesture, whose changes follow each other: those render once the changes
// pause for 40 ms. The bitmap has twice the artboard's side on screen, from
// 512 to 2048 pixels, across the artboard, stretched to it, and margins
// around it for the artwork past its edges. The widget may be larger than
// the artboard, so that those margins show. It takes no pointer events.
//
// While the sharp composite takes long to come (a project of many layers on
// a large canvas) and has at least twice a draft's pixels, an edit is shown
// first in a draft of draftPixelSize across the artboard, drawn ahead of the
// preview strip; the sharp one follows once the edits pause for sharpDelay,
// after the strip. Over a sharp composite a draft is shown only where the
// drafts changed since the one of its project: the rest stays sharp, and
// only that is repainted.
class MaskedArtworkCompositeView : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds renderDelay{40};
  // The bitmap's longest side with its margins, at most: three artboards,
  // and no more pixels than at 1024 per artboard.
  static constexpr int largestSide = 3072;
  static constexpr std::int64_t draftPixelSize = 1024;
  static constexpr std::chrono::milliseconds sharpDelay{250};
  // Drafts come first once a sharp composite took this long or longer to
  // come from its request (the view's own delay aside), until a draft comes
  // quicker than this times its share of a sharp composite's pixels; the
  // first composite of a view is drafted too.
  static constexpr std::chrono::milliseconds slowComposite{60};
  // While composites are slow, or the latest drawn whole came slowly (an
  // edit's composite is drawn over kept pictures, and comes far quicker
  // than one drawn whole), a change that wants other margins than those of
  // the composite before keeps them until the changes pause this long,
  // only growing them to the right and below: any other change moves the
  // artboard in the composite or its size, and has it drawn again whole. A
  // value typed key by key passes through prefixes that move its layer far
  // past the artboard, or back. What lies past the margins meanwhile is
  // left out.
  static constexpr std::chrono::milliseconds marginsSettleDelay{500};

  explicit MaskedArtworkCompositeView(QWidget* parent = nullptr);
  MaskedArtworkCompositeView(CompositeImageRenderer renderer, Debouncer::Scheduler scheduler,
                             QWidget* parent = nullptr);

  static std::int64_t pixelSize(QSizeF canvasSize);
  // The pixels past each edge of the artboard drawn at pixelSize that hold
  // the visible layers with their effects, within largestSide: where the
  // artwork reaches further on both sides, each keeps half of what is left.
  // `paddings` keeps the layers' measured paddings from one call to the next.
  static PixelMargins overflowMargins(const IconProject& project, std::int64_t pixelSize,
                                      LayerPaddings& paddings);

  // `editing`: the layer an edit most likely changes next (the one
  // selected), whose composite is then made ready for it.
  void setProject(const IconProject& project, const std::optional<Uuid>& editing = std::nullopt);
  // Whether the changes come from a gesture under way on the canvas.
  void setGestureUnderway(bool underway) { gestureUnderway_ = underway; }
  // Drops the composite and any render under way: a composite shown again
  // later starts afresh rather than from an outdated picture.
  void forget();
  // Where the artboard lies in this widget; by default the whole widget.
  void setArtboardFrame(const QRect& frame);
  QRect artboardFrame() const { return artboardFrame_.value_or(rect()); }
  const QImage& image() const { return shown_.image; }
  // The part of image() past the artboard's edges.
  PixelMargins imageMargins() const { return shown_.margins; }
  // The draft shown over image() where it changed, while the sharp
  // composite is still to come; else null.
  QImage draftOver() const { return draftArea_.isEmpty() ? QImage() : draft_.image; }
  // Whether the next change is drafted first where a draft is worth it; for
  // tests.
  bool draftsFirst() const { return drafts_; }

 signals:
  // A composite (or a failed render's empty one) is shown.
  void imageShown();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct RenderSignature {
    IconProject project;
    std::int64_t pixelSize;
    PixelMargins margins;
    std::optional<Uuid> editing;
    bool operator==(const RenderSignature&) const = default;
  };
  // A composite: its pixels, the part past the artboard's edges, and its
  // scaling for the screen.
  struct Shown {
    QImage image;
    PixelMargins margins;
    // image as it lands on the screen's pixels.
    PrescaledImage scaled;
  };
  // Where a composite differs from the one shown (or, for a draft, the
  // latest draft) when its render started: measured on the render's
  // thread, read when the composite is shown.
  struct Change {
    qint64 comparedWith = 0;  // the compared image's cache key
    std::optional<QRegion> pixels;
    // Scaled for the screen as the artboard lay when its render started.
    std::optional<PrescaledImage> scaled;
    // When its render was asked for, and when it was ready to be shown (on
    // the render's thread).
    std::chrono::steady_clock::time_point requested, drawn;
    // How long it took to come, without the view's own delay.
    std::chrono::steady_clock::duration took() const { return drawn - requested; }
    // Whether it is drawn whole rather than over the pictures kept of the
    // one compared with: none was shown, or the artboard moved in it or
    // changed its size.
    bool whole = false;
  };
  void restartIfChanged(const IconProject& project, const std::optional<Uuid>& editing);
  // Restarts render_: at once, unless changes follow each other. A
  // composite made ready for the layer selected (`readying`) is no change:
  // an edit right after it starts at once too.
  void restartRender(DelayedImageRender::Start start, DelayedImageRender::Deliver deliver,
                     bool readying);
  // Measures the composite's change into `change` as it comes, from the
  // latest draft for a draft.
  DelayedImageRender::Start startOf(RenderSignature signature,
                                    IconPreviewRenderQueue::Priority priority,
                                    std::shared_ptr<Change> change, bool draft = false);
  // Shows a sharp composite; one not `afterDraft` (of the latest draft's
  // project) tells from the time it took whether to draft.
  DelayedImageRender::Deliver sharpDelivery(PixelMargins margins, std::shared_ptr<Change> change,
                                            bool afterDraft);
  // In place of the composite shown; the draft kept only `afterDraft`.
  void showImage(std::optional<QImage> image, PixelMargins margins, const Change& change,
                 bool afterDraft = false);
  // Over the composite shown where the drafts changed since its project's,
  // else in its place; not at all when `ofShownProject` and nothing can
  // be compared with it.
  void showDraft(std::optional<QImage> image, PixelMargins margins, const Change& change,
                 bool ofShownProject = false);
  // Where image() lies in this widget: its artboard part across the artboard.
  QRectF imageTarget() const;
  // Where an image of `image` pixels with `margins` lies: its artboard part
  // across `board`.
  static QRectF imageTarget(const QRect& board, QSize image, PixelMargins margins);
  // The points of this widget that show these pixels of the artboard in
  // `composite`.
  QRegion onScreen(const QRegion& artboardPixels, const Shown& composite) const;

  CompositeImageRenderer renderer_;
  // The first composite after a change, the draft or the sharp one ...
  DelayedImageRender render_;
  // ... and the sharp one after a draft.
  DelayedImageRender sharpRender_;
  // Pending while the margins wanted wait for the changes to pause
  // (marginsSettleDelay).
  Debouncer marginsSettle_;
  bool drafts_ = true;
  // Whether the latest sharp composite drawn whole came slowly.
  bool wholeSlow_ = false;
  bool gestureUnderway_ = false;
  // Whether the sharp composite of a change is still to come: a layer
  // selected meanwhile does not send it to the back of the queue.
  bool changeDue_ = false;
  std::optional<QRect> artboardFrame_;
  std::optional<RenderSignature> signature_;
  LayerPaddings paddings_;
  Shown shown_;
  // The latest draft, while shown_ is of its project or an older one.
  Shown draft_;
  // Where draft_ is shown over shown_, in its artboard pixels: where the
  // drafts changed since shown_'s project.
  QRegion draftArea_;
};

}  // namespace pictova
