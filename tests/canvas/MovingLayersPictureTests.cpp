#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <vector>

#include "canvas/MovingLayersPicture.h"
#include "canvas/PictureDifferences.h"
#include "canvas/StillLayerRuns.h"

namespace pictova {
namespace {

// A translucent square of a colour with a darker stripe, 20 points wide,
// drawn with its box's corner at `at`.
StackLayer square(QColor colour, QPointF at) {
  QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
  image.fill(colour);
  QPainter(&image).fillRect(QRect(4, 0, 5, 20), colour.darker());
  return {Uuid::generate(),
          LayerArtworkPlacement{QTransform::fromTranslate(at.x(), at.y()), QRectF(0, 0, 20, 20),
                                image, 0.9, QPainter::CompositionMode_SourceOver},
          true};
}

// Two overlapping squares, as the gesture found them.
std::vector<StackLayer> pair() {
  return {square(QColor(200, 40, 40, 200), {30, 30}), square(QColor(40, 40, 200, 160), {42, 36})};
}

// The layers changed: each box by `change`, in the box's own points.
std::vector<StackLayer> changed(std::vector<StackLayer> layers,
                                const std::vector<QTransform>& change) {
  for (std::size_t index = 0; index < layers.size(); ++index)
    layers[index].artwork->box = change[index] * layers[index].artwork->box;
  return layers;
}

QImage blank(const StackCanvas& canvas) {
  QImage image(canvas.size * int(canvas.pixelRatio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(canvas.pixelRatio);
  image.fill(Qt::transparent);
  return image;
}

// The layers drawn one by one, as a frame without the picture draws them.
QImage oneByOne(const std::vector<StackLayer>& layers, const StackCanvas& canvas) {
  QImage image = blank(canvas);
  QPainter painter(&image);
  painter.translate(canvas.artboardOrigin);
  for (const StackLayer& layer : layers) layer.artwork->paint(painter);
  return image;
}

// The picture stands for the layers only while they all moved alike by
// whole device pixels, and then draws what they would one by one.
TEST(MovingLayersPicture, StandsForItsLayersMovedAlikeByWholePixels) {
  const QTransform turned = QTransform().rotate(10);
  struct Case {
    const char* label;
    double pixelRatio;
    std::vector<QTransform> change;  // of each layer's box
    bool stands;
  };
  const Case cases[] = {
      {"unmoved", 1, {QTransform(), QTransform()}, true},
      {"moved alike by whole pixels",
       1,
       {QTransform::fromTranslate(7, -3), QTransform::fromTranslate(7, -3)},
       true},
      {"moved alike by half a point, a whole pixel at twice the pixels",
       2,
       {QTransform::fromTranslate(0.5, 1), QTransform::fromTranslate(0.5, 1)},
       true},
      {"moved alike by half a pixel",
       1,
       {QTransform::fromTranslate(0.5, 0), QTransform::fromTranslate(0.5, 0)},
       false},
      {"moved apart", 1, {QTransform::fromTranslate(7, 0), QTransform::fromTranslate(8, 0)}, false},
      // Their boxes' corners stay put: only the turn tells them apart.
      {"turned alike about their corners", 1, {turned, turned}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const StackCanvas canvas{{120, 100}, c.pixelRatio, {10, 5}};
    const std::vector<StackLayer> drawn = pair();
    StillLayerRuns runs;
    const auto picture = MovingLayersPicture::draw(drawn, 0, drawn.size(), canvas, runs, nullptr);
    ASSERT_TRUE(picture);
    const std::vector<StackLayer> now = changed(drawn, c.change);
    const std::optional<QPointF> place = picture->placeFor(now, canvas);
    EXPECT_EQ(place.has_value(), c.stands);
    if (place) {
      QImage painted = blank(canvas);
      QPainter painter(&painted);
      picture->paint(painter, *place);
      painter.end();
      EXPECT_LE(largestDifference(painted, oneByOne(now, canvas)), 2);
    }
  }
}

// One picture cannot stand for layers that do not all move, that blend
// otherwise than normally, or that reach past the widget, whose edge would
// have cut it; nor is one needed for a single layer.
TEST(MovingLayersPicture, IsNotDrawnWhereItCannotStandForTheLayers) {
  const StackCanvas canvas{{120, 100}, 1, {10, 5}};
  struct Case {
    const char* label;
    void (*change)(std::vector<StackLayer>&);
  };
  const Case cases[] = {
      {"one layer still", [](std::vector<StackLayer>& l) { l[1].moving = false; }},
      {"one layer multiplying",
       [](std::vector<StackLayer>& l) { l[0].artwork->mode = QPainter::CompositionMode_Multiply; }},
      {"past the widget's edge",
       [](std::vector<StackLayer>& l) { l[1].artwork->box.translate(100, 0); }},
      {"a single layer", [](std::vector<StackLayer>& l) { l.pop_back(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<StackLayer> layers = pair();
    c.change(layers);
    StillLayerRuns runs;
    EXPECT_FALSE(MovingLayersPicture::draw(layers, 0, layers.size(), canvas, runs, nullptr));
  }
}

// A stack of 17 runs of 8 translucent squares, spread over the canvas; the
// topmost multiplies when `multiplyingTop`, which leaves the runs without
// prefixes or a picture of the whole stack.
std::vector<StackLayer> seventeenRuns(bool multiplyingTop = false) {
  std::vector<StackLayer> stack;
  for (int index = 0; index < 136; ++index) {
    const QColor colour = QColor::fromHsv(index * 37 % 360, 200, 220, 120 + index % 5 * 25);
    stack.push_back(square(colour, QPointF(index * 13 % 150, index * 7 % 110)));
    if (multiplyingTop && index == 135)
      stack.back().artwork->mode = QPainter::CompositionMode_Multiply;
  }
  return stack;
}

// The layers beneath a gesture are drawn from the largest prefix of runs
// kept that they cover, with the bytes of their runs blended one by one; a
// prefix whose runs changed stands for nothing until it is drawn again.
TEST(StillLayerRuns, LayersFromTheBottomAreDrawnFromThePrefixTheyCover) {
  const StackCanvas canvas{{180, 140}, 1, {4, 6}};
  const std::vector<StackLayer> stack = seventeenRuns();
  // The same layers but the topmost, in runs alone.
  std::vector<StackLayer> alone = seventeenRuns(true);
  std::copy(stack.begin(), stack.end() - 1, alone.begin());
  StillLayerRuns runs, runsAlone;
  runs.drawAll(stack, canvas, nullptr);
  runsAlone.drawAll(alone, canvas, nullptr);
  ASSERT_EQ(runs.prefixesKept(), 2u);  // of 8 and 16 runs
  ASSERT_EQ(runsAlone.prefixesKept(), 0u);

  // The picture drawn on the canvas: a picture drawn from pictures may
  // reach a transparent pixel further.
  auto beneath = [&](StillLayerRuns& kept, const std::vector<StackLayer>& layers, std::size_t count,
                     int& used) {
    const StackPicture picture =
        kept.pictureOf(std::span(layers).first(count), 0, layers.size(), canvas, nullptr, used);
    QImage painted = blank(canvas);
    QPainter painter(&painted);
    picture.paint(painter);
    return painted;
  };
  struct Case {
    std::size_t count;   // layers from the bottom
    std::size_t pieces;  // drawn from: prefixes, runs and layers
  };
  for (const Case& c : {Case{130, 1 + 2}, Case{128, 1}, Case{100, 1 + 4 + 4}, Case{64, 1},
                        Case{60, 7 + 4}, Case{5, 5}}) {
    const std::size_t count = c.count;
    SCOPED_TRACE(count);
    std::vector<StackPicture> pictures;
    EXPECT_EQ(
        runs.piecesOf(std::span(stack).first(count), 0, stack.size(), canvas, pictures).size(),
        c.pieces);
    int used = 0, usedAlone = 0;
    const QImage picture = beneath(runs, stack, count, used);
    EXPECT_EQ(used, int(count / 8));
    EXPECT_TRUE(picture == beneath(runsAlone, alone, count, usedAlone));
    EXPECT_EQ(usedAlone, used);
  }

  // A layer of the fourth run changed: the prefixes cover it, so the runs
  // beside it stand for their layers alone until they are all drawn again.
  std::vector<StackLayer> changedStack = stack;
  changedStack[27] = square(Qt::green, {60, 50});
  changedStack[27].id = stack[27].id;
  int used = 0;
  const QImage drawn = beneath(runs, changedStack, 130, used);
  EXPECT_EQ(used, 15);
  EXPECT_TRUE(drawn == beneath(runsAlone, changedStack, 130, used));
  runs.drawAll(changedStack, canvas, nullptr);
  EXPECT_EQ(runs.prefixesKept(), 2u);
  used = 0;
  beneath(runs, changedStack, 130, used);
  EXPECT_EQ(used, 16);
}

}  // namespace
}  // namespace pictova
