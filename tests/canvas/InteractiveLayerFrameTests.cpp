/*
 * Drives a whole layer frame through press, drag and release and checks what reaches its host:
 * layer writes, interaction brackets, guides and render requests. During a move or resize the
 * frame keeps the changed transform to itself and writes the layer on release; a reset drops it
 * unwritten. After the test changes the layer or the inputs directly, it calls update so that the
 * frame takes notice. Renders and timers come from the fake, so debouncing and late answers run
 * without waiting.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "canvas/FakeImageRenderer.h"
#include "canvas/HeldModifiers.h"
#include "canvas/InteractiveLayerFrame.h"

namespace pictova {
namespace {

using Frame = InteractiveLayerFrame;
using Handle = CanvasInteractionMath::ResizeHandle;
using namespace held;

// One frame on a 1024-point artboard (1 point per unit) with its host's
// closures counted. The layer, 200 × 100 units, is centred at (512, 512).
struct InteractiveLayerFrameTest : ::testing::Test {
  IconLayer layer = [] {
    IconLayer l;
    l.kind = LayerKind::shape;
    l.name = "Badge";
    l.transform = {512, 512, 200, 100, 0};
    return l;
  }();
  int layerWrites = 0, began = 0, ended = 0, prepared = 0, selects = 0, selectionMoves = 0;
  // What the host answers to a selection move. False leaves the move to the frame, which then
  // moves its single layer itself.
  bool selectionTakesMoves = false;
  // Starts with a guide showing, so that a test can tell clearing the guides from never touching
  // them.
  CanvasAlignmentGuides guides{{1}, {}};
  FakeImageRenderer renders;
  Frame::Inputs inputs = [] {
    Frame::Inputs i;
    i.selected = i.showsControls = true;
    i.canvasSize = {1024, 1024};
    return i;
  }();
  // Declared last so that it is destroyed first: a frame that goes away in mid-gesture still calls
  // back into the counters, guides and renderer above.
  std::unique_ptr<Frame> frame;

  void SetUp() override { make(); }

  // Builds the frame afresh from the present layer and inputs; tests call it again after changing
  // what the frame should see from the start.
  void make() {
    Frame::Host host;
    host.layer = {[this] { return layer; },
                  [this](const IconLayer& value) {
                    layer = value;
                    ++layerWrites;
                  }};
    host.guides = Binding<CanvasAlignmentGuides>::of(guides);
    host.actions.onInteractionBegan = [this] { ++began; };
    host.actions.onInteractionEnded = [this] { ++ended; };
    host.actions.prepareForDrag = [this] { ++prepared; };
    host.actions.translateSelection = [this](auto&&...) {
      ++selectionMoves;
      return selectionTakesMoves;
    };
    host.actions.duplicateAndTranslateSelection = [](auto&&...) { return false; };
    host.actions.rotateSelection = [](auto&&...) { return false; };
    host.select = [this] { ++selects; };
    host.renderer = renders.layerRenderer();
    host.scheduler = renders.scheduler();
    // The old frame goes before the new one is built, so its closing callbacks cannot run after
    // the new frame has begun to use the same bindings.
    frame.reset();
    frame = std::make_unique<Frame>(std::move(host), inputs);
  }

  // A body drag from the layer's centre through the given points.
  void dragBody(std::initializer_list<QPointF> steps) {
    const QPointF centre(512, 512);
    frame->press(Frame::Body{}, centre);
    QPointF last = centre;
    for (QPointF step : steps) frame->drag(last = centre + step, none);
    frame->release(last, none);
  }
};

// The steps are measured from the press, not from one another: the last is 50 points, so x goes
// from 512 to 562 at one point per unit.
TEST_F(InteractiveLayerFrameTest, ASingleLayerMoveWritesTheLayerOnceAtTheEnd) {
  const QPointF centre(512, 512);
  frame->press(Frame::Body{}, centre);
  frame->drag(centre + QPointF(1, 1), none);  // under 2 points: not a drag yet
  EXPECT_EQ(began, 0);
  for (int step = 1; step <= 5; ++step) frame->drag(centre + QPointF(10 * step, 0), none);
  ASSERT_TRUE(frame->interactionTransform());
  EXPECT_EQ(frame->interactionTransform()->x, 562);
  EXPECT_EQ(frame->displayCenter(), QPointF(562, 512));
  // The layer itself is still unchanged; only the frame's interaction transform has moved.
  EXPECT_EQ(layerWrites, 0);
  frame->release(centre + QPointF(50, 0), none);
  EXPECT_EQ(layerWrites, 1);
  EXPECT_EQ(layer.transform.x, 562);
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(selects, 0);
  EXPECT_FALSE(frame->interactionTransform());
  EXPECT_EQ(guides, CanvasAlignmentGuides::empty());
}

// Once the host accepts the move, the frame keeps no transform of its own and writes nothing,
// which would otherwise move the layer twice. The release is passed on as well, hence three calls
// for two steps.
TEST_F(InteractiveLayerFrameTest, ASelectionMoveIsLeftToTheHost) {
  selectionTakesMoves = true;
  dragBody({{10, 0}, {20, 0}});
  EXPECT_EQ(selectionMoves, 3);  // two changes and the end
  EXPECT_EQ(layerWrites, 0);
  EXPECT_FALSE(frame->interactionTransform());
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
}

// A press alone opens nothing. Selecting happens on a release that had no drag before it.
TEST_F(InteractiveLayerFrameTest, AClickSelectsWithoutAnInteraction) {
  frame->press(Frame::Body{}, {512, 512});
  frame->release({512, 512}, none);
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(began + ended + layerWrites, 0);
}

// The lock wins over both kinds of handles, even with a gradient present and being edited.
TEST_F(InteractiveLayerFrameTest, ALockedLayerShowsNoHandlesAndOpensNothing) {
  layer.isLocked = true;
  layer.gradient = IconGradient::makeDefault();
  inputs.editsGradient = true;
  make();
  EXPECT_FALSE(frame->showsHandles());
  EXPECT_FALSE(frame->showsGradientOverlay());
  EXPECT_FALSE(frame->hitTest({512 + 100, 512}, true));  // the right handle's place
  ASSERT_TRUE(frame->hitTest({512, 512}, false));        // the body still takes clicks
  dragBody({{10, 0}, {40, 0}});
  EXPECT_EQ(began + ended + prepared + layerWrites, 0);
  EXPECT_EQ(layer.transform.x, 512);
  frame->press(Frame::Body{}, {512, 512});
  frame->release({512, 512}, none);
  // One in total, so the drag above did not count as a click.
  EXPECT_EQ(selects, 1);
}

// The layer's right edge is at 512 + 100 = 612. The rotation handle sits 30 points above the top
// edge, at 512 - 50 - 30 = 432.
TEST_F(InteractiveLayerFrameTest, HandlesShowOnlyForAUsablePrimaryLayer) {
  EXPECT_TRUE(frame->showsHandles());
  EXPECT_TRUE(std::holds_alternative<Handle>(*frame->hitTest({612, 512}, true)));
  EXPECT_TRUE(std::holds_alternative<Frame::Rotation>(*frame->hitTest({512, 512 - 50 - 30}, true)));
  inputs.canvasSize = {0, 600};  // unusable: no scale, no handles, no body
  frame->update(inputs);
  EXPECT_FALSE(frame->showsHandles());
  EXPECT_FALSE(frame->hitTest({44, 44}, false));
  EXPECT_EQ(frame->boxSize(), QSizeF(88, 88));
  inputs.canvasSize = {1024, 1024};
  layer.transform.width = 0.5;  // narrower than a point
  frame->update(inputs);
  EXPECT_FALSE(frame->showsHandles());
  // With the gradient being edited: the gradient handles, only for gradient data.
  layer.transform.width = 200;
  // Editing the gradient hides the resize handles even while the layer has no gradient to show
  // handles for.
  inputs.editsGradient = true;
  frame->update(inputs);
  EXPECT_FALSE(frame->showsHandles());
  EXPECT_FALSE(frame->showsGradientOverlay());
  layer.gradient = IconGradient::makeDefault();
  frame->update(inputs);
  EXPECT_TRUE(frame->showsGradientOverlay());
  ASSERT_TRUE(frame->gradientOverlay());
  EXPECT_EQ(frame->gradientOverlay()->size(), QSizeF(200, 100));
}

// The centre moves 40 points across a width of 200, a fifth of it, so centerX goes from 0.5 to
// 0.7. The overlay announces each change, but the frame passes only one beginning on to the host.
TEST_F(InteractiveLayerFrameTest, AGradientDragIsOneBracketedInteraction) {
  layer.gradient = IconGradient::makeDefault();
  inputs.editsGradient = true;
  make();
  // The gradient centre sits at the layer's centre.
  ASSERT_TRUE(std::holds_alternative<Frame::GradientHandles>(*frame->hitTest({512, 512}, true)));
  frame->press(Frame::GradientHandles{}, {512, 512});
  frame->drag({532, 512}, none);
  frame->drag({552, 512}, none);
  frame->release({552, 512}, none);
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_DOUBLE_EQ(layer.gradient->centerX, 0.7);
  EXPECT_EQ(layer.transform.x, 512);
}

// Each case cuts off a different gesture in a different way, and each must end it exactly once,
// clear the guides and leave the layer as it was.
TEST_F(InteractiveLayerFrameTest, AResetMidGestureEndsItOnceAndLaterEventsDoNothing) {
  struct Case {
    const char* name;
    Frame::Target target;
    QPointF pressAt;
    std::function<void(InteractiveLayerFrameTest&)> interrupt;
  };
  const Case cases[] = {
      {"deselected during a move",
       Frame::Body{},
       {512, 512},
       [](auto& t) {
         t.inputs.selected = t.inputs.showsControls = false;
         t.frame->update(t.inputs);
       }},
      {"another primary during a resize",
       Handle::right,
       {612, 512},
       [](auto& t) {
         t.inputs.showsControls = false;
         t.frame->update(t.inputs);
       }},
      {"scene change during a rotation",
       Frame::Rotation{},
       {512, 432},
       [](auto& t) { t.frame->resetInteraction(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Zeroed before make, which destroys the previous frame: the single end counted below
    // therefore also shows that an idle frame going away reports none.
    began = ended = layerWrites = 0;
    // The case before may have switched these off.
    inputs.selected = inputs.showsControls = true;
    make();
    frame->press(c.target, c.pressAt);
    frame->drag(c.pressAt + QPointF(30, 30), none);
    // Set by hand, so that the interruption has something to clear whatever the drag itself
    // showed.
    guides = {{100}, {}};
    EXPECT_TRUE(frame->interactionTransform());
    c.interrupt(*this);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(frame->interactionTransform());
    EXPECT_EQ(guides, CanvasAlignmentGuides::empty());
    // The pointer is still down when the gesture is cut off, so further events arrive. They must
    // neither reopen it nor write the abandoned transform.
    frame->drag(c.pressAt + QPointF(60, 60), none);
    frame->release(c.pressAt + QPointF(60, 60), none);
    frame->resetInteraction();
    frame.reset();  // the frame going away ends nothing twice
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(layerWrites, 0);
    EXPECT_EQ(layer.transform, (LayerTransform{512, 512, 200, 100, 0}));
  }
}

// The right edge travels from 612 to 662, so the width becomes 250 and the centre 537; the
// vertical travel has no effect. The final size skips the debounce: a request is there without a
// timer having fired.
TEST_F(InteractiveLayerFrameTest, AResizeWritesOnceAndRendersTheNewSizeAtOnce) {
  const std::size_t rendersBefore = renders.layerRequests.size();
  frame->press(Handle::right, {612, 512});
  frame->drag({637, 530}, none);
  frame->drag({662, 530}, none);
  EXPECT_EQ(frame->displaySize(), QSizeF(250, 100));  // stretched live
  frame->release({662, 530}, none);
  EXPECT_EQ(layerWrites, 1);
  EXPECT_EQ(layer.transform, (LayerTransform{537, 512, 250, 100, 0}));
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(renders.timers.empty());
  ASSERT_EQ(renders.layerRequests.size(), rendersBefore + 1);
  EXPECT_EQ(renders.layerRequests.back().layer.transform.width, 250);
}

// Position, rotation and opacity leave the preview layer equal, so they schedule nothing. A new
// fill does.
TEST_F(InteractiveLayerFrameTest, OnlyPixelChangesRenderAgain70msAfterTheLast) {
  ASSERT_EQ(renders.layerRequests.size(), 1u);  // on appearing, without delay
  layer.transform.x = 100;
  layer.transform.rotation = 30;
  layer.opacity = 0.2;
  frame->update(inputs);
  EXPECT_TRUE(renders.timers.empty());
  layer.fill = {0, 0, 1, 1};
  frame->update(inputs);
  layer.fill = {0, 1, 0, 1};
  frame->update(inputs);
  // The scheduler has no way to take a timer back, so each change adds one and an outdated timer
  // must do nothing when it fires.
  ASSERT_EQ(renders.timers.size(), 2u);
  EXPECT_EQ(renders.timers[0].first, std::chrono::milliseconds(70));
  renders.fireTimers();  // the first timer is stale: one render
  ASSERT_EQ(renders.layerRequests.size(), 2u);
  // The render uses the last fill, not the one that was current when the first timer was set.
  EXPECT_EQ(renders.layerRequests[1].layer.fill, (RGBAColor{0, 1, 0, 1}));
  inputs.showsArtwork = false;  // the composite takes over: the render stops
  frame->update(inputs);
  EXPECT_TRUE(renders.layerRequests[1].cancellation.isCancelled());
}

// Cancelling only marks the token, and a renderer may still answer. The answers come in reverse
// here: red 200 from the current request, then red 10 from the cancelled one, which must not
// replace it.
TEST_F(InteractiveLayerFrameTest, ACancelledRenderThatFinishesLateNeverShows) {
  auto bitmap = [](std::uint8_t red) { return LayerPreviewBitmap{solidImage(red), 0}; };
  ASSERT_EQ(renders.layerRequests.size(), 1u);
  layer.fill = {0, 0, 1, 1};
  frame->update(inputs);  // cancels the first render
  renders.fireTimers();
  ASSERT_EQ(renders.layerRequests.size(), 2u);
  renders.layerRequests[1].completion(bitmap(200));
  renders.layerRequests[0].completion(bitmap(10));  // late, and cancelled
  // Lets deliveries that go through the event loop arrive before the preview is checked.
  QCoreApplication::processEvents();
  ASSERT_FALSE(frame->previewImage().isNull());
  EXPECT_EQ(frame->previewImage().pixelColor(0, 0).red(), 200);
  // No bitmap at all: the last preview stays.
  layer.fill = {1, 0, 0, 1};
  frame->update(inputs);
  renders.fireTimers();
  renders.layerRequests.back().completion(std::nullopt);
  QCoreApplication::processEvents();
  EXPECT_EQ(frame->previewImage().pixelColor(0, 0).red(), 200);
}

// One step is 2 units of size or 1 degree, and the centre stays put, unlike in a drag of the same
// handle. From 17 a step down would give 15 and is held at 16; 359.5 + 1 wraps to 0.5.
TEST_F(InteractiveLayerFrameTest, AccessibilityStepsWriteAtOnce) {
  struct Case {
    const char* name;
    double width, height, rotation;
    std::function<void(Frame&)> adjust;
    LayerTransform expected;
  };
  const Case cases[] = {
      {"top down to 16",
       200,
       17,
       0,
       [](Frame& f) { f.adjustLayerSize(Handle::top, -1); },
       {512, 512, 200, 16, 0}},
      {"and no lower",
       200,
       16,
       0,
       [](Frame& f) { f.adjustLayerSize(Handle::top, -1); },
       {512, 512, 200, 16, 0}},
      {"right grows the width alone",
       200,
       100,
       0,
       [](Frame& f) { f.adjustLayerSize(Handle::right, +1); },
       {512, 512, 202, 100, 0}},
      {"a corner grows both",
       200,
       100,
       0,
       [](Frame& f) { f.adjustLayerSize(Handle::bottomLeft, +1); },
       {512, 512, 202, 102, 0}},
      {"359.5 + 1",
       200,
       100,
       359.5,
       [](Frame& f) { f.adjustLayerRotation(+1); },
       {512, 512, 200, 100, 0.5}},
      {"0 - 1",
       200,
       100,
       0,
       [](Frame& f) { f.adjustLayerRotation(-1); },
       {512, 512, 200, 100, 359}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer.transform = {512, 512, c.width, c.height, c.rotation};
    frame->update(inputs);
    began = ended = 0;
    c.adjust(*frame);
    EXPECT_EQ(layer.transform, c.expected);
    // Each step is complete in itself, so no interaction is opened around it.
    EXPECT_EQ(began + ended, 0);
  }
}

}  // namespace
}  // namespace pictova
