#include <gtest/gtest.h>
#include <malloc.h>

#include <vector>

#include "fixtures/EveryKindProject.h"
#include "fixtures/FixtureLayers.h"
#include "render/DrawingContext.h"
#include "render/IncrementalCanvas.h"
#include "render/KeptGlassGroups.h"
#include "render/LayerInks.h"
#include "render/SameBytes.h"

namespace pictova {
namespace {

// A canvas drawn through a painter that notes which layers each call drew,
// and which of them drew the latest drawing's project: the project as it
// was when painter() was asked before, for the drawing before.
struct NotingPainter {
  explicit NotingPainter(const IconProject& drawn, int pixels = 64)
      : project(drawn), side(pixels) {}

  const IconProject& project;
  int side;
  std::vector<IconRenderer::DrawOptions> calls;
  std::vector<bool> fromLatest;             // by call
  std::vector<std::int64_t> redrawnPixels;  // by call that redraws
  IconProject drawing, latest;

  void clear() {
    calls.clear();
    fromLatest.clear();
    redrawnPixels.clear();
  }
  IncrementalCanvas::Painter painter() {
    latest = std::exchange(drawing, project);
    auto over = [this](const IconProject& drawn, bool isLatest) {
      return
          [this, drawn = &drawn, isLatest](cairo_t* cr, const IconRenderer::DrawOptions& options) {
            calls.push_back(options);
            fromLatest.push_back(isLatest);
            if (options.redraw) redrawnPixels.push_back(options.redraw->changed.pixelCount());
            DrawingContext context(cr, side);
            IconRenderer::drawProject(context, *drawn, options);
          };
    };
    return {[this](const IconRenderer::DrawOptions& options) {
              calls.push_back(options);
              fromLatest.push_back(false);
              return IconRenderer::drawCanvas(side, RenderedImage::Format::transparent, project,
                                              options);
            },
            over(project, false), over(latest, true), std::size_t(4) * side * side};
  }
};

// A large turned plate whose shadow crosses its edges.
IconLayer shadowedPlate() {
  IconLayer plate =
      testing::fixtureLayer(LayerKind::shape, {512, 512, 600, 600, 5}, {0.1, 0.3, 0.7, 1});
  plate.shadowOpacity = 0.5;
  plate.shadowRadius = 20;
  return plate;
}

// A title with a shadow low on the icon.
IconLayer shadowedTitle() {
  IconLayer title = testing::fixtureLayer(LayerKind::text, {512, 812, 500, 100, 0}, {1, 1, 1, 1});
  title.text = "Edge";
  title.fontSize = 80;
  title.shadowOpacity = 0.6;
  title.shadowRadius = 10;
  return title;
}

// A glass star in the icon's middle.
IconLayer glassStar() {
  IconLayer glass = testing::fixtureLayer(LayerKind::symbol, {512, 540, 160, 160, 0}, {1, 1, 1, 1});
  glass.symbolName = "star.fill";
  glass.glassEnabled = true;
  return glass;
}

// A small photo of rings, for a layer drawn through a mask.
constexpr testing::RingedPhoto ringedPhoto{.size = 64,
                                           .from = {0.9, 0.3, 0.2, 1},
                                           .to = {0.2, 0.4, 0.9, 1},
                                           .ringOpacity = 0.6,
                                           .ringWidth = 4,
                                           .firstRing = 10,
                                           .ringStep = 8,
                                           .ringsEnd = 31};

// Where an edit changed a canvas: a bitmap tall enough to be compared in
// several parts at once, changed in a few tiles of rows far apart, and in
// runs of tiles along a row, gives each tile that differs and no other.
TEST(PixelRegion, DifferingHoldsTheTilesThatDifferAcrossAllOfATallBitmap) {
  auto drawn = [](const std::vector<PixelRegion::Box>& reds) {
    return *RenderedImage::draw(300, 2000, RenderedImage::Format::transparent, [&](cairo_t* cr) {
      cairo_set_source_rgb(cr, 0, 0, 1);
      cairo_paint(cr);
      cairo_set_source_rgb(cr, 1, 0, 0);
      for (const auto& box : reds) cairo_rectangle(cr, box.x, box.y, box.width, box.height);
      cairo_fill(cr);
    });
  };
  const RenderedImage before = drawn({});
  const RenderedImage after = drawn({{0, 0, 1, 1}, {40, 990, 40, 3}, {299, 1999, 1, 1}});
  const PixelRegion changed = PixelRegion::differing(before, after, 16);
  // The tiles of 16 pixels: the corners' and the run from 32 to 80 across
  // in the rows of tiles from 976 to 1008.
  for (const PixelRegion::Box box :
       {PixelRegion::Box{0, 0, 16, 16}, {32, 976, 48, 32}, {288, 1984, 12, 16}})
    EXPECT_TRUE(changed.contains(box)) << box.x << "," << box.y;
  EXPECT_TRUE(changed.without(PixelRegion({{0, 0, 16, 16}, {32, 976, 48, 32}, {288, 1984, 12, 16}}))
                  .isEmpty());
  EXPECT_TRUE(PixelRegion::differing(before, drawn({}), 16).isEmpty());
}

// A region given many boxes, as a layer's ink is given one box for each of
// its tiles, holds the memory of the few they join into alone: the inks of
// thousands of layers are kept at once.
TEST(PixelRegion, ManyBoxesJoinedHoldTheMemoryOfWhatRemainsAlone) {
  // A turned square's tiles: each row of them joins into one box.
  std::vector<PixelRegion::Box> tiles;
  for (int y = 0; y < 1024; y += 16)
    for (int x = std::abs(512 - y) / 2; x < 1024 - std::abs(512 - y) / 2; x += 16)
      tiles.push_back({x, y, 16, 16});
  const std::size_t before = mallinfo2().uordblks;
  std::vector<PixelRegion> regions;
  for (int i = 0; i < 200; ++i) regions.emplace_back(tiles);
  const std::size_t held = mallinfo2().uordblks - before;
  ASSERT_EQ(regions.front().boxes().size(), 64u);
  // Room for every tile given would be about 50 KB a region, 10 MB in all.
  EXPECT_LT(held, std::size_t(1) << 20);
}

// Threads drawing ahead and kept glass groups only speed a drawing up: a
// drawing with other ones keeps the picture beneath an edit of the top layer
// and draws that layer alone.
TEST(IncrementalCanvas, HelpersThatLeaveThePixelsAloneKeepThePictureBeneathAnEdit) {
  IconProject project = testing::everyKindProject();
  ASSERT_GE(project.layers.size(), 2u);
  KeptGlassGroups kept(std::size_t(8) << 20);
  IncrementalCanvas canvas;
  NotingPainter noting{project};

  IconRenderer::DrawOptions options;
  options.aheadThreads = 3;
  ASSERT_TRUE(canvas.draw(project, options, true, noting.painter()));
  project.layers.back().transform.x += 5;
  ASSERT_TRUE(canvas.draw(project, options, true, noting.painter()));

  project.layers.back().transform.x += 5;
  options.aheadThreads = 0;
  options.keptGlass = &kept;
  noting.clear();
  ASSERT_TRUE(canvas.draw(project, options, true, noting.painter()));
  ASSERT_EQ(noting.calls.size(), 1u);
  ASSERT_TRUE(noting.calls[0].layerIDs);
  EXPECT_EQ(*noting.calls[0].layerIDs, IconRenderer::LayerIDSet{project.layers.back().id});
}

// An unchanged drawing is the latest one again, but not once an option that
// decides its pixels changed, even with no layers to draw.
TEST(IncrementalCanvas, TheSameDrawingAgainIsTheLatestUnlessItsOptionsChanged) {
  for (IconProject project : {testing::everyKindProject(), IconProject{}}) {
    if (project.layers.empty()) project.backgroundStyle = BackgroundStyle::technicalMatrix;
    IncrementalCanvas canvas;
    NotingPainter noting{project};
    ASSERT_TRUE(canvas.draw(project, {}, true, noting.painter()));
    noting.clear();
    const auto again = canvas.draw(project, {}, true, noting.painter());
    EXPECT_TRUE(noting.calls.empty());
    IconRenderer::DrawOptions withoutBackground;
    withoutBackground.drawBackground = false;
    const auto other = canvas.draw(project, withoutBackground, true, noting.painter());
    EXPECT_TRUE(testing::sameBytes(again, IconRenderer::drawCanvas(
                                              noting.side, RenderedImage::Format::transparent,
                                              project, {})));
    EXPECT_TRUE(testing::sameBytes(
        other, IconRenderer::drawCanvas(noting.side, RenderedImage::Format::transparent, project,
                                        withoutBackground)));
  }
}

// The layers a call drew, as their indexes among the drawn steps.
std::vector<std::size_t> drawnSteps(const IconRenderer::DrawOptions& call,
                                    const SharedList<IconLayer>& steps) {
  std::vector<std::size_t> drawn;
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (!call.layerIDs || call.layerIDs->contains(steps[i].id)) drawn.push_back(i);
  return drawn;
}

std::vector<std::size_t> range(std::size_t first, std::size_t end) {
  std::vector<std::size_t> steps;
  for (std::size_t i = first; i < end; ++i) steps.push_back(i);
  return steps;
}

// Every kind of layer, copied up to sixteen.
IconProject sixteenLayers() {
  IconProject project = testing::everyKindProject();
  while (project.layers.size() < 16) {
    IconLayer copy = project.layers[project.layers.size() % 4];
    copy.id = Uuid::generate();
    copy.maskLayerID.reset();
    copy.transform.x += 7;
    project.layers.push_back(copy);
  }
  return project;
}

// A drawing from scratch keeps pictures at each quarter of the layers: the
// first edit of a layer starts from the nearest one beneath it, and every
// drawing keeps the bytes of one from scratch.
TEST(IncrementalCanvas, TheFirstEditOfALayerStartsFromTheNearestQuarterBeneathIt) {
  IconProject project = sixteenLayers();
  const SharedList<IconLayer> steps = IconRenderer::drawnLayers(project, std::nullopt);
  const std::size_t count = steps.size();
  IncrementalCanvas canvas;
  NotingPainter noting{project};
  auto drawEqualsScratch = [&] {
    noting.clear();
    const auto image = canvas.draw(project, {}, true, noting.painter());
    const auto scratch =
        IconRenderer::drawCanvas(noting.side, RenderedImage::Format::transparent, project, {});
    EXPECT_TRUE(testing::sameBytes(image, scratch));
  };
  auto edit = [&](std::size_t step) {
    for (IconLayer& layer : project.layers)
      if (layer.id == steps[step].id) layer.transform.y += 3;
  };
  std::vector<std::vector<std::size_t>> drawn;
  auto noteCalls = [&] {
    drawn.clear();
    for (const auto& call : noting.calls) drawn.push_back(drawnSteps(call, steps));
  };

  drawEqualsScratch();
  noteCalls();
  const std::size_t q1 = count / 4, q2 = count / 2, q3 = count * 3 / 4;
  EXPECT_EQ(drawn, (std::vector<std::vector<std::size_t>>{
                       range(0, q1), range(q1, q2), range(q2, q3), range(q3, count)}));

  // From the half: the layers up to the edited one, it as it was over them,
  // then as it is, and those above where it changed the canvas.
  edit(q2 + 1);
  drawEqualsScratch();
  noteCalls();
  EXPECT_EQ(drawn,
            (std::vector<std::vector<std::size_t>>{range(q2, q2 + 1), range(q2 + 1, q2 + 2),
                                                   range(q2 + 1, q2 + 2), range(q2 + 2, count)}));
  EXPECT_EQ(noting.fromLatest, (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(noting.calls[3].redraw);
  // Again: it alone over the picture beneath it, then those above where it
  // changed the canvas, over the latest drawing.
  edit(q2 + 1);
  drawEqualsScratch();
  noteCalls();
  EXPECT_EQ(drawn, (std::vector<std::vector<std::size_t>>{range(q2 + 1, q2 + 2),
                                                          range(q2 + 2, count)}));
  ASSERT_EQ(noting.calls.size(), 2u);
  EXPECT_TRUE(noting.calls[1].redraw);

  edit(q1 + 1);  // lower: from the first quarter; the half is gone with it
  drawEqualsScratch();
  noteCalls();
  EXPECT_EQ(drawn,
            (std::vector<std::vector<std::size_t>>{range(q1, q1 + 1), range(q1 + 1, q1 + 2),
                                                   range(q1 + 1, q1 + 2), range(q1 + 2, count)}));
  // Above it: from the picture above the last edit, keeping the half on the
  // way up to it.
  edit(q3);
  drawEqualsScratch();
  noteCalls();
  EXPECT_EQ(drawn, (std::vector<std::vector<std::size_t>>{range(q1 + 2, q2), range(q2, q3),
                                                          range(q3, q3 + 1), range(q3, q3 + 1),
                                                          range(q3 + 1, count)}));
  edit(q2 + 1);  // from the half kept on that way
  drawEqualsScratch();
  noteCalls();
  EXPECT_EQ(drawn.front(), range(q2, q2 + 1));

  // A painter that cannot draw the latest project: the first edit of a
  // layer draws every layer from the nearest picture beneath it.
  IncrementalCanvas plain;
  NotingPainter withoutLatest{project};
  auto plainPainter = [&] {
    IncrementalCanvas::Painter painter = withoutLatest.painter();
    painter.overLatest = nullptr;
    return painter;
  };
  ASSERT_TRUE(plain.draw(project, {}, true, plainPainter()));
  edit(q2 + 1);
  withoutLatest.clear();
  EXPECT_TRUE(
      testing::sameBytes(plain.draw(project, {}, true, plainPainter()),
                         IconRenderer::drawCanvas(
                             withoutLatest.side, RenderedImage::Format::transparent, project, {})));
  std::vector<std::vector<std::size_t>> plainCalls;
  for (const auto& call : withoutLatest.calls) plainCalls.push_back(drawnSteps(call, steps));
  EXPECT_EQ(plainCalls, (std::vector<std::vector<std::size_t>>{
                            range(q2, q2 + 1), range(q2 + 1, q2 + 2), range(q2 + 2, count)}));
}

// A drawing made ready for an edit of a layer (the one selected) keeps the
// pictures beneath and above it, and draws the layers above again where the
// layer draws, as an edit of it would, keeping their pixels there: that edit
// draws only the layer and, where it changed the canvas, those above, as a
// second edit does. Asked again, the drawing is the kept one; for the first
// layer nothing is drawn again.
TEST(IncrementalCanvas, ADrawingReadyForAnEditOfALayerMakesItsFirstEditLikeTheNext) {
  IconProject project = sixteenLayers();
  const SharedList<IconLayer> steps = IconRenderer::drawnLayers(project, std::nullopt);
  const std::size_t count = steps.size(), edited = count / 2 + 1;
  IncrementalCanvas canvas;
  NotingPainter noting{project};
  // The steps each call drew, after a drawing that must equal one from scratch.
  auto drawn = [&](std::optional<Uuid> editing) {
    noting.clear();
    const auto image = canvas.draw(project, {}, true, noting.painter(), editing);
    EXPECT_TRUE(testing::sameBytes(
        image,
        IconRenderer::drawCanvas(noting.side, RenderedImage::Format::transparent, project, {})));
    std::vector<std::vector<std::size_t>> calls;
    for (const auto& call : noting.calls) calls.push_back(drawnSteps(call, steps));
    return calls;
  };
  using Calls = std::vector<std::vector<std::size_t>>;
  drawn(std::nullopt);
  // Of the pixels, a drawing in full keeps the masked layer's composite alone.
  const std::size_t keptInFull = canvas.keptPixelBytes();
  EXPECT_GT(keptInFull, 0u);
  // The layers up to it, it over them, and those above where it draws.
  EXPECT_EQ(drawn(steps[edited].id),
            (Calls{range(count / 2, edited), range(edited, edited + 1), range(edited + 1, count)}));
  EXPECT_TRUE(noting.calls.back().redraw);
  EXPECT_GT(canvas.keptPixelBytes(), keptInFull);
  EXPECT_EQ(drawn(steps[edited].id), Calls{});
  EXPECT_EQ(drawn(steps[0].id), Calls{});
  for (IconLayer& layer : project.layers)
    if (layer.id == steps[edited].id) layer.transform.y += 3;
  const Calls firstEdit = drawn(steps[edited].id);
  EXPECT_EQ(firstEdit, (Calls{range(edited, edited + 1), range(edited + 1, count)}));
  ASSERT_EQ(noting.calls.size(), 2u);
  EXPECT_TRUE(noting.calls[1].redraw);

  // Made ready for one layer after another, past the pictures kept: each
  // time the whole drawing, whichever pictures give way. A layer made ready
  // again has the layers above it learnt again, where what was learnt for
  // the others since may have taken the room of their pixels.
  for (const std::size_t selected : {count / 4 + 1, count * 3 / 4 + 1, count / 4 + 2, 2ul, 5ul})
    drawn(steps[selected].id);
  drawn(steps[edited].id);
  drawn(steps[count / 4 + 1].id);
  // Its pictures still kept: the layers above alone.
  EXPECT_EQ(drawn(steps[edited].id), Calls{range(edited + 1, count)});
  EXPECT_TRUE(noting.calls.back().redraw);
  EXPECT_EQ(drawn(steps[edited].id), Calls{});
}

// A render made ready for an edit and then cancelled (the user moved on)
// stops drawing the layers above before their first: nothing of them is
// kept, and the drawing and the pictures kept are as they were.
TEST(IncrementalCanvas, ADrawingMadeReadyAndCancelledLearnsNothingOfTheLayersAbove) {
  IconProject project = sixteenLayers();
  const SharedList<IconLayer> steps = IconRenderer::drawnLayers(project, std::nullopt);
  const std::size_t edited = steps.size() / 2 + 1;
  IncrementalCanvas canvas;
  NotingPainter noting{project};
  auto fromScratch = [&] {
    return IconRenderer::drawCanvas(noting.side, RenderedImage::Format::transparent, project, {});
  };
  canvas.draw(project, {}, true, noting.painter());
  const std::size_t keptInFull = canvas.keptPixelBytes();
  CancellationToken cancelled;
  cancelled.cancel();
  EXPECT_TRUE(testing::sameBytes(
      canvas.draw(project, {}, true, noting.painter(), steps[edited].id, &cancelled),
      fromScratch()));
  EXPECT_EQ(canvas.keptPixelBytes(), keptInFull);
  for (IconLayer& layer : project.layers)
    if (layer.id == steps[edited].id) layer.transform.y += 3;
  noting.clear();
  EXPECT_TRUE(testing::sameBytes(canvas.draw(project, {}, true, noting.painter(), steps[edited].id),
                                 fromScratch()));
  // Still from the pictures kept beneath and above the layer.
  ASSERT_EQ(noting.calls.size(), 2u);
  EXPECT_TRUE(noting.calls[1].redraw);
}

// A drawing in full stops between layers once cancelled and keeps the
// quarters it finished: the next one goes on from the last of them. One
// above an edited layer stops and leaves the latest drawing's pictures.
// Every drawing keeps the bytes of one from scratch.
TEST(IncrementalCanvas, ACancelledDrawingStopsAndTheNextGoesOnFromWhatItKept) {
  IconProject project = sixteenLayers();
  const SharedList<IconLayer> steps = IconRenderer::drawnLayers(project, std::nullopt);
  const std::size_t count = steps.size(), q1 = count / 4, q2 = count / 2, q3 = count * 3 / 4;
  IncrementalCanvas canvas;
  NotingPainter noting{project};
  auto drawnCalls = [&] {
    std::vector<std::vector<std::size_t>> drawn;
    for (const auto& call : noting.calls) drawn.push_back(drawnSteps(call, steps));
    return drawn;
  };
  auto edit = [&](std::size_t step) {
    for (IconLayer& layer : project.layers)
      if (layer.id == steps[step].id) layer.transform.y += 3;
  };
  // Cancelled as it starts on the second quarter, or on the layer edited.
  // Stopped above an edit, the latest project is the one drawn before, as
  // for the canvas's owners.
  auto drawCancelled = [&] {
    CancellationToken cancellation;
    IncrementalCanvas::Painter painter = noting.painter();
    painter.over = [&cancellation, over = painter.over](cairo_t* cr, const auto& options) {
      cancellation.cancel();
      over(cr, options);
    };
    noting.clear();
    auto image = canvas.draw(project, {}, true, painter, std::nullopt, &cancellation);
    if (!image && !canvas.stoppedPartWay()) noting.drawing = noting.latest;
    return image;
  };
  auto drawEqualsScratch = [&] {
    noting.clear();
    EXPECT_TRUE(testing::sameBytes(
        canvas.draw(project, {}, true, noting.painter()),
        IconRenderer::drawCanvas(noting.side, RenderedImage::Format::transparent, project, {})));
  };

  EXPECT_FALSE(drawCancelled());
  ASSERT_EQ(noting.calls.size(), 2u);
  drawEqualsScratch();
  EXPECT_EQ(drawnCalls(), (std::vector<std::vector<std::size_t>>{range(q1, q2), range(q2, q3),
                                                                 range(q3, count)}));
  // A layer edited as the drawing went on (the first, which has it drawn in
  // full again, stopped again): drawn from where it stopped, the quarters
  // kept as a finished drawing keeps them for the first edit of a layer.
  edit(0);
  EXPECT_FALSE(drawCancelled());
  edit(q2 + 1);
  drawEqualsScratch();
  EXPECT_EQ(drawnCalls(), (std::vector<std::vector<std::size_t>>{range(q1, q2), range(q2, q3),
                                                                 range(q3, count)}));
  edit(q2 + 1);
  drawEqualsScratch();
  EXPECT_EQ(drawnCalls(),
            (std::vector<std::vector<std::size_t>>{range(q2, q2 + 1), range(q2 + 1, q2 + 2),
                                                   range(q2 + 1, q2 + 2), range(q2 + 2, count)}));
  // Its next edit stopped as it starts on the layer: the latest drawing
  // stays, and the edit after it (another one of the layer) is drawn over
  // its pictures as a second edit is.
  edit(q2 + 1);
  EXPECT_FALSE(drawCancelled());
  EXPECT_FALSE(canvas.stoppedPartWay());
  edit(q2 + 1);
  drawEqualsScratch();
  EXPECT_EQ(drawnCalls(),
            (std::vector<std::vector<std::size_t>>{range(q2 + 1, q2 + 2), range(q2 + 2, count)}));
  // The layer beneath it: drawn from the first quarter as the latest
  // drawing had it beneath.
  edit(q2);
  EXPECT_FALSE(drawCancelled());
  edit(q2);
  drawEqualsScratch();
}

// Repeated edits of a large layer with layers of every sort above it (a
// blend mode, a mask, a shadow crossing the layer's edges, glass): the layer
// is drawn over the picture beneath it, and those above only within the
// tiles it changed (its edges and its shadow's), over the latest drawing.
// Glass over what changed is drawn again whole, over what lies beneath it
// now.
TEST(IncrementalCanvas, AnEditedLayerAloneChangesOnlyWhatItCoversAndTheBytesStayThoseFromScratch) {
  IconProject project = testing::everyKindProject();
  const IconLayer plate = shadowedPlate();
  IconLayer inside = testing::fixtureLayer(LayerKind::shape, {512, 300, 100, 100, 0}, {1, 1, 1, 1});
  IconLayer multiplied =
      testing::fixtureLayer(LayerKind::shape, {212, 512, 120, 120, 0}, {0.9, 0.5, 0.2, 1});
  multiplied.shape = ShapeKind::circle;
  multiplied.blendMode = LayerBlendMode::multiply;
  auto [mask, photo] =
      testing::maskedPhoto({812, 512, 160, 160, 0}, {812, 512, 200, 200, 0}, ringedPhoto);
  photo.opacity = 0.7;
  project.layers = {project.layers[0], plate,      inside, multiplied, mask, photo,
                    shadowedTitle(),   glassStar()};

  IncrementalCanvas canvas;
  NotingPainter noting{project, 256};
  IconRenderer::DrawOptions options;
  options.aheadThreads = 2;
  auto drawEqualsScratch = [&] {
    noting.clear();
    const auto image = canvas.draw(project, options, true, noting.painter());
    const auto scratch =
        IconRenderer::drawCanvas(noting.side, RenderedImage::Format::transparent, project, {});
    EXPECT_TRUE(testing::sameBytes(image, scratch));
  };
  drawEqualsScratch();
  for (int edit = 0; edit < 3; ++edit) {
    SCOPED_TRACE(edit);
    project.layers[1].transform.x += 3;
    drawEqualsScratch();
    if (edit == 0) continue;  // the first edit keeps the pictures around the layer
    ASSERT_EQ(noting.calls.size(), 2u);
    EXPECT_EQ(*noting.calls[0].layerIDs, IconRenderer::LayerIDSet{project.layers[1].id});
    EXPECT_TRUE(noting.calls[1].redraw);
  }
  // Moved up under the glass, which reads what changed.
  for (int edit = 0; edit < 3; ++edit) {
    SCOPED_TRACE(edit);
    project.layers[2].transform.y += 60;
    drawEqualsScratch();
  }
  ASSERT_EQ(noting.calls.size(), 2u);
  EXPECT_TRUE(noting.calls[1].redraw);
}

// A value typed key by key passes through its prefixes: 503 typed over 500
// moves the plate to 5 and 50 first, far to the left. 503 is drawn over the
// drawing of 500, as an edit from 500 straight to 503 is, not over that of
// 50; an edit of another layer between leaves only the latest drawing to
// draw over. Every drawing has the bytes of one from scratch.
TEST(IncrementalCanvas, AnEditNearAnEarlierValueOfTheLayerIsDrawnOverThatDrawing) {
  IconProject project = testing::everyKindProject();
  project.layers = {project.layers[0], shadowedPlate(), shadowedTitle(), glassStar()};
  IconRenderer::DrawOptions options;
  options.aheadThreads = 2;
  // The pixels the drawing of each value of the plate's X redrew above it,
  // after one that must equal a drawing from scratch.
  auto redrawn = [&](IncrementalCanvas& canvas, NotingPainter& noting,
                     std::initializer_list<double> values) {
    std::vector<std::int64_t> pixels;
    for (const double x : values) {
      SCOPED_TRACE(x);
      project.layers[1].transform.x = x;
      noting.clear();
      EXPECT_TRUE(testing::sameBytes(
          canvas.draw(project, options, true, noting.painter()),
          IconRenderer::drawCanvas(noting.side, RenderedImage::Format::transparent, project, {})));
      pixels.push_back(noting.redrawnPixels.empty() ? 0 : noting.redrawnPixels.back());
    }
    return pixels;
  };

  IncrementalCanvas straight;
  NotingPainter straightNoting{project, 256};
  const std::vector<std::int64_t> straightOn = redrawn(straight, straightNoting, {512, 500, 503});
  ASSERT_GT(straightOn[2], 0);
  IncrementalCanvas typed;
  NotingPainter typedNoting{project, 256};
  const std::vector<std::int64_t> typedOn = redrawn(typed, typedNoting, {512, 500, 5, 50, 503});
  EXPECT_EQ(typedOn[4], straightOn[2]);

  redrawn(typed, typedNoting, {5, 50});
  project.layers[2].transform.y -= 10;
  redrawn(typed, typedNoting, {50});
  EXPECT_GT(redrawn(typed, typedNoting, {503}).front(), 2 * straightOn[2]);
}

// A layer edited beneath one that may cover it: an opaque layer keeps there
// what the latest drawing holds, and the layers above it are drawn again for
// what is left; a layer that lets what lies beneath show through (faded, by
// a blend mode, through a mask) or glass above that reads it leaves the
// change in place. Each redraw has the bytes of a drawing from scratch.
TEST(IncrementalCanvas, ALayerOverAnEditCoversItOnlyWhereNothingBeneathShowsThrough) {
  auto coverOf = [](double opacity, std::optional<LayerBlendMode> mode) {
    IconLayer cover =
        testing::fixtureLayer(LayerKind::shape, {420, 512, 500, 500, 10}, {0.2, 0.6, 0.3, 1});
    cover.opacity = opacity;
    cover.blendMode = mode;
    return cover;
  };
  IconLayer glass = testing::fixtureLayer(LayerKind::symbol, {640, 500, 240, 240, 0}, {1, 1, 1, 1});
  glass.symbolName = "star.fill";
  glass.glassEnabled = true;
  IconLayer mask = testing::fixtureLayer(LayerKind::shape, {420, 512, 300, 300, 0}, {1, 1, 1, 1});
  mask.shape = ShapeKind::circle;
  IconLayer masked = coverOf(1, std::nullopt);
  masked.maskLayerID = mask.id;
  struct Case {
    const char* name;
    std::vector<IconLayer> above;  // over the edited layer
    double x;                      // the edited layer's
  };
  // At 600 the edited layer crosses the cover's right edge and the glass's
  // frame; at 520 it lies within the cover and crosses the mask's edge.
  const std::vector<Case> cases{
      {"opaque", {coverOf(1, std::nullopt)}, 600},
      {"opaque over all of it", {coverOf(1, std::nullopt)}, 520},
      {"faded", {coverOf(0.8, std::nullopt)}, 520},
      {"multiplied", {coverOf(1, LayerBlendMode::multiply)}, 520},
      {"masked", {mask, masked}, 520},
      {"glass over it", {coverOf(1, std::nullopt), glass}, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IconProject project = testing::everyKindProject();
    IconLayer edited =
        testing::fixtureLayer(LayerKind::shape, {c.x, 500, 160, 160, 0}, {0.9, 0.2, 0.2, 1});
    edited.shadowOpacity = 0.5;
    edited.shadowRadius = 12;
    IconLayer small = testing::fixtureLayer(LayerKind::shape, {560, 520, 60, 60, 0}, {1, 1, 1, 1});
    small.shape = ShapeKind::circle;
    project.layers = {project.layers[0], edited};
    project.layers.insert(project.layers.end(), c.above.begin(), c.above.end());
    project.layers.push_back(small);

    IncrementalCanvas canvas;
    NotingPainter noting{project, 256};
    IconRenderer::DrawOptions options;
    options.aheadThreads = 2;
    for (int edit = 0; edit < 5; ++edit) {
      SCOPED_TRACE(edit);
      noting.clear();
      const auto image = canvas.draw(project, options, true, noting.painter());
      EXPECT_TRUE(testing::sameBytes(
          image, IconRenderer::drawCanvas(noting.side, RenderedImage::Format::transparent, project,
                                          {})));
      if (edit > 1) {
        ASSERT_EQ(noting.calls.size(), 2u);
        EXPECT_TRUE(noting.calls[1].redraw);
      }
      project.layers[1].transform.x += 7;
    }
  }
}

// A drawing in full learns what each layer's group holds as it draws it,
// under the key a redraw over it looks for: the first edit of a layer then
// knows which layers above reach what it changed before drawing them. Glass,
// which shows what lies beneath it, is not kept.
TEST(IncrementalCanvas, ADrawingInFullKeepsTheInkOfEveryLayerButGlassWhereARedrawFindsIt) {
  IconProject project = testing::everyKindProject();
  const IconLayer plate = shadowedPlate();
  auto [mask, photo] =
      testing::maskedPhoto({700, 400, 160, 160, 0}, {700, 400, 200, 200, 0}, ringedPhoto);
  IconLayer glass = testing::fixtureLayer(LayerKind::symbol, {300, 540, 160, 160, 0}, {1, 1, 1, 1});
  glass.symbolName = "star.fill";
  glass.glassEnabled = true;
  project.layers = {project.layers[0], plate, mask, photo, glass};
  constexpr int side = 256;

  for (const int threads : {0, 2}) {
    SCOPED_TRACE(threads);
    LayerInks inks;
    IconRenderer::DrawOptions options;
    options.aheadThreads = threads;
    options.keptInks = &inks;
    ASSERT_TRUE(
        IconRenderer::drawCanvas(side, RenderedImage::Format::transparent, project, options));
    RenderedImage::draw(side, side, RenderedImage::Format::transparent, [&](cairo_t* cr) {
      DrawingContext context(cr, side);
      const SharedList<IconLayer> drawn = IconRenderer::drawnLayers(project, std::nullopt);
      ASSERT_EQ(drawn.size(), 4u);
      for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(drawn[i].name);
        const LayerInks::Kept* kept =
            inks.find(LayerInks::Key::of(context, project, drawn.sharedAt(i), true));
        if (drawn[i].glassEnabled.value_or(false)) {
          EXPECT_FALSE(kept);
          continue;
        }
        ASSERT_TRUE(kept);
        // As an edit beneath it would find drawing the group itself.
        const DrawingContext::GroupInk ink = context.inkOf(
            IconRenderer::drawStepApart(context, project, drawn[i], true, nullptr).group);
        EXPECT_TRUE(kept->ink.any.without(ink.any).isEmpty());
        EXPECT_TRUE(ink.any.without(kept->ink.any).isEmpty());
        EXPECT_TRUE(kept->ink.opaque.without(ink.opaque).isEmpty());
        EXPECT_TRUE(ink.opaque.without(kept->ink.opaque).isEmpty());
        EXPECT_FALSE(ink.any.isEmpty());
      }
    });
  }
}

// The layers above an edit keep their pixels around where they were
// composited, and the next edits of the layer there composite those without
// drawing the layers again: an edit that moves the layer far away needs the
// layers above where no kept pixels reach, and has them drawn again; the
// small edits after it composite the kept pixels cut down to where they are.
TEST(IncrementalCanvas, KeptPixelsOfTheLayersAboveServeOnlyWhereTheyReach) {
  IconProject project = testing::everyKindProject();
  IconLayer edited =
      testing::fixtureLayer(LayerKind::shape, {300, 300, 120, 120, 0}, {0.9, 0.2, 0.2, 1});
  IconLayer above =
      testing::fixtureLayer(LayerKind::shape, {512, 512, 820, 820, 5}, {0.2, 0.4, 0.9, 1});
  above.opacity = 0.6;
  above.shadowOpacity = 0.5;
  above.shadowRadius = 16;
  IconLayer title = testing::fixtureLayer(LayerKind::text, {512, 300, 700, 160, 0}, {1, 1, 1, 1});
  title.text = "Kept";
  title.fontSize = 120;
  project.layers = {project.layers[0], edited, above, title};

  IncrementalCanvas canvas;
  NotingPainter noting{project, 1024};
  IconRenderer::DrawOptions options;
  options.aheadThreads = 2;
  for (const double step : {0.0, 3.0, 3.0, 3.0, 400.0, 3.0, 3.0, 3.0, -420.0}) {
    SCOPED_TRACE(step);
    project.layers[1].transform.x += step;
    const auto image = canvas.draw(project, options, true, noting.painter());
    EXPECT_TRUE(testing::sameBytes(
        image,
        IconRenderer::drawCanvas(noting.side, RenderedImage::Format::transparent, project, {})));
  }
}

// A layer edited beside glass, where the glass's edges reach over it but the
// glass reads nothing that changed: the glass's group is composited again as
// drawn last, with the bytes of a drawing from scratch.
TEST(IncrementalCanvas, GlassReachingOverAnEditWithoutReadingItKeepsItsGroup) {
  IconProject project = testing::everyKindProject();
  IconLayer glass = testing::fixtureLayer(LayerKind::symbol, {512, 540, 160, 160, 0}, {1, 1, 1, 1});
  glass.symbolName = "star.fill";
  glass.glassEnabled = true;
  IconLayer beside = testing::fixtureLayer(LayerKind::shape, {512, 425, 20, 20, 0}, {1, 0.2, 0.2, 1});
  project.layers = {project.layers[0], beside, glass};

  KeptGlassGroups kept(std::size_t(64) << 20);
  IncrementalCanvas canvas;
  NotingPainter noting{project, 1024};
  IconRenderer::DrawOptions options;
  options.keptGlass = &kept;
  for (int edit = 0; edit < 3; ++edit) {
    SCOPED_TRACE(edit);
    const std::size_t drawnBefore = kept.groupsDrawn();
    noting.clear();
    const auto image = canvas.draw(project, options, true, noting.painter());
    EXPECT_TRUE(testing::sameBytes(
        image, IconRenderer::drawCanvas(noting.side, RenderedImage::Format::transparent, project,
                                        {})));
    if (edit == 2) {
      ASSERT_EQ(noting.calls.size(), 2u);
      EXPECT_TRUE(noting.calls[1].redraw);
      EXPECT_EQ(kept.groupsDrawn(), drawnBefore);
    }
    project.layers[1].transform.x += 3;
  }
  // A redraw let go once it was drawn, with the layer moved under the glass:
  // the glass's group it kept was drawn over the layer there. Back beside
  // the glass, the next edit composites that group as drawn last, only
  // where the glass reads nothing, and keeps the bytes from scratch.
  CancellationToken cancellation;
  IncrementalCanvas::Painter painter = noting.painter();
  painter.over = [&cancellation, over = painter.over](cairo_t* cr, const auto& options) {
    over(cr, options);
    if (options.redraw) cancellation.cancel();
  };
  const double besideY = project.layers[1].transform.y;
  project.layers[1].transform.y = 540;
  const std::size_t drawnBefore = kept.groupsDrawn();
  EXPECT_FALSE(canvas.draw(project, options, true, painter, std::nullopt, &cancellation));
  EXPECT_EQ(kept.groupsDrawn(), drawnBefore + 1);
  noting.drawing = noting.latest;
  project.layers[1].transform.y = besideY;
  EXPECT_TRUE(testing::sameBytes(
      canvas.draw(project, options, true, noting.painter()),
      IconRenderer::drawCanvas(noting.side, RenderedImage::Format::transparent, project, {})));
  EXPECT_EQ(kept.groupsDrawn(), drawnBefore + 1);
}

}  // namespace
}  // namespace pictova
