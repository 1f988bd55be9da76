// The canvas of a shown editor window near and past the artboard's edge,
// driven by pointer and wheel events through the window, as a hand would.
#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <numbers>

#include "EditorTestSupport.h"
#include "canvas/CanvasWorkspace.h"
#include "canvas/InteractiveLayerFrame.h"
#include "canvas/LayerInteractionOverlay.h"
#include "canvas/MaskedArtworkCompositeView.h"
#include "editor/EditorWindow.h"

namespace pictova {
namespace {

using testing::RecoverySetup;
using Handle = CanvasInteractionMath::ResizeHandle;

IconLayer square(const std::string& name, LayerTransform transform) {
  IconLayer layer = testing::namedLayer(name);
  layer.transform = transform;
  return layer;
}

struct CanvasEdgeTest : ::testing::Test {
  RecoverySetup recovery;
  IconProject document;
  std::unique_ptr<EditorWindow> window;

  void open(std::vector<IconLayer> layers) {
    document.layers = std::move(layers);
    window = std::make_unique<EditorWindow>(
        Binding<IconProject>::of(document), [] { return std::nullopt; },
        recovery.editorEnvironment());
    window->resize(1480, 920);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  CanvasWorkspace& canvas() { return window->canvas(); }
  const IconLayer& layer(std::size_t index) { return document.layers.at(index); }
  InteractiveLayerFrame& frame(std::size_t index) {
    return *canvas().layers()->frame(layer(index).id);
  }

  // A point of the artboard ("iconArtboard" points) in the window.
  QPoint inWindow(QPointF artboardPoint) {
    LayerInteractionOverlay* layers = canvas().layers();
    return layers->mapTo(window.get(),
                         (artboardPoint + layers->artboardFrame().topLeft()).toPoint());
  }
  // A point of a layer's frame box (handles included) in the window.
  QPoint inWindow(std::size_t index, QPointF boxPoint) {
    return inWindow(frame(index).boxTransform().map(boxPoint));
  }
  // Whether the canvas shows that window point, and nothing covers it.
  bool onCanvas(QPoint point) {
    QWidget* viewport = canvas().scrollArea()->viewport();
    return viewport->rect().contains(viewport->mapFrom(window.get(), point)) &&
           viewport->isAncestorOf(window->childAt(point));
  }

  // Press, move in even steps, release: through the window, so each event
  // goes to the widget under the pointer and the press's grab.
  void drag(QPoint from, std::vector<QPoint> path) {
    QWindow* handle = window->windowHandle();
    QTest::mouseMove(handle, from);
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    for (QPoint point : path) QTest::mouseMove(handle, point);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, path.back());
    QApplication::processEvents();
  }
  void drag(QPoint from, QPoint to, int steps = 10) {
    std::vector<QPoint> path;
    for (int step = 1; step <= steps; ++step) path.push_back(from + (to - from) * step / steps);
    drag(from, path);
  }
};

TEST_F(CanvasEdgeTest, AFullBleedLayerShowsItsRotationKnobAndTurnsByIt) {
  open({square("Full bleed", {512, 512, 1024, 1024, 0})});
  window->editor().setSelection({layer(0).id}, layer(0).id);
  QApplication::processEvents();
  ASSERT_TRUE(frame(0).showsHandles());

  // The knob sits above the artboard's top edge; a quarter circle around
  // the layer's centre turns it a quarter clockwise.
  const QSizeF size = frame(0).displaySize();
  const QPoint knob = inWindow(0, InteractiveLayerFrame::rotationKnobCenter(size));
  const QPoint centre = inWindow(frame(0).displayCenter());
  ASSERT_LT(knob.y(), inWindow(QPointF(0, 0)).y());
  ASSERT_TRUE(onCanvas(knob));
  const double radius = centre.y() - knob.y();
  std::vector<QPoint> arc;
  for (int step = 1; step <= 12; ++step) {
    const double angle = step * std::numbers::pi / 24;  // from straight up, clockwise
    arc.push_back(centre + QPoint(int(std::lround(radius * std::sin(angle))),
                                  int(std::lround(-radius * std::cos(angle)))));
  }
  drag(knob, arc);
  EXPECT_NEAR(layer(0).transform.rotation, 90, 0.5);
  EXPECT_EQ(window->editor().state().selectedLayerIDs, std::set<Uuid>{layer(0).id});
}

TEST_F(CanvasEdgeTest, ALayerHalfPastTheRightEdgeResizesByItsRightHandle) {
  open({square("Past the edge", {1024, 512, 200, 200, 0})});
  window->editor().setSelection({layer(0).id}, layer(0).id);
  QApplication::processEvents();

  const QPoint handle =
      inWindow(0, InteractiveLayerFrame::resizeHandleCenter(Handle::right, frame(0).displaySize()));
  ASSERT_GT(handle.x(), inWindow(QPointF(frame(0).artboardScale() * 1024, 0)).x());
  ASSERT_TRUE(onCanvas(handle + QPoint(20, 0)));
  const double scale = frame(0).artboardScale();
  drag(handle, handle + QPoint(20, 0));
  // The left edge stays; the right one follows the pointer.
  EXPECT_NEAR(layer(0).transform.width, 200 + 20 / scale, 1e-6);
  EXPECT_NEAR(layer(0).transform.x - layer(0).transform.width / 2, 924, 1e-6);
}

TEST_F(CanvasEdgeTest, AMultiLayerDragAcrossTheEdgeStaysUnderThePointer) {
  // B's right edge crosses the artboard's as they move: the scroll room
  // around the artboard grows, which must not carry the layers further.
  open({square("A", {600, 600, 400, 200, 0}), square("B", {700, 300, 400, 200, 0})});
  window->editor().setSelection({layer(0).id, layer(1).id}, layer(0).id);
  QApplication::processEvents();
  const double scale = frame(0).artboardScale();
  const QPoint from = inWindow(frame(0).displayCenter());
  ASSERT_TRUE(onCanvas(from));
  drag(from, from + QPoint(80, 0), 16);
  EXPECT_NEAR(layer(0).transform.x, 600 + 80 / scale, 1e-6);
  EXPECT_NEAR(layer(1).transform.x, 700 + 80 / scale, 1e-6);
  EXPECT_EQ(layer(0).transform.y, 600);
  EXPECT_GT(layer(1).transform.x + 200, 1024);  // it did cross
  // Once the drag is over the scroll room takes in the moved layer.
  EXPECT_GT(canvas().geometry().insets.right(), 48 + 50 * scale);
}

TEST_F(CanvasEdgeTest, WithAMaskedLayerArtworkPastTheEdgeStillShows) {
  // A red disc half past the right edge, and a masked layer, which has
  // every layer drawn as one composite.
  IconLayer red = square("Past the edge", {1024, 512, 200, 200, 0});
  red.fill = {1, 0, 0, 1};
  IconLayer mask = square("Mask", {300, 300, 200, 200, 0});
  IconLayer masked = square("Masked", {300, 300, 300, 300, 0});
  masked.fill = {0, 0, 1, 1};
  masked.maskLayerID = mask.id;
  open({red, mask, masked});
  ASSERT_TRUE(canvas().composite()->isVisible());

  const double scale = frame(0).artboardScale();
  auto at = [&](QPointF units) {
    return inWindow(QPointF(units.x() * scale, (1024 - units.y()) * scale));
  };
  auto shownAt = [&](QPointF units) {
    return canvas().grab().toImage().pixelColor(canvas().mapFrom(window.get(), at(units)));
  };
  const QPointF past(1080, 512);
  ASSERT_GT(at(past).x(), at({1024, 512}).x() + 20);
  ASSERT_TRUE(onCanvas(at(past)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return shownAt(past) == QColor(255, 0, 0); }, 10000))
      << shownAt(past).name().toStdString();
  EXPECT_EQ(shownAt({1060, 580}), QColor(255, 0, 0));
  // Inside the artboard the composite shows as before: the red disc up to
  // the edge, the masked layer through its mask.
  EXPECT_EQ(shownAt({990, 512}), QColor(255, 0, 0));
  EXPECT_EQ(shownAt({300, 300}), QColor(0, 0, 255));
  EXPECT_NE(shownAt({300, 420}), QColor(0, 0, 255));
}

TEST_F(CanvasEdgeTest, ControlWheelPartsOfANotchAddUpToAZoomStep) {
  open({});
  const QPoint at = canvas().mapTo(window.get(), canvas().rect().center());
  QWidget* under = window->childAt(at);
  ASSERT_TRUE(canvas().scrollArea()->viewport()->isAncestorOf(under));
  auto turn = [&](int eighths) {
    const QPointF local = under->mapFrom(window.get(), at);
    QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(0, eighths * 2), QPoint(0, eighths),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    // As from the window system (QTest's way), so that it travels up from
    // the widget under the pointer.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(under, &wheel);
  };
  // A touchpad's quarter notches: nothing until the fourth, then one step.
  for (int part = 1; part <= 3; ++part) {
    turn(30);
    EXPECT_EQ(window->editor().state().zoom, 1) << part;
  }
  turn(30);
  EXPECT_EQ(window->editor().state().zoom, 1.25);
  // Back out by two notches in uneven parts.
  for (int eighths : {-100, -100, -40}) turn(eighths);
  EXPECT_EQ(window->editor().state().zoom, 0.75);
}

}  // namespace
}  // namespace pictova
