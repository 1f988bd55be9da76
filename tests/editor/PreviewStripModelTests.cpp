/*
 * Drives the preview strip's model through its whole life without real time or real rendering.
 * Strip ties the model to plain variables, a manual clock and a FakeQueue that records each render
 * request until a test answers it with a flat grey. A test changes the variables or calls the
 * model, advances the clock, and then looks at the recorded requests and at the grey the tiles
 * show. Switches render at once and clear the images, edits wait for a quiet spell of 140 ms, and
 * only the answer to the newest request may be shown.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "EditorTestSupport.h"
#include "editor/PreviewStripModel.h"

namespace pictova {
namespace {

using namespace std::chrono_literals;
using testing::ManualTimers;
using A = IconAppearance;
using P = PreviewPlatform;
using Size = std::optional<std::int64_t>;

// Holds every request and answers it when, and as often as, the test says,
// ignoring cancellation like a queue that finishes the size it started.
struct FakeQueue {
  struct Request {
    PreviewRenderPlan plan;
    CancellationToken cancellation;
    PreviewStripModel::Completion completion;
  };
  // In the order they were made and never removed, so an index stays valid for the whole test and
  // the same request can be answered a second time, late.
  std::vector<Request> requests;

  PreviewStripModel::RenderFunction function() {
    // The function holds a pointer to this queue, so the queue must stay where it is for as long
    // as the model can ask for a render.
    return [this](PreviewRenderPlan plan, CancellationToken token,
                  PreviewStripModel::Completion done) {
      requests.push_back({std::move(plan), std::move(token), std::move(done)});
    };
  }

  // Answers request `index` with every size filled by the grey `level`, at
  // the pixels the plan draws it at.
  void complete(std::size_t index, int level) {
    std::map<std::int64_t, RenderedImage> images;
    const PreviewRenderPlan& plan = requests.at(index).plan;
    for (const auto& [size, design] : plan.designs)
      images.emplace(size,
                     *RenderedImage::draw(int(plan.drawnSize(size)), int(plan.drawnSize(size)),
                                          RenderedImage::Format::opaque, [&](cairo_t* cr) {
                                            // Cairo takes colour channels from 0 to 1, so a level
                                            // of 10 becomes 10 / 255 and reads back as 10 in
                                            // shownLevel.
                                            cairo_set_source_rgb(cr, level / 255.0, level / 255.0,
                                                                 level / 255.0);
                                            cairo_paint(cr);
                                          }));
    requests.at(index).completion(std::move(images));
    // Lets whatever the completion posted to Qt's event loop run before the test looks at the
    // tiles.
    QCoreApplication::processEvents();
  }
};

// A strip on plain variables, its delay on a manual clock.
struct Strip {
  explicit Strip(IconProject initial = {}, EditorPreviewTarget initialTarget = {})
      : project(std::move(initial)), target(initialTarget) {
    // The bindings, the timers and the render function all refer to members of this Strip, so it
    // must not be moved or copied afterwards. onScreen hands it out behind a pointer for that
    // reason.
    model = std::make_unique<PreviewStripModel>(
        PreviewStripModel::Bindings{
            Binding<IconProject>::of(project), Binding<EditorPreviewTarget>::of(target),
            Binding<IconAppearance>::of(appearance), Binding<Size>::of(pixelSize)},
        timers.factory(), queue.function());
  }

  // Shown, with the first render answered.
  static std::unique_ptr<Strip> onScreen(IconProject initial = {},
                                         EditorPreviewTarget initialTarget = {}) {
    auto strip = std::make_unique<Strip>(std::move(initial), initialTarget);
    // Coming on screen makes request 0 at once. The tests that start here therefore count from one
    // request and find grey 10 in the tiles.
    strip->model->appear();
    strip->queue.complete(0, 10);
    return strip;
  }

  // The project is a plain variable, so refresh has to tell the model about the change. The angle
  // is a marker that the tests find again in a request's plan.
  void edit(double x) {
    project.backgroundAngle = x;
    model->refresh();
  }
  // The grey level every tile shows; -1 for a placeholder, -2 when they differ.
  int shownLevel() const {
    // -3 means that no tile has been looked at yet. The first tile sets the level and a tile that
    // differs turns it to -2, where it stays: 10, 10, 20, 20 goes through 10, 10, -2, -2. One
    // pixel is enough because the queue fills its images evenly.
    int level = -3;
    for (const auto& tile : model->tiles()) {
      const int mine = tile.image.isNull() ? -1 : qRed(tile.image.pixel(0, 0));
      level = level == -3 || level == mine ? mine : -2;
    }
    return level;
  }

  IconProject project;
  EditorPreviewTarget target;
  A appearance = A::standard;
  Size pixelSize;
  ManualTimers timers;
  FakeQueue queue;
  // Declared last so that it is destroyed first, while the variables, timers and queue it refers
  // to still exist.
  std::unique_ptr<PreviewStripModel> model;
};

IconProject exporting(ExportTargetSet targets) {
  IconProject project;
  project.targetOutputs = std::move(targets);
  return project;
}

std::vector<std::string> ids(const std::vector<EditorPreviewTarget>& targets) {
  std::vector<std::string> out;
  for (const auto& target : targets) out.push_back(target.id());
  return out;
}

TEST(PreviewStripModel, OffersTheBaseDesignThenThePlatformsTheProjectExportsTo) {
  using T = ExportTarget;
  struct Case {
    ExportTargetSet outputs;
    std::vector<std::string> offered;
  };
  const std::vector<std::string> everything{"base-design", "iOS",     "macOS",  "watchOS",
                                            "Android",     "Windows", "Website"};
  // An empty set of outputs restricts nothing and offers all platforms. PNG belongs to no platform
  // and adds nothing. The order is fixed and does not follow the set: watchOS and iOS are offered
  // as iOS, then watchOS.
  const Case cases[] = {
      {{}, everything},
      {allExportTargets(), everything},
      {{T::png}, {"base-design"}},
      {{T::website, T::png, T::android}, {"base-design", "Android", "Website"}},
      {{T::watchOS, T::iOS}, {"base-design", "iOS", "watchOS"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ids(PreviewStripModel::availableTargets(exporting(c.outputs))), c.offered);
}

TEST(PreviewStripModel, StatusTextNamesTheEditedDesign) {
  struct Case {
    EditorPreviewTarget target;
    A appearance;
    Size size;
    std::string text;
  };
  // The platform is named only for the standard appearance. Any other appearance is called a
  // variant and leaves the platform out, and the base design speaks of variants where the others
  // speak of sizes.
  const Case cases[] = {
      {EditorPreviewTarget::baseDesign(), A::standard, std::nullopt, "Base design · all variants"},
      {EditorPreviewTarget::of(P::iOS), A::standard, std::nullopt, "iOS design · all sizes"},
      {EditorPreviewTarget::of(P::watchOS), A::standard, 172, "watchOS design · 172 px"},
      {EditorPreviewTarget::of(P::android), A::dark, 96, "Dark variant · 96 px"},
      {EditorPreviewTarget::of(P::macOS), A::monochrome, std::nullopt, "Mono variant · all sizes"},
  };
  for (const Case& c : cases) {
    Strip strip({}, c.target);
    strip.appearance = c.appearance;
    strip.pixelSize = c.size;
    EXPECT_EQ(strip.model->variantStatusText(), c.text);
  }
}

TEST(PreviewStripModel, TilesFollowThePlatformsPreviewSizes) {
  struct Case {
    EditorPreviewTarget target;
    std::vector<double> widths;
    std::vector<bool> smooth;
    double placeholderRadiusOfFirst;
  };
  // The widths fit the image's side plus 24, but not less than 88: 60 gives 88, 120 gives 144, and
  // 512 px, shown at 192, gives 216. The placeholder radius is a fifth of the side on the
  // platforms that round their icons, so 40 gives 8 on iOS and 16 gives 3.2 on macOS.
  const Case cases[] = {
      {EditorPreviewTarget::baseDesign(), {88, 88, 144, 204}, {false, false, false, true}, 0},
      {EditorPreviewTarget::of(P::iOS), {88, 88, 144, 204}, {false, false, false, true}, 8},
      {EditorPreviewTarget::of(P::macOS), {88, 88, 152, 216}, {false, false, false, true}, 3.2},
      {EditorPreviewTarget::of(P::watchOS), {88, 104, 196, 216}, {false, false, true, true}, 9.6},
      {EditorPreviewTarget::of(P::android), {88, 96, 120, 216}, {false, false, false, true}, 9.6},
      {EditorPreviewTarget::of(P::windows), {88, 88, 88, 216}, {false, false, false, true}, 0},
      {EditorPreviewTarget::of(P::website), {88, 88, 88, 204}, {false, false, false, true}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.id());
    Strip strip({}, c.target);
    // The strip has not appeared yet. The layout must not depend on a render, so that the tiles
    // keep their places while the images are missing.
    const auto tiles = strip.model->tiles();
    ASSERT_EQ(tiles.size(), 4u);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      EXPECT_EQ(tiles[i].width, c.widths[i]) << i;
      EXPECT_EQ(tiles[i].smoothScaling, c.smooth[i]) << i;
      EXPECT_LE(tiles[i].imageSide, 192);
      EXPECT_TRUE(tiles[i].image.isNull());
    }
    EXPECT_DOUBLE_EQ(tiles[0].placeholderRadius, c.placeholderRadiusOfFirst);
  }
}

TEST(PreviewStripModel, ImagesAreDrawnAtMostAtTheDevicePixelsTheirTilesShow) {
  struct Case {
    double scale;
    std::map<std::int64_t, std::int64_t> drawn;
    std::map<std::int64_t, int> shown;
  };
  // The 512 px tile is 192 points wide, so it needs 192 pixels at scale 1 and 384 at scale 2. The
  // 16 px tile is drawn at 16 in both cases, since more pixels would show detail the real icon
  // lacks, and is enlarged to 32 for scale 2.
  const Case cases[] = {
      {1,
       {{16, 16}, {32, 32}, {128, 128}, {512, 192}},
       {{16, 16}, {32, 32}, {128, 128}, {512, 192}}},
      // Small sizes show their own pixels enlarged.
      {2,
       {{16, 16}, {32, 32}, {128, 128}, {512, 384}},
       {{16, 32}, {32, 64}, {128, 256}, {512, 384}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Strip strip({}, EditorPreviewTarget::of(P::macOS));
    // Set before the strip appears so that the very first plan already uses it.
    strip.model->setDisplayScale(c.scale);
    strip.model->appear();
    const PreviewRenderPlan& plan = strip.queue.requests.at(0).plan;
    std::map<std::int64_t, std::int64_t> drawn;
    for (const auto& [size, design] : plan.designs) drawn[size] = plan.drawnSize(size);
    EXPECT_EQ(drawn, c.drawn);
    strip.queue.complete(0, 10);
    std::map<std::int64_t, int> shown;
    for (const auto& [size, image] : strip.model->renderedPreviews()) {
      shown[size] = image.width();
      // The ratio lets Qt lay out an image of 384 pixels at 192 points instead of twice the tile's
      // size.
      EXPECT_EQ(image.devicePixelRatio(), c.scale);
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(PreviewStripModel, TileTextsAndTheSelectedSize) {
  Strip base;
  for (const auto& tile : base.model->tiles())
    EXPECT_EQ(tile.toolTip, "Base design applies to all sizes and platforms");
  EXPECT_EQ(base.model->tiles()[2].imageLabel, "Base Design preview at 120 pixels");
  base.model->toggleVariantSize(120);
  EXPECT_EQ(base.pixelSize, std::nullopt);  // the base design has one design for all sizes

  Strip strip({}, EditorPreviewTarget::of(P::iOS));
  // Toggling chooses the size when it is not the selected one and returns to all sizes when it is,
  // as the second call below shows. The tool tip of the selected tile says so too.
  strip.model->toggleVariantSize(120);
  EXPECT_EQ(strip.pixelSize, 120);
  auto tiles = strip.model->tiles();
  EXPECT_EQ(tiles[2].caption, "120 px");
  EXPECT_EQ(tiles[2].detail, "60 pt @2×");
  EXPECT_TRUE(tiles[2].isSelected);
  EXPECT_EQ(tiles[2].toolTip, "Return to the all-sizes design");
  EXPECT_FALSE(tiles[3].isSelected);
  EXPECT_EQ(tiles[3].toolTip, "Edit the 180 px variant");
  EXPECT_EQ(tiles[3].imageLabel, "iOS preview at 180 pixels");
  strip.model->toggleVariantSize(120);
  EXPECT_EQ(strip.pixelSize, std::nullopt);
}

TEST(PreviewStripModel, ComingOnScreenRendersAtOnceAndEditsWaitForQuiet) {
  Strip strip;
  strip.model->refresh();
  EXPECT_TRUE(strip.queue.requests.empty());  // not on screen yet
  strip.model->appear();
  ASSERT_EQ(strip.queue.requests.size(), 1u);
  strip.queue.complete(0, 10);
  EXPECT_EQ(strip.shownLevel(), 10);

  // A burst of edits renders once, 0.14 s after the last, its latest state.
  for (double angle : {1.0, 2.0, 3.0}) {
    // Each edit starts the delay over. The edits are only 100 ms apart, so the 140 ms never run
    // out inside the loop.
    strip.edit(angle);
    strip.timers.advance(100ms);
  }
  EXPECT_EQ(strip.queue.requests.size(), 1u);
  EXPECT_EQ(strip.shownLevel(), 10);  // the old images stay meanwhile
  // 100 ms have passed since the last edit, and these 40 complete the delay.
  strip.timers.advance(40ms);
  ASSERT_EQ(strip.queue.requests.size(), 2u);
  EXPECT_EQ(strip.queue.requests[1].plan.designs.at(40).backgroundAngle, 3.0);
  strip.queue.complete(1, 20);
  EXPECT_EQ(strip.shownLevel(), 20);
}

TEST(PreviewStripModel, SwitchingTargetOrAppearanceResetsAndRendersAtOnce) {
  auto strip = Strip::onScreen({}, EditorPreviewTarget::of(P::iOS));
  strip->appearance = A::dark;
  strip->pixelSize = 120;
  // The variables were changed behind the model's back, so refresh has to notice that the
  // appearance differs from the last one it saw. The size set along with it is dropped as well.
  strip->model->refresh();
  // The appearance rule: all sizes again, no images, an immediate render.
  EXPECT_EQ(strip->pixelSize, std::nullopt);
  EXPECT_EQ(strip->shownLevel(), -1);
  ASSERT_EQ(strip->queue.requests.size(), 2u);
  strip->queue.complete(1, 30);

  // A size alone renders nothing and keeps the images.
  strip->model->selectVariantPixelSize(60);
  // The plan covers all sizes of the target already, so choosing one changes which design is
  // edited but not what the tiles show.
  EXPECT_EQ(strip->queue.requests.size(), 2u);
  EXPECT_EQ(strip->shownLevel(), 30);

  // Every target switch, also back to the one before, starts at the standard design.
  for (auto target : {EditorPreviewTarget::of(P::android), EditorPreviewTarget::of(P::iOS)}) {
    // Put in place without a refresh, so that the switch itself has to clear both. The second
    // switch goes back to iOS, whose earlier dark appearance must not return.
    strip->pixelSize = 48;
    strip->appearance = A::tinted;
    strip->model->selectTarget(target);
    EXPECT_EQ(strip->appearance, A::standard);
    EXPECT_EQ(strip->pixelSize, std::nullopt);
    EXPECT_EQ(strip->shownLevel(), -1);
    EXPECT_FALSE(strip->queue.requests.back().plan.silhouette);
  }
  // The first render, the one for dark and one for each of the two switches. No timer is left that
  // would add another.
  EXPECT_EQ(strip->queue.requests.size(), 4u);
  EXPECT_EQ(strip->timers.activeCount(), 0);

  strip->model->selectAppearance(A::monochrome);
  EXPECT_TRUE(strip->queue.requests.back().plan.silhouette);
}

TEST(PreviewStripModel, LosingTheShownPlatformsExportTargetReturnsToTheBaseDesign) {
  using T = ExportTarget;
  auto strip = Strip::onScreen({}, EditorPreviewTarget::of(P::android));
  strip->appearance = A::dark;
  strip->model->refresh();
  // Request 1 comes from the switch to dark. Answering it puts grey 40 in the tiles, which makes
  // it visible below whether the images were kept or cleared.
  strip->queue.complete(1, 40);
  strip->pixelSize = 96;

  // Another platform's target going leaves the shown one alone.
  strip->project.targetOutputs.erase(T::windows);
  // Removing an output is an edit of the project like any other, so it starts the usual delay and
  // nothing else.
  strip->model->refresh();
  EXPECT_EQ(strip->target, EditorPreviewTarget::of(P::android));
  EXPECT_EQ(strip->pixelSize, 96);
  EXPECT_EQ(strip->shownLevel(), 40);
  EXPECT_EQ(strip->timers.activeCount(), 1);  // only the edit's delayed render

  strip->project.targetOutputs.erase(T::android);
  // This refresh comes while the delay from the one before is still running. The return to the
  // base design renders at once and takes that timer with it, which leaves three requests and no
  // active timer.
  strip->model->refresh();
  EXPECT_EQ(strip->target, EditorPreviewTarget::baseDesign());
  EXPECT_EQ(strip->appearance, A::standard);
  EXPECT_EQ(strip->pixelSize, std::nullopt);
  EXPECT_EQ(strip->shownLevel(), -1);
  EXPECT_EQ(strip->queue.requests.size(), 3u);
  EXPECT_EQ(strip->timers.activeCount(), 0);
}

TEST(PreviewStripModel, AStaleResultNeverReplacesANewerOne) {
  auto strip = Strip::onScreen();
  strip->edit(1);
  // Each edit followed by the full delay makes a request of its own. Number 1 is still unanswered
  // when number 2 goes out, and is cancelled by it.
  strip->timers.advance(140ms);
  strip->edit(2);
  strip->timers.advance(140ms);
  ASSERT_EQ(strip->queue.requests.size(), 3u);
  EXPECT_TRUE(strip->queue.requests[1].cancellation.isCancelled());

  // The newer answers first, the older one after it.
  strip->queue.complete(2, 60);
  EXPECT_EQ(strip->shownLevel(), 60);
  // The fake queue answers despite the cancellation, so the model itself has to recognise the
  // answer as outdated. Checking the token alone would only save work.
  strip->queue.complete(1, 50);
  EXPECT_EQ(strip->shownLevel(), 60);
  EXPECT_FALSE(strip->model->isRendering());

  // An older answer arriving while the newest is still out shows nothing either.
  strip->edit(3);
  strip->timers.advance(140ms);
  strip->model->selectTarget(EditorPreviewTarget::of(P::iOS));
  ASSERT_EQ(strip->queue.requests.size(), 5u);
  // Request 3 was for the base design and request 4 is for iOS. Showing the grey 70 would put the
  // old target's images into the new target's tiles, so the placeholders have to stay until 4
  // answers.
  strip->queue.complete(3, 70);
  EXPECT_EQ(strip->shownLevel(), -1);
  EXPECT_TRUE(strip->model->isRendering());
  strip->queue.complete(4, 80);
  EXPECT_EQ(strip->shownLevel(), 80);
}

// A layer selected while the strip is idle has its canvases readied for
// the layer's first edit once editDelay passes: a request of the project
// shown, marked readying, whose answer shows nothing. Another selection
// meanwhile replaces it, and an edit cancels it, its render carrying the
// layer instead. A layer selected while a render is on its way waits for
// its answer; the same layer again readies nothing.
TEST(PreviewStripModel, ASelectedLayerHasTheCanvasesReadiedForItsEditOnceIdle) {
  auto strip = Strip::onScreen();
  auto& requests = strip->queue.requests;
  const Uuid first = Uuid::generate(), second = Uuid::generate();
  // Whether the latest request is the index-th, readying or not, for `layer`.
  auto latestIs = [&](std::size_t index, bool readying, const Uuid& layer) {
    // The size is compared first, which keeps the index in range for the checks after it.
    return requests.size() == index + 1 && requests[index].plan.readying == readying &&
           requests[index].plan.editing == layer;
  };
  strip->model->setEditing(first);
  strip->timers.advance(100ms);
  // The second selection comes 100 ms after the first and starts the delay over. After another 100
  // ms there is still no request, and the 40 ms below complete the delay for the second layer
  // only.
  strip->model->setEditing(second);
  strip->timers.advance(100ms);
  EXPECT_EQ(requests.size(), 1u);
  strip->timers.advance(40ms);
  ASSERT_TRUE(latestIs(1, true, second));
  EXPECT_EQ(requests[1].plan.designs, requests[0].plan.designs);
  // Readying works in the background: it does not count as rendering, and its grey 30 must not
  // replace the 10 on show.
  EXPECT_FALSE(strip->model->isRendering());
  strip->queue.complete(1, 30);
  EXPECT_EQ(strip->shownLevel(), 10);

  strip->model->setEditing(first);
  strip->timers.advance(140ms);
  ASSERT_TRUE(latestIs(2, true, first));
  strip->edit(1);
  // Cancelled by the edit itself, before the delay of the edit's render has run out, so that
  // readying does not hold the queue up for it.
  EXPECT_TRUE(requests[2].cancellation.isCancelled());
  strip->timers.advance(140ms);
  ASSERT_TRUE(latestIs(3, false, first));

  strip->model->setEditing(second);
  // Far longer than the delay, yet nothing is requested while request 3 is unanswered. The wait of
  // 140 ms begins with its answer.
  strip->timers.advance(1s);
  EXPECT_EQ(requests.size(), 4u);
  strip->queue.complete(3, 40);
  EXPECT_EQ(strip->shownLevel(), 40);
  strip->timers.advance(140ms);
  EXPECT_TRUE(latestIs(4, true, second));
  strip->model->setEditing(second);
  strip->timers.advance(1s);
  EXPECT_EQ(requests.size(), 5u);
}

// A strip that comes on screen draws its canvases afresh, which readies
// them for no layer: the selected one's readying follows once it is idle.
TEST(PreviewStripModel, TheCanvasesDrawnAfreshAreReadiedForTheSelectedLayerAfter) {
  Strip strip;
  const Uuid layer = Uuid::generate();
  strip.model->setEditing(layer);
  strip.model->appear();
  auto& requests = strip.queue.requests;
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].plan.readying);
  // The first render already names the selected layer but is an ordinary one whose images are
  // shown. The readying is a second request, 140 ms after the answer, and does not come while the
  // answer is out.
  EXPECT_EQ(requests[0].plan.editing, layer);
  strip.timers.advance(1s);
  EXPECT_EQ(requests.size(), 1u);
  strip.queue.complete(0, 10);
  strip.timers.advance(140ms);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[1].plan.readying);
  EXPECT_EQ(requests[1].plan.editing, layer);
}

TEST(PreviewStripModel, AnAppearanceSwitchDuringTheEditDelayWinsAtOnce) {
  auto strip = Strip::onScreen({}, EditorPreviewTarget::of(P::iOS));
  strip->edit(5);
  // Half of the delay. The switch takes over the waiting edit: its plan carries the angle 5 and
  // the timer is dropped, so one render covers both changes.
  strip->timers.advance(70ms);
  strip->model->selectAppearance(A::monochrome);
  ASSERT_EQ(strip->queue.requests.size(), 2u);
  EXPECT_TRUE(strip->queue.requests[1].plan.silhouette);
  EXPECT_EQ(strip->queue.requests[1].plan.designs.at(40).backgroundAngle, 5);
  strip->timers.advance(1s);
  EXPECT_EQ(strip->queue.requests.size(), 2u);  // the edit's render never starts
}

TEST(PreviewStripModel, LeavingTheScreenDropsTheRenderTheImagesAndTheBackground) {
  auto strip = Strip::onScreen();
  strip->model->setEvaluationBackground(PreviewEvaluationBackground::gray75);
  strip->edit(1);
  // The edit just before has a render waiting on the clock. Leaving the screen drops it, and the
  // second that follows would bring it out if it were still there.
  strip->model->disappear();
  strip->timers.advance(1s);
  EXPECT_EQ(strip->queue.requests.size(), 1u);
  // Edits made off screen start no render. Appearing builds its plan from the project as it stands
  // then, so the angle is 2.
  strip->edit(2);
  strip->model->appear();
  EXPECT_EQ(strip->model->evaluationBackground(), PreviewEvaluationBackground::workspace);
  EXPECT_EQ(strip->shownLevel(), -1);
  ASSERT_EQ(strip->queue.requests.size(), 2u);
  EXPECT_EQ(strip->queue.requests[1].plan.designs.at(40).backgroundAngle, 2);
  // A late answer to the request before the strip went away shows nothing.
  strip->queue.complete(0, 90);
  EXPECT_EQ(strip->shownLevel(), -1);
}

TEST(PreviewStripModel, CreatingAVariantShowsItAndResettingRendersAtOnce) {
  auto strip = Strip::onScreen({}, EditorPreviewTarget::of(P::iOS));
  EXPECT_FALSE(strip->model->hasCurrentVariant());
  // Creating changes both the project and the appearance. The switch decides how it is rendered,
  // at once and without a delay, so there is one new request and no timer.
  strip->model->createAppearanceVariant(A::dark);
  EXPECT_EQ(strip->appearance, A::dark);
  EXPECT_TRUE(strip->model->hasCurrentVariant());
  EXPECT_EQ(strip->model->designVariantAppearances(), (std::vector<A>{A::standard, A::dark}));
  EXPECT_EQ(strip->model->variantStatusText(), "Dark variant · all sizes");
  EXPECT_EQ(strip->model->appearanceTitle(A::standard), "iOS design");
  ASSERT_EQ(strip->queue.requests.size(), 2u);
  EXPECT_EQ(strip->timers.activeCount(), 0);
  strip->queue.complete(1, 30);

  strip->model->resetCurrentVariant();
  // The dark variant was the only one, so the appearance falls back to standard. That is a switch
  // again and makes the third request.
  EXPECT_TRUE(strip->project.variants.empty());
  EXPECT_EQ(strip->appearance, A::standard);
  EXPECT_EQ(strip->shownLevel(), -1);
  EXPECT_EQ(strip->queue.requests.size(), 3u);
  EXPECT_EQ(strip->timers.activeCount(), 0);

  // Resetting a variant whose appearance stays renders at once as well.
  strip->model->createAppearanceVariant(A::dark);
  strip->model->selectVariantPixelSize(120);
  strip->project.layers.push_back(testing::namedLayer("Moon"));  // stored as the 120 px variant
  // A dark variant for 120 px remains when the one for all sizes is reset, so the appearance stays
  // dark. With no switch to trigger it, the immediate render has to come from the reset itself.
  strip->project.storeVariant(strip->project, P::iOS, A::dark, 120);
  strip->model->refresh();
  strip->model->selectVariantPixelSize(std::nullopt);
  // The refresh above left an edit's delay running. The reset must take that timer with it,
  // otherwise a second render of the same state would follow.
  const auto before = strip->queue.requests.size();
  strip->model->resetCurrentVariant();
  EXPECT_EQ(strip->appearance, A::dark);
  EXPECT_EQ(strip->queue.requests.size(), before + 1);
  EXPECT_EQ(strip->timers.activeCount(), 0);
  EXPECT_EQ(strip->shownLevel(), -1);

  // Nothing to reset: nothing happens.
  strip->model->selectAppearance(A::clear);
  // Counted after the switch to clear, which makes a request of its own. Clear has no variant
  // here, so the reset must add none.
  const auto requests = strip->queue.requests.size();
  strip->model->resetCurrentVariant();
  EXPECT_EQ(strip->queue.requests.size(), requests);
}

}  // namespace
}  // namespace pictova
