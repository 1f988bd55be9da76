#include "canvas/CanvasWorkspace.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <vector>

#include "canvas/ArtboardShadow.h"
#include "canvas/ArtworkBackgroundView.h"
#include "canvas/CanvasOverlays.h"
#include "canvas/CanvasZoomControl.h"
#include "canvas/LayerInteractionOverlay.h"
#include "canvas/LayerStack.h"
#include "canvas/MarqueeSelectionRectangle.h"
#include "canvas/MaskedArtworkCompositeView.h"
#include "canvas/QuietCanvasScroller.h"
#include "canvas/WorkspaceMarqueeSelectionSurface.h"
#include "model/PlatformPreviewSize.h"

namespace pictova {

namespace {

using Geometry = CanvasWorkspaceGeometry;

// Keeps the point of the content at the viewport's centre there while the
// content changes size.
struct ScrollCentre {
  double x = 0.5, y = 0.5;

  static ScrollCentre of(QScrollArea* area) {
    auto share = [](QScrollBar* bar) {
      const double range = bar->maximum() + bar->pageStep();
      return range > 0 ? (bar->value() + bar->pageStep() / 2.0) / range : 0.5;
    };
    return {share(area->horizontalScrollBar()), share(area->verticalScrollBar())};
  }
  void restore(QScrollArea* area) const {
    auto apply = [](QScrollBar* bar, double share) {
      const double range = bar->maximum() + bar->pageStep();
      bar->setValue(static_cast<int>(std::lround(share * range - bar->pageStep() / 2.0)));
    };
    apply(area->horizontalScrollBar(), x);
    apply(area->verticalScrollBar(), y);
  }
};

}  // namespace

CanvasWorkspace::CanvasWorkspace(CanvasSelectionBindings bindings,
                                 Binding<PreviewPlatform> platform, Binding<double> zoom,
                                 QWidget* parent)
    : CanvasWorkspace(std::move(bindings), std::move(platform), std::move(zoom), parent,
                      Renderers{}) {}

CanvasWorkspace::CanvasWorkspace(CanvasSelectionBindings bindings,
                                 Binding<PreviewPlatform> platform, Binding<double> zoom,
                                 QWidget* parent, Renderers renderers)
    : QWidget(parent),
      bindings_(std::move(bindings)),
      platform_(std::move(platform)),
      zoom_(std::move(zoom)) {
  backdrop_ = new CanvasBackdrop(this);

  scrollArea_ = new QScrollArea(this);
  scrollArea_->setObjectName(QStringLiteral("Main Canvas Scroll Area"));
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setWidgetResizable(false);
  scrollArea_->viewport()->setAutoFillBackground(false);
  scrollArea_->viewport()->installEventFilter(this);
  content_ = new QWidget;
  content_->setAutoFillBackground(false);
  scrollArea_->setWidget(content_);
  installQuietCanvasScrollers(content_);

  auto markerBinding = [this](std::optional<QPointF>& marker) {
    return Binding<std::optional<QPointF>>{[&marker] { return marker; },
                                           [this, &marker](const std::optional<QPointF>& value) {
                                             marker = value;
                                             showMarquee();
                                           }};
  };
  surface_ = new WorkspaceMarqueeSelectionSurface(bindings_, markerBinding(marqueeStart_),
                                                  markerBinding(marqueeCurrent_), content_);

  // On the surface, so that what the layers leave alone reaches it: the
  // shadow, the artboard (its background, cut to the icon), then the masked
  // composite and the layers over the whole scroll content, since artwork
  // and handles reach past the artboard's edge, and over them the grid, safe
  // area and border of the artboard.
  shadow_ = new ArtboardShadow(surface_);
  artboard_ = new QWidget(surface_);
  background_ = new ArtworkBackgroundView(std::move(renderers.background),
                                          Debouncer::qtTimers(this), artboard_);
  backdrop_->setCoveredBy(artboard_);
  composite_ = new MaskedArtworkCompositeView(std::move(renderers.composite),
                                              Debouncer::qtTimers(this), surface_);
  layers_ = new LayerInteractionOverlay(bindings_, {std::move(renderers.layers), {}}, surface_);
  // Whichever takes the artwork over, the other shows it until it can.
  connect(composite_, &MaskedArtworkCompositeView::imageShown, layers_,
          &LayerInteractionOverlay::compositeShown);
  connect(layers_, &LayerInteractionOverlay::artworkShown, this,
          &CanvasWorkspace::showCompositeIfNeeded);
  connect(layers_, &LayerInteractionOverlay::gestureMoved, this,
          &CanvasWorkspace::showCompositeIfNeeded);
  layers_->setInteractionCallbacks(
      [this] {
        gestureUnderway_ = true;
        composite_->setGestureUnderway(true);
        if (onInteractionBegan_) onInteractionBegan_();
      },
      [this] {
        gestureUnderway_ = false;
        composite_->setGestureUnderway(false);
        if (onInteractionEnded_) onInteractionEnded_();
        relayout();
      });
  grid_ = new GridOverlay(layers_);
  grid_->setOpacity(0.18);
  safeArea_ = new SafeAreaOverlay(platform_(), layers_);
  border_ = new QFrame(layers_);
  border_->setObjectName(QStringLiteral("Artboard Border"));
  border_->setFrameShape(QFrame::Box);
  border_->setAttribute(Qt::WA_TransparentForMouseEvents);
  marquee_ = new MarqueeSelectionRectangle(content_);
  marquee_->hide();

  caption_ = new QLabel(this);
  legend_ = new QLabel(this);
  for (QLabel* label : {caption_, legend_}) {
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setForegroundRole(QPalette::PlaceholderText);
  }
  QFont small = legend_->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  legend_->setFont(small);

  zoomControl_ = new CanvasZoomControl(
      Binding<double>{[this] { return zoom_(); }, [this](const double& value) { setZoom(value); }},
      this);
  setAttribute(Qt::WA_AcceptTouchEvents);
  refresh();
}

void CanvasWorkspace::setIsolatedLayerIDs(std::set<Uuid> ids) {
  isolatedLayerIDs_ = std::move(ids);
  surface_->setIsolatedLayerIDs(isolatedLayerIDs_);
  layers_->setIsolatedLayerIDs(isolatedLayerIDs_);
  refresh();
}

void CanvasWorkspace::setGradientEditingLayerID(std::optional<Uuid> id) {
  layers_->setGradientEditingLayerID(id);
}

void CanvasWorkspace::setInteractionCallbacks(std::function<void()> began,
                                              std::function<void()> ended) {
  onInteractionBegan_ = std::move(began);
  onInteractionEnded_ = std::move(ended);
}

void CanvasWorkspace::setBaseDesign(bool isBaseDesign) {
  isBaseDesign_ = isBaseDesign;
  refresh();
}

void CanvasWorkspace::setZoom(double zoom) {
  zoom = Geometry::clampedZoom(zoom);
  if (zoom != zoom_()) zoom_.set(zoom);
  refresh();
}

void CanvasWorkspace::refresh() {
  const IconProject project = bindings_.project();
  const PreviewPlatform platform = platform_();
  const double zoom = zoom_();

  background_->setProject(project);
  // The background fills the artboard: where it is opaque, so is the artboard,
  // and the shadow and surface beneath it need no repaint.
  artboard_->setAttribute(Qt::WA_OpaquePaintEvent,
                          background_->testAttribute(Qt::WA_OpaquePaintEvent));
  layers_->refresh();
  grid_->setVisible(project.showGrid);
  grid_->setShowMinor(Geometry::showsMinorGrid(zoom));
  const bool showsSafeArea = project.showSafeArea && !isBaseDesign_;
  safeArea_->setVisible(showsSafeArea);
  safeArea_->setPlatform(platform);

  caption_->setText(canvasCaption(isBaseDesign_, platform));
  legend_->setText(QString::fromStdString(safeZoneLegend(platform)));
  legend_->setVisible(showsSafeArea);
  zoomControl_->refresh();
  relayout(project);
}

void CanvasWorkspace::relayout(const IconProject& project) {
  // A gesture's layers keep the insets they had when it began: wider ones
  // would move the artboard under the pointer. They come when it ends.
  const std::pair laidOutFor{size(), zoom_()};
  if (gestureUnderway_ && laidOutFor_ == laidOutFor) return showCompositeIfNeeded();
  laidOutFor_ = laidOutFor;
  const ScrollCentre centre = ScrollCentre::of(scrollArea_);
  const double sideBefore = geometry_.artboardSide;
  const QPoint artboardOnScreen = artboard_->mapTo(scrollArea_->viewport(), QPoint());
  geometry_ = Geometry::layout(size(), zoom_(), project.layers, isolatedLayerIDs_);

  backdrop_->setGeometry(rect());
  scrollArea_->setGeometry(rect());
  // Setting a policy lays out and repaints the scroll bars even when it
  // stays as it was.
  const Qt::ScrollBarPolicy policy =
      geometry_.showsScrollIndicators ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  if (scrollArea_->horizontalScrollBarPolicy() != policy)
    scrollArea_->setHorizontalScrollBarPolicy(policy);
  if (scrollArea_->verticalScrollBarPolicy() != policy)
    scrollArea_->setVerticalScrollBarPolicy(policy);
  content_->resize(geometry_.contentSize.toSize());
  surface_->setGeometry(content_->rect());
  surface_->setArtboardFrame(geometry_.artboardFrame);
  const QRect board = geometry_.artboardFrame.toRect();
  shadow_->place(board);
  artboard_->setGeometry(board);
  background_->setGeometry(0, 0, board.width(), board.height());
  composite_->setGeometry(content_->rect());
  composite_->setArtboardFrame(board);
  layers_->setGeometry(content_->rect());
  layers_->setArtboardFrame(board);
  // A new size can move the layers' images past their budget, or back.
  showCompositeIfNeeded();
  for (QWidget* over : {static_cast<QWidget*>(grid_), static_cast<QWidget*>(safeArea_),
                        static_cast<QWidget*>(border_)})
    over->setGeometry(board);
  // At the same size the artboard keeps its place on screen while artwork
  // far beyond an edge widens the scroll content; a new zoom keeps the centre.
  if (geometry_.artboardSide == sideBefore) {
    scrollArea_->horizontalScrollBar()->setValue(board.left() - artboardOnScreen.x());
    scrollArea_->verticalScrollBar()->setValue(board.top() - artboardOnScreen.y());
  } else {
    centre.restore(scrollArea_);
  }

  const int width = this->width();
  const int captionHeight = caption_->sizeHint().height();
  caption_->setGeometry(0, 16, width, captionHeight);
  legend_->setGeometry(0, 16 + captionHeight + 3, width, legend_->sizeHint().height());
  const QSize control = zoomControl_->sizeHint();
  zoomControl_->setGeometry((width - control.width()) / 2, height() - 18 - control.height(),
                            control.width(), control.height());
  // Raised only when out of order: each raise repaints the widget and all
  // beneath it.
  std::vector<QObject*> stacked;
  for (QObject* child : children())
    if (child->isWidgetType()) stacked.push_back(child);
  const std::array<QObject*, 3> floating{caption_, legend_, zoomControl_};
  if (!std::equal(floating.begin(), floating.end(), stacked.end() - floating.size()))
    for (QObject* widget : floating) static_cast<QWidget*>(widget)->raise();
}

void CanvasWorkspace::showCompositeIfNeeded() {
  const bool composite = !layers_->showsArtwork();
  // Layers that just took the artwork over leave the composite's picture
  // shown until their images are in; then it goes, and its memory with it.
  composite_->setVisible(composite || layers_->awaitsArtwork());
  if (composite)
    composite_->setProject(isolationFiltered(layers_->shownProject(), isolatedLayerIDs_),
                           bindings_.primarySelection());
  else if (!layers_->awaitsArtwork())
    composite_->forget();
}

void CanvasWorkspace::showMarquee() {
  if (marqueeStart_ && marqueeCurrent_) {
    marquee_->setRectangle(MarqueeSelectionRectangle::spanned(*marqueeStart_, *marqueeCurrent_));
    marquee_->raise();
    marquee_->show();
  } else {
    marquee_->hide();
  }
}

void CanvasWorkspace::centreArtboard() {
  const QRect board = geometry_.artboardFrame.toRect();
  const QSize viewport = scrollArea_->viewport()->size();
  scrollArea_->horizontalScrollBar()->setValue(board.center().x() - viewport.width() / 2);
  scrollArea_->verticalScrollBar()->setValue(board.center().y() - viewport.height() / 2);
}

void CanvasWorkspace::resizeEvent(QResizeEvent*) { relayout(); }

void CanvasWorkspace::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The scroll bars get their ranges only once shown: start at the centre.
  if (!event->spontaneous()) ScrollCentre{}.restore(scrollArea_);
}

bool CanvasWorkspace::pinch(QNativeGestureEvent* event) {
  switch (event->gestureType()) {
    case Qt::BeginNativeGesture:
      magnification_ = 1;
      return true;
    case Qt::ZoomNativeGesture:
      if (!magnifyStart_) magnifyStart_ = zoom_();
      magnification_ *= 1 + event->value();
      setZoom(Geometry::pinched(*magnifyStart_, magnification_));
      return true;
    case Qt::EndNativeGesture:
      magnifyStart_.reset();
      magnification_ = 1;
      return true;
    default:
      return false;
  }
}

bool CanvasWorkspace::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture && pinch(static_cast<QNativeGestureEvent*>(event)))
    return true;
  return QWidget::event(event);
}

bool CanvasWorkspace::eventFilter(QObject* watched, QEvent* event) {
  // Ctrl with the wheel zooms by the buttons' step instead of scrolling.
  if (watched == scrollArea_->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
      // Touchpads and fine wheels send parts of a notch: they add up.
      wheelAngle_ += wheel->angleDelta().y();
      const int notches = wheelAngle_ / 120;
      wheelAngle_ -= notches * 120;
      if (notches != 0) setZoom(zoom_() + notches * Geometry::zoomStep);
      return true;
    }
  }
  if (watched == scrollArea_->viewport() && event->type() == QEvent::NativeGesture)
    return pinch(static_cast<QNativeGestureEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

}  // namespace pictova
