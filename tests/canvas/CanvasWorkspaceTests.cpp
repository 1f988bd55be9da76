#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "canvas/ArtworkBackgroundView.h"
#include "canvas/CanvasOverlays.h"
#include "canvas/CanvasTestSupport.h"
#include "canvas/CanvasWorkspace.h"
#include "canvas/CanvasZoomControl.h"
#include "canvas/FakeImageRenderer.h"
#include "canvas/LayerInteractionOverlay.h"
#include "canvas/MaskedArtworkCompositeView.h"
#include "canvas/WorkspaceMarqueeSelectionSurface.h"

namespace pictova {
namespace {

// Whether a request of the shared fake renderer is the composite's: the
// background's are of a size of their own.
bool isComposite(const FakeImageRenderer::Request& request) {
  return request.pixelSize != ArtworkBackgroundView::renderSize;
}

struct CanvasWorkspaceTest : ::testing::Test {
  FakeCanvasEditor editor;
  PreviewPlatform platform = PreviewPlatform::iOS;
  double zoom = 1;
  FakeImageRenderer renderers;
  std::unique_ptr<CanvasWorkspace> workspace;

  void SetUp() override {
    workspace = std::make_unique<CanvasWorkspace>(
        editor.bindings(), Binding<PreviewPlatform>::of(platform), Binding<double>::of(zoom),
        nullptr, CanvasWorkspace::Renderers{renderers.renderer(), renderers.compositeRenderer()});
    workspace->resize(800, 600);
    workspace->show();
    QApplication::processEvents();
  }
};

TEST_F(CanvasWorkspaceTest, FitsTheArtboardAndScrollsWhenZoomedIn) {
  EXPECT_EQ(workspace->scrollArea()->objectName(), "Main Canvas Scroll Area");
  EXPECT_EQ(workspace->marqueeSurface()->objectName(), "Canvas Workspace Background");
  EXPECT_EQ(workspace->artboard()->geometry(), QRect(164, 64, 472, 472));
  EXPECT_EQ(workspace->scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

  workspace->zoomControl()->zoomInButton()->click();
  EXPECT_EQ(zoom, 1.25);
  workspace->zoomControl()->fitButton()->click();
  zoom = 2;
  workspace->refresh();
  EXPECT_EQ(workspace->artboard()->geometry(), QRect(48, 64, 944, 944));
  EXPECT_EQ(workspace->scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(workspace->zoomControl()->percentLabel()->text(), "200%");
}

// The surface, the artboard's shadow and its background paint a region of
// thin strips, as an edit exposes them, rectangle by rectangle: it shows
// what painting the whole shows there.
TEST_F(CanvasWorkspaceTest, PaintingThinStripsShowsWhatPaintingTheWholeDoes) {
  editor.project.backgroundStyle = BackgroundStyle::gradient;
  workspace->refresh();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !renderers.requests.empty(); }));
  // A background of vertical stripes, stretched across the artboard.
  renderers.requests[0].completion(
      RenderedImage::draw(64, 64, RenderedImage::Format::opaque, [](cairo_t* cr) {
        for (int x = 0; x < 64; x += 2) {
          cairo_rectangle(cr, x, 0, 1, 64);
          cairo_set_source_rgb(cr, x / 64.0, 0.5, 1 - x / 64.0);
          cairo_fill(cr);
        }
      }));
  QApplication::processEvents();
  const QImage whole = workspace->grab().toImage();
  const QRect board = workspace->artboard()->geometry();
  // Across the artboard's left edge and its shadow, and along its top.
  const QRegion strips = QRegion(board.left() - 30, board.top() + 40, 50, 300) +
                         QRegion(board.left() + 100, board.top() - 25, 200, 40);
  QImage painted(whole.size(), whole.format());
  painted.fill(Qt::transparent);
  workspace->render(&painted, strips.boundingRect().topLeft(), strips);
  int differing = 0;
  for (const QRect& rect : strips)
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        differing += painted.pixel(x, y) != whole.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

// Qt leaves out of a widget's paint what opaque siblings above cover, not
// what a sibling's descendant does: the backdrop beneath the scroll area
// leaves out the artboard itself where its background is opaque and shows.
TEST_F(CanvasWorkspaceTest, TheBackdropPaintsNothingBeneathAnOpaqueArtboard) {
  CanvasBackdrop* backdrop = workspace->backdrop();
  auto boardIn = [&](QWidget* widget) {
    const QWidget* board = workspace->artboard();
    return QRect(widget->mapFrom(workspace.get(), board->mapTo(workspace.get(), QPoint())),
                 board->size());
  };
  const QRegion whole = backdrop->rect();
  struct Case {
    const char* name;
    double topAlpha;
    double zoom;
  };
  for (const Case& c : {Case{"opaque", 1, 1}, Case{"translucent", 0.5, 1},
                        Case{"opaque, zoomed in past the viewport", 1, 3}}) {
    SCOPED_TRACE(c.name);
    editor.project.backgroundStyle = BackgroundStyle::solid;
    editor.project.backgroundTop.alpha = c.topAlpha;
    zoom = c.zoom;
    workspace->refresh();
    QApplication::processEvents();
    const QRegion painted = backdrop->paintedRegion(whole);
    const QRect viewport = boardIn(backdrop).intersected(
        QRect(workspace->scrollArea()->viewport()->mapTo(workspace.get(), QPoint()),
              workspace->scrollArea()->viewport()->size()));
    if (c.topAlpha < 1) {
      EXPECT_EQ(painted, whole);
    } else {
      EXPECT_EQ(painted, whole - viewport);
      EXPECT_FALSE(viewport.isEmpty());
    }
  }
}

TEST_F(CanvasWorkspaceTest, ZoomControlsClampAtTheLimits) {
  zoom = 0.3;
  workspace->refresh();
  workspace->zoomControl()->zoomOutButton()->click();
  EXPECT_EQ(zoom, 0.25);
  EXPECT_EQ(workspace->zoomControl()->percentLabel()->text(), "25%");
  zoom = 3.9;
  workspace->refresh();
  workspace->zoomControl()->zoomInButton()->click();
  EXPECT_EQ(zoom, 4);
  workspace->zoomControl()->zoomInButton()->click();
  EXPECT_EQ(zoom, 4);
  EXPECT_EQ(workspace->zoomControl()->percentLabel()->text(), "400%");
  workspace->zoomControl()->slider()->setValue(150);
  EXPECT_EQ(zoom, 1.5);
  workspace->zoomControl()->fitButton()->click();
  EXPECT_EQ(zoom, 1);
}

TEST_F(CanvasWorkspaceTest, ControlWheelAndPinchZoom) {
  QWidget* viewport = workspace->scrollArea()->viewport();
  const QPointF at(400, 300);
  QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
  EXPECT_EQ(zoom, 1.25);

  zoom = 3;
  workspace->refresh();
  auto gesture = [&](Qt::NativeGestureType type, double value) {
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                              workspace->mapToGlobal(at), value, QPointF());
    QApplication::sendEvent(workspace.get(), &event);
  };
  gesture(Qt::BeginNativeGesture, 0);
  gesture(Qt::ZoomNativeGesture, 0.5);
  gesture(Qt::ZoomNativeGesture, 1.0 / 3);  // magnification 2 from the start of the pinch
  EXPECT_EQ(zoom, 4);
  gesture(Qt::EndNativeGesture, 0);
  zoom = 0.5;
  workspace->refresh();
  gesture(Qt::BeginNativeGesture, 0);
  gesture(Qt::ZoomNativeGesture, -0.9);
  EXPECT_EQ(zoom, 0.25);
}

TEST_F(CanvasWorkspaceTest, CaptionLegendGridAndSafeArea) {
  editor.project.showGrid = true;
  editor.project.showSafeArea = true;
  workspace->setBaseDesign(true);
  EXPECT_EQ(workspace->caption()->text(),
            QString::fromUtf8("Base artwork · shared by all platforms"));
  EXPECT_FALSE(workspace->legend()->isVisible());
  EXPECT_FALSE(workspace->safeArea()->isVisible());
  EXPECT_TRUE(workspace->grid()->isVisible());

  platform = PreviewPlatform::android;
  workspace->setBaseDesign(false);
  EXPECT_EQ(workspace->caption()->text(),
            QString::fromUtf8("Unmasked adaptive layers · 108 × 108 dp"));
  EXPECT_TRUE(workspace->legend()->isVisible());
  EXPECT_TRUE(workspace->safeArea()->isVisible());
  EXPECT_EQ(workspace->safeArea()->objectName(), "Android Safe Area");

  editor.project.showSafeArea = false;
  editor.project.showGrid = false;
  workspace->refresh();
  EXPECT_FALSE(workspace->safeArea()->isVisible());
  EXPECT_FALSE(workspace->grid()->isVisible());
}

TEST_F(CanvasWorkspaceTest, TheCompositeShowsOnlyForVisibleMaskedLayers) {
  EXPECT_FALSE(workspace->composite()->isVisible());
  const Uuid mask = editor.add("Mask", 512, 512);
  const Uuid masked = editor.add("Masked", 512, 512);
  editor.layer(masked).maskLayerID = mask;
  workspace->refresh();
  EXPECT_TRUE(workspace->composite()->isVisible());
  workspace->setIsolatedLayerIDs({mask});  // the masked layer is outside the isolation
  // The composite stays until the layer's own image has come.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !workspace->composite()->isVisible(); }));
  EXPECT_FALSE(workspace->layers()->awaitsArtwork());
  // Layer edits never restart the background render.
  renderers.fireTimers();
  const std::size_t backgroundRenders = renderers.requests.size();
  editor.layer(mask).transform.x = 100;
  workspace->refresh();
  renderers.fireTimers();
  EXPECT_EQ(renderers.requests.size(), backgroundRenders);
}

// Each layer's own image grows with the zoom: past a budget the canvas draws
// the layers as one composite and lets their images go, and takes them up
// again once they fit. Whichever takes the artwork over, the artboard never
// stands empty or shows a part of the stack meanwhile: the layers' last
// picture stays until the composite comes, and the composite until every
// layer's image has come.
TEST_F(CanvasWorkspaceTest, LayerImagesPastTheirBudgetGiveWayToOneComposite) {
  std::vector<Uuid> ids;
  for (int i = 0; i < 40; ++i) ids.push_back(editor.add("Full bleed", 512, 512, 1024));
  CanvasWorkspace canvas(editor.bindings(), Binding<PreviewPlatform>::of(platform),
                         Binding<double>::of(zoom), nullptr,
                         {renderers.renderer(), renderers.compositeRenderer(),
                          renderers.layerRenderer()});
  canvas.resize(800, 600);
  canvas.show();
  // Renders asked for at sizes passed by on the way are cancelled.
  auto liveRequests = [&] {
    return std::count_if(renderers.layerRequests.begin(), renderers.layerRequests.end(),
                         [](const auto& request) { return !request.cancellation.isCancelled(); });
  };
  auto imagesHeld = [&] {
    return std::count_if(ids.begin(), ids.end(), [&](const Uuid& id) {
      return !canvas.layers()->frame(id)->previewImage().isNull();
    });
  };
  // The layers' images still to come, or the first `count` of them, of one
  // red level.
  auto deliverLayerImages = [&](std::uint8_t red, std::ptrdiff_t count = -1) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return liveRequests() + imagesHeld() == std::ssize(ids); }));
    std::vector<FakeImageRenderer::LayerRequest> due = std::exchange(renderers.layerRequests, {});
    for (auto& request : due) {
      if (request.cancellation.isCancelled()) continue;
      if (count-- == 0) {
        renderers.layerRequests.push_back(std::move(request));
        continue;
      }
      request.completion(LayerPreviewBitmap{solidImage(red), 0});
    }
    QApplication::processEvents();
  };
  // The composite: the latest live request that is not the background's.
  auto deliverComposite = [&](std::uint8_t red) {
    auto live = [&] {
      return std::find_if(renderers.requests.rbegin(), renderers.requests.rend(),
                          [](const FakeImageRenderer::Request& request) {
                            return !request.cancellation.isCancelled() && isComposite(request);
                          });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return live() != renderers.requests.rend(); }));
    const FakeImageRenderer::Request request = *live();
    renderers.requests.clear();
    request.complete(red);
    // Shown once the composite's delay has passed.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      const QImage& shown = canvas.composite()->image();
      return !shown.isNull() && shown.pixelColor(0, 0).red() == red;
    }));
  };
  auto framesHoldImages = [&] { return imagesHeld() == std::ssize(ids); };
  // The red level shown in the artboard, under the pointer that zooms.
  QWidget* viewport = canvas.scrollArea()->viewport();
  const QPointF at(400, 300);
  auto shownRed = [&] {
    return canvas.grab().toImage().pixelColor(viewport->mapTo(&canvas, at.toPoint())).red();
  };
  auto zoomIn = [&] {
    // Ctrl+wheel up to 400 %: forty images of about 1,900 pixels a side.
    for (int notch = 0; notch < 12; ++notch) {
      QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::ControlModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(viewport, &wheel);
    }
    ASSERT_EQ(zoom, 4);
  };
  deliverLayerImages(200);
  ASSERT_TRUE(framesHoldImages());
  EXPECT_FALSE(canvas.composite()->isVisible());
  EXPECT_EQ(shownRed(), 200);

  zoomIn();
  EXPECT_TRUE(canvas.composite()->isVisible());
  EXPECT_FALSE(canvas.layers()->showsArtwork());
  for (const Uuid& id : ids) EXPECT_TRUE(canvas.layers()->frame(id)->previewImage().isNull());
  EXPECT_EQ(shownRed(), 200) << "the layers' last picture, until the composite comes";

  // Back before the composite came: that picture stays until every image
  // is in, rather than the stack as far as it came.
  canvas.zoomControl()->fitButton()->click();
  EXPECT_TRUE(canvas.composite()->isVisible());
  deliverLayerImages(150, std::ssize(ids) / 2);
  EXPECT_EQ(shownRed(), 200);
  deliverLayerImages(150);
  EXPECT_TRUE(framesHoldImages());
  EXPECT_FALSE(canvas.composite()->isVisible());
  EXPECT_EQ(shownRed(), 150);

  zoomIn();
  EXPECT_EQ(shownRed(), 150);
  deliverComposite(100);
  EXPECT_EQ(shownRed(), 100);

  // The composite shows until the layers' images are all in, then goes.
  canvas.zoomControl()->fitButton()->click();
  EXPECT_TRUE(canvas.composite()->isVisible());
  EXPECT_EQ(shownRed(), 100);
  deliverLayerImages(200);
  EXPECT_FALSE(canvas.composite()->isVisible());
  EXPECT_TRUE(canvas.composite()->image().isNull());
  EXPECT_EQ(shownRed(), 200);
}

TEST_F(CanvasWorkspaceTest, AMarqueeAroundTheArtboardSelectsItsLayers) {
  // The artboard shows at (164, 64) with 472 / 1024 points per unit.
  const Uuid a = editor.add("A", 200, 824), b = editor.add("B", 800, 200);
  workspace->refresh();
  // The layers' surface spans the scroll content over the marquee surface;
  // what it leaves alone past the artboard's edge reaches the one beneath.
  QWidget* content = workspace->scrollArea()->widget();
  const QPoint from(100, 20), to(300, 200);  // from outside the artboard over A
  QWidget* under = content->childAt(from);
  ASSERT_EQ(under, static_cast<QWidget*>(workspace->layers()));
  const QPoint at = under->mapFrom(content, from), over = under->mapFrom(content, to);
  QTest::mousePress(under, Qt::LeftButton, Qt::NoModifier, at);
  QMouseEvent move(QEvent::MouseMove, QPointF(over), under->mapToGlobal(QPointF(over)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(under, &move);
  QTest::mouseRelease(under, Qt::LeftButton, Qt::NoModifier, over);
  EXPECT_EQ(editor.selection, std::set<Uuid>{a});
  EXPECT_EQ(editor.primary, a);
  (void)b;
}

// A layer clicked on the canvas is the one the composite is made ready to
// edit: the next composite is asked for with it, and with none once nothing
// is selected.
TEST_F(CanvasWorkspaceTest, TheCompositeIsMadeReadyForAnEditOfTheLayerClicked) {
  const Uuid mask = editor.add("Mask", 512, 512);
  const Uuid masked = editor.add("Masked", 512, 512);
  const Uuid plate = editor.add("Plate", 800, 200);
  editor.layer(masked).maskLayerID = mask;
  // The composite's next request, on its own timer; the background's, on
  // a longer one, are of another size.
  auto nextComposite = [&]() -> std::optional<FakeImageRenderer::Request> {
    const std::size_t asked = renderers.requests.size();
    workspace->refresh();  // as the editor does after every change
    std::optional<FakeImageRenderer::Request> composite;
    if (!QTest::qWaitFor([&] {
          for (std::size_t i = asked; i < renderers.requests.size() && !composite; ++i)
            if (isComposite(renderers.requests[i])) composite = renderers.requests[i];
          return composite.has_value();
        }))
      return std::nullopt;
    return composite;
  };
  const auto first = nextComposite();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->editing, std::nullopt);

  LayerInteractionOverlay* layers = workspace->layers();
  const QPoint at =
      (layers->frame(plate)->displayCenter() + layers->artboardFrame().topLeft()).toPoint();
  QTest::mouseClick(layers, Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_EQ(editor.primary, plate);
  const auto selected = nextComposite();
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->editing, plate);

  editor.selection.clear();
  editor.primary.reset();
  const auto none = nextComposite();
  ASSERT_TRUE(none);
  EXPECT_EQ(none->editing, std::nullopt);
}

// A layer dragged in a masked project: its moves reach the editor when the
// drag ends, but the composite shows them whenever the drag pauses.
TEST_F(CanvasWorkspaceTest, TheCompositeShowsADragThatPausesBeforeItEnds) {
  const Uuid mask = editor.add("Mask", 512, 512);
  const Uuid masked = editor.add("Masked", 512, 512);
  const Uuid plate = editor.add("Plate", 300, 300, 200);
  editor.layer(masked).maskLayerID = mask;
  workspace->refresh();
  ASSERT_TRUE(workspace->composite()->isVisible());
  // The latest composite asked for with the plate at `x`.
  auto compositeWithPlateAt = [&](double x) {
    return QTest::qWaitFor([&] {
      for (auto request = renderers.requests.rbegin(); request != renderers.requests.rend();
           ++request) {
        if (!isComposite(*request)) continue;
        for (const IconLayer& layer : request->project.layers)
          if (layer.id == plate) return std::abs(layer.transform.x - x) < 1;
      }
      return false;
    });
  };
  LayerInteractionOverlay* layers = workspace->layers();
  const QPoint from =
      (layers->frame(plate)->displayCenter() + layers->artboardFrame().topLeft()).toPoint();
  const double unitsPerPoint = 1024.0 / layers->artboardFrame().width();
  const QPoint by(40, 0);
  auto composites = [&] {
    return std::count_if(renderers.requests.begin(), renderers.requests.end(), isComposite);
  };
  QTest::mousePress(layers, Qt::LeftButton, Qt::NoModifier, from);
  // Held still a while first: the moves that follow come one after
  // another, and none is drawn until the drag pauses.
  QTest::qWait(100);
  const auto pressed = composites();
  for (int step = 1; step <= 4; ++step) QTest::mouseMove(layers, from + by * step / 4);
  EXPECT_EQ(composites(), pressed);
  const double movedTo = 300 + by.x() * unitsPerPoint;
  EXPECT_TRUE(compositeWithPlateAt(movedTo));
  EXPECT_DOUBLE_EQ(editor.layer(plate).transform.x, 300);
  QTest::mouseRelease(layers, Qt::LeftButton, Qt::NoModifier, from + by);
  EXPECT_NEAR(editor.layer(plate).transform.x, movedTo, 1);
}

}  // namespace
}  // namespace pictova
