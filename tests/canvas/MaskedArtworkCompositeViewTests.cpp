#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "canvas/CanvasTestSupport.h"
#include "canvas/CompositeChange.h"
#include "canvas/FakeImageRenderer.h"
#include "canvas/MaskedArtworkCompositeView.h"
#include "canvas/PrescaledImage.h"
#include "render/PixelBufferPool.h"
#include "ui/IconPreviewImage.h"

namespace pictova {

void PrintTo(const PixelMargins& m, std::ostream* out) {
  *out << "{" << m.left << ", " << m.top << ", " << m.right << ", " << m.bottom << "}";
}

namespace {

TEST(MaskedArtworkCompositeView, PixelSizeTable) {
  struct Case {
    QSizeF canvas;
    std::int64_t pixels;
  } cases[] = {{{200, 200}, 512},     {{600, 600}, 1200}, {{1100, 1100}, 2048},
               {{255.6, 255.6}, 512}, {{400, 300}, 800},  {{0, 0}, 512}};
  for (const Case& c : cases)
    EXPECT_EQ(MaskedArtworkCompositeView::pixelSize(c.canvas), c.pixels) << c.canvas.width();
}

IconLayer squareAt(double x, double y, double side) {
  IconLayer layer;
  layer.kind = LayerKind::shape;
  layer.transform = {x, y, side, side, 0};
  return layer;
}

// The margins measured with no padding kept from before.
PixelMargins overflowMargins(const IconProject& project, std::int64_t pixelSize) {
  LayerPaddings paddings;
  return MaskedArtworkCompositeView::overflowMargins(project, pixelSize, paddings);
}

TEST(MaskedArtworkCompositeView, OverflowMarginsHoldTheArtworkPastEachEdgeWithinTheLargestSide) {
  struct Case {
    const char* what;
    std::vector<IconLayer> layers;
    std::int64_t pixelSize;
    PixelMargins margins;
  };
  IconLayer hidden = squareAt(1100, 512, 200);
  hidden.isVisible = false;
  IconLayer turned = squareAt(512, 1024, 200);
  turned.transform.rotation = 45;  // its corner reaches 141.4 units above
  IconLayer damaged = squareAt(std::nan(""), 512, 200);
  const Case cases[] = {
      {"inside", {squareAt(512, 512, 1024)}, 1024, {0, 0, 0, 0}},
      {"half past the right edge", {squareAt(1100, 512, 200)}, 1024, {0, 0, 176, 0}},
      {"at half the pixels", {squareAt(1100, 512, 200)}, 512, {0, 0, 88, 0}},
      {"past the left and lower edges", {squareAt(-10, 30, 100)}, 1024, {60, 0, 0, 20}},
      {"hidden", {hidden}, 1024, {0, 0, 0, 0}},
      {"rotated", {turned}, 1024, {0, 142, 0, 0}},
      {"damaged", {damaged}, 1024, {0, 0, 0, 0}},
      // Three artboards at most, and no more than 3072 pixels.
      {"far right", {squareAt(1e6, 512, 200)}, 512, {0, 0, 1024, 0}},
      {"far right, zoomed in", {squareAt(1e6, 512, 200)}, 2048, {0, 0, 1024, 0}},
      {"far both ways",
       {squareAt(1e6, 512, 200), squareAt(-1e6, 512, 200)},
       1024,
       {1024, 0, 1024, 0}},
      {"near left, far right",
       {squareAt(1e6, 512, 200), squareAt(-50, 512, 200)},
       2048,
       {300, 0, 724, 0}},
      {"far up, near down",
       {squareAt(512, 1e6, 200), squareAt(512, -50, 200)},
       2048,
       {0, 724, 0, 300}},
  };
  for (const Case& c : cases) {
    IconProject project;
    project.layers = c.layers;
    EXPECT_EQ(overflowMargins(project, c.pixelSize), c.margins)
        << c.what;
  }

  // A shadow from the layer's style preset reaches further than its frame.
  IconProject project;
  project.layers = {squareAt(1100, 512, 200)};
  const int plain = overflowMargins(project, 1024).right;
  LayerStylePreset shadow;
  shadow.shadowOpacity = 0.5;
  shadow.shadowRadius = 30;
  project.layerStyles = {shadow};
  project.layers[0].stylePresetID = shadow.id;
  EXPECT_GT(overflowMargins(project, 1024).right, plain + 30);
  // So does one from the preset of the layer's group.
  LayerGroup group;
  group.stylePresetID = shadow.id;
  project.groups = {group};
  project.layers[0].stylePresetID.reset();
  project.layers[0].groupID = group.id;
  EXPECT_GT(overflowMargins(project, 1024).right, plain + 30);
}

// Paddings kept from one call to the next, as the view keeps them, give the
// margins fresh ones give through edits that share the untouched layers
// with the project before, an undo back to it, and a removal.
TEST(MaskedArtworkCompositeView, KeptPaddingsFollowTheEditedLayers) {
  LayerPaddings kept;
  IconProject project;
  project.layers = {squareAt(1100, 512, 200), squareAt(300, 512, 200), squareAt(500, 900, 100)};
  auto keptMargins = [&] {
    const PixelMargins margins = MaskedArtworkCompositeView::overflowMargins(project, 1024, kept);
    kept.forgetUnused();
    return margins;
  };
  const PixelMargins plain = keptMargins();
  const IconProject before = project;
  struct Step {
    const char* label;
    std::function<void(IconProject&)> edit;
  };
  for (const Step& step : std::initializer_list<Step>{
           {"a shadow on the first layer",
            [](IconProject& p) {
              p.layers[0].shadowOpacity = 0.5;
              p.layers[0].shadowRadius = 30;
            }},
           {"a glow on the last",
            [](IconProject& p) {
              p.layers[2].glowEnabled = true;
              p.layers[2].glowRadius = 60;
            }},
           {"undone", [&](IconProject& p) { p = before; }},
           {"the first removed", [](IconProject& p) { p.layers.erase(p.layers.begin()); }}}) {
    SCOPED_TRACE(step.label);
    IconProject edited = project;
    step.edit(edited);
    project = edited;
    EXPECT_EQ(keptMargins(), overflowMargins(project, 1024));
  }
  project = before;
  EXPECT_EQ(keptMargins(), plain);
}

// A view of 600 x 400 points whose artboard, at (100, 100), is 512 pixels
// across, shown with a square of 200 units at (x, 512): its composite asked for.
struct ShownSquare {
  FakeImageRenderer fake;
  MaskedArtworkCompositeView view{fake.compositeRenderer(), fake.scheduler()};

  explicit ShownSquare(double x) {
    view.resize(600, 400);
    view.setArtboardFrame(QRect(100, 100, 256, 256));
    view.show();
    IconProject project;
    project.layers = {squareAt(x, 512, 200)};
    view.setProject(project);
    fake.fireTimers();
  }
};

TEST(MaskedArtworkCompositeView, ShowsTheMarginsPastTheArtboardsEdges) {
  ShownSquare square(1100);
  auto& [fake, view] = square;
  ASSERT_EQ(fake.requests.size(), 1u);
  EXPECT_EQ(fake.requests[0].pixelSize, 512);
  ASSERT_EQ(fake.requests[0].margins, (PixelMargins{0, 0, 88, 0}));
  // Blue across the artboard, red in the margin.
  fake.requests[0].completion(
      RenderedImage::draw(600, 512, RenderedImage::Format::opaque, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_paint(cr);
        cairo_rectangle(cr, 512, 0, 88, 512);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_fill(cr);
      }));
  QApplication::processEvents();
  EXPECT_EQ(view.imageMargins(), (PixelMargins{0, 0, 88, 0}));
  const QImage shown = view.grab().toImage();
  EXPECT_EQ(shown.pixelColor(110, 200), QColor(0, 0, 255));
  EXPECT_EQ(shown.pixelColor(350, 200), QColor(0, 0, 255));
  // The margin's 88 pixels take 44 points past the edge at 356.
  EXPECT_EQ(shown.pixelColor(360, 200), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(396, 200), QColor(255, 0, 0));
  EXPECT_NE(shown.pixelColor(404, 200), QColor(255, 0, 0));
  EXPECT_NE(shown.pixelColor(380, 90), QColor(255, 0, 0));
}

// A layer typed back toward the artboard leaves the wider margins asked for
// before while they add at most half the pixels, so that the render keeps
// the picture beneath the layer rather than drawing everything again.
TEST(MaskedArtworkCompositeView, MarginsShrinkOnlyWhereTheyWouldAddHalfThePixels) {
  ShownSquare square(1100);
  auto& [fake, view] = square;
  struct Step {
    double x, y;
    PixelMargins asked;
  };
  for (const Step& step : std::initializer_list<Step>{
           {1060, 512, {0, 0, 88, 0}},      // wants 68 on the right
           {512, 512, {0, 0, 88, 0}},       // wants none
           {1400, 1400, {0, 238, 238, 0}},  // wants more: asked for
           {1300, 1300, {0, 238, 238, 0}},  // wants 188 on both
           {512, 512, {0, 0, 0, 0}},        // 750 x 750 pixels for 512 x 512
       }) {
    SCOPED_TRACE(testing::Message() << step.x << ", " << step.y);
    IconProject project;
    project.layers = {squareAt(step.x, step.y, 200)};
    view.setProject(project);
    fake.fireTimers();
    EXPECT_EQ(fake.requests.back().margins, step.asked);
  }
}

// While composites are slow, a change that wants other margins, which would
// have the whole composite drawn again, keeps them until the changes pause:
// a value typed key by key moves its layer through prefixes far past the
// artboard, and back. Margins grow to the right or below at once, and every
// margin follows at once while composites, those drawn whole too, come
// quickly.
TEST(MaskedArtworkCompositeView, WhileCompositesAreSlowMarginsChangeOnceTheChangesPause) {
  ShownSquare square(512);
  auto& [fake, view] = square;
  using std::chrono::milliseconds;
  constexpr milliseconds settleDelay = MaskedArtworkCompositeView::marginsSettleDelay;
  // Fires the timers due: those of the margins' settling, or the others.
  auto fire = [&](bool settling) {
    decltype(fake.timers) due;
    std::erase_if(fake.timers, [&](auto& timer) {
      if ((timer.first == settleDelay) != settling) return false;
      due.push_back(std::move(timer));
      return true;
    });
    for (auto& [delay, action] : due) action();
  };
  auto answer = [&](milliseconds took) {
    QTest::qWait(int(took.count()));
    fake.requests.back().complete(40);
    fire(false);
    QApplication::processEvents();
  };
  const milliseconds slow = MaskedArtworkCompositeView::slowComposite + milliseconds(20);
  answer(slow);
  auto moveTo = [&](double x, double y) {
    IconProject project;
    project.layers = {squareAt(x, y, 200)};
    view.setProject(project);
    fire(false);
  };
  struct Step {
    const char* label;
    double x, y;
    bool paused;
    PixelMargins asked;
  };
  for (const Step& step : std::initializer_list<Step>{
           {"past the left edge: held", -76, 512, false, {0, 0, 0, 0}},
           {"past the right edge: at once", 1100, 512, false, {0, 0, 88, 0}},
           {"past the top: held", 512, 1500, false, {0, 0, 88, 0}},
           {"still there once the changes pause", 512, 1500, true, {0, 288, 0, 0}},
           {"past the left edge again: held", -76, 512, false, {0, 288, 0, 0}},
           {"back within, which gives up the margins: held", 512, 512, false, {0, 288, 0, 0}},
           {"once the changes pause", 512, 512, true, {0, 0, 0, 0}},
       }) {
    SCOPED_TRACE(step.label);
    moveTo(step.x, step.y);
    if (step.paused) {
      fire(true);
      fire(false);
    }
    EXPECT_EQ(fake.requests.back().margins, step.asked);
    answer(slow);
  }
  // Quick composites of edits (again while a loaded machine holds them up)
  // turn drafts off, yet the latest composite drawn whole came slowly, and
  // other margins have it drawn whole again: they are still held.
  for (int tries = 0; tries < 10 && (tries == 0 || view.draftsFirst()); ++tries) {
    moveTo(512, 500 + tries);
    answer(milliseconds(0));
  }
  ASSERT_FALSE(view.draftsFirst());
  moveTo(-100, 512);
  EXPECT_EQ(fake.requests.back().margins, (PixelMargins{0, 0, 0, 0}));
  fire(true);
  fire(false);
  EXPECT_EQ(fake.requests.back().margins, (PixelMargins{100, 0, 0, 0}));
  // Drawn whole once the changes pause, and quickly (again while a loaded
  // machine holds them up): margins then follow at once.
  for (int tries = 0; tries < 10 && (tries == 0 || view.draftsFirst()); ++tries) {
    if (tries > 0) {
      moveTo(-100 - tries, 512);
      fire(true);
      fire(false);
    }
    answer(milliseconds(0));
  }
  ASSERT_FALSE(view.draftsFirst());
  moveTo(512, 1500);
  EXPECT_EQ(fake.requests.back().margins, (PixelMargins{0, 288, 0, 0}));
  answer(slow);
  // Back within the margins before the pause: they stay as they are.
  moveTo(-100, 512);
  moveTo(512, 1500);
  const std::size_t asked = fake.requests.size();
  fire(true);
  fire(false);
  EXPECT_EQ(fake.requests.size(), asked);
  EXPECT_EQ(fake.requests.back().margins, (PixelMargins{0, 288, 0, 0}));
}

TEST(MaskedArtworkCompositeView, ANewCompositeLeavesNothingOfTheOldOneOnScreen) {
  FakeImageRenderer fake;
  QWidget window;
  window.setAutoFillBackground(true);
  window.setPalette(QPalette(Qt::white));
  window.resize(600, 400);
  MaskedArtworkCompositeView view(fake.compositeRenderer(), fake.scheduler(), &window);
  view.resize(600, 400);
  view.setArtboardFrame(QRect(100, 100, 256, 256));  // 512 pixels across
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  IconProject project;
  // Every composite asked for answered, with the margins asked for: the
  // artboard's 512 pixels blue, the margins red. Until the margins settle:
  // a composite that came slowly (on a busy machine) has them held a while.
  std::size_t answered = 0;
  auto composite = [&](const IconProject& shown) {
    view.setProject(shown);
    do {
      fake.fireTimers();
      for (; answered < fake.requests.size(); ++answered) {
        const PixelMargins m = fake.requests[answered].margins;
        fake.requests[answered].completion(
            RenderedImage::draw(512 + m.left + m.right, 512 + m.top + m.bottom,
                                RenderedImage::Format::opaque, [&](cairo_t* cr) {
                                  cairo_set_source_rgb(cr, 1, 0, 0);
                                  cairo_paint(cr);
                                  cairo_rectangle(cr, m.left, m.top, 512, 512);
                                  cairo_set_source_rgb(cr, 0, 0, 1);
                                  cairo_fill(cr);
                                }));
      }
    } while (!fake.timers.empty());
  };
  // Whether the window's pixels on screen, painted as the view repaints,
  // come to show these colours.
  auto onScreen = [&](std::vector<std::pair<QPoint, QColor>> expected) {
    return QTest::qWaitFor([&] {
      const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
      return std::all_of(expected.begin(), expected.end(),
                         [&](const auto& pixel) { return shown.pixelColor(pixel.first) == pixel.second; });
    });
  };
  // Margins wide enough to be given up when the layer comes back.
  project.layers = {squareAt(1400, -376, 200)};
  ASSERT_EQ(overflowMargins(project, 512), (PixelMargins{0, 0, 238, 238}));
  composite(project);
  ASSERT_TRUE(onScreen({{{200, 200}, Qt::blue}, {{380, 380}, Qt::red}, {{380, 200}, Qt::red}}));
  // Back within the artboard: its margins go from the screen too.
  project.layers = {squareAt(512, 512, 200)};
  composite(project);
  EXPECT_TRUE(onScreen({{{200, 200}, Qt::blue}, {{380, 380}, Qt::white}, {{380, 200}, Qt::white}}));
}

// A composite of `width` x 256 pixels, blue, with a red square of 40 pixels
// whose corner is `square` pixels past the artboard's top left corner.
RenderedImage composite(int width, QPoint square, PixelMargins margins,
                        RenderedImage::Format format = RenderedImage::Format::transparent) {
  return *RenderedImage::draw(width, 256, format, [&](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, square.x() + margins.left, square.y() + margins.top, 40, 40);
    cairo_fill(cr);
  });
}

TEST(CompositeChange, CoversWhatDiffersAndWhatOnlyOneImageCoversInTheArtboardsPixels) {
  const QImage shown = toQImage(composite(256, {100, 100}, {}));
  struct Case {
    const char* what;
    RenderedImage next;
    PixelMargins margins;
    std::vector<QPoint> changed, unchanged;
  };
  const PixelMargins wider{0, 0, 20, 0};
  const Case cases[] = {
      {"the same", composite(256, {100, 100}, {}), {}, {}, {{120, 120}, {0, 0}}},
      // The tiles of 16 pixels from 96 to 160 across, 96 to 144 down.
      {"the square 8 pixels right",
       composite(256, {108, 100}, {}),
       {},
       {{100, 100}, {147, 139}, {159, 96}},
       {{20, 20}, {170, 120}, {120, 150}, {90, 120}}},
      // The artwork reaches 20 pixels past the right edge: that strip too.
      {"a margin more",
       composite(276, {100, 100}, wider),
       wider,
       {{260, 10}, {275, 255}},
       {{250, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<QRegion> change = compositeChange(shown, {}, c.next, c.margins);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->isEmpty(), c.changed.empty());
    for (QPoint point : c.changed)
      EXPECT_TRUE(change->contains(point)) << point.x() << "," << point.y();
    for (QPoint point : c.unchanged)
      EXPECT_FALSE(change->contains(point)) << point.x() << "," << point.y();
  }
  // The margin gone again: the strip it covered is repainted.
  const std::optional<QRegion> narrower = compositeChange(
      toQImage(composite(276, {100, 100}, wider)), wider, composite(256, {100, 100}, {}), {});
  ASSERT_TRUE(narrower);
  EXPECT_TRUE(narrower->contains(QPoint(260, 10)));
  EXPECT_FALSE(narrower->contains(QPoint(250, 10)));

  // Images of another artboard size or format are not compared.
  EXPECT_FALSE(compositeChange(shown, {}, composite(300, {100, 100}, {}), {}));
  EXPECT_FALSE(compositeChange(shown, {},
                               composite(256, {100, 100}, {}, RenderedImage::Format::opaque), {}));
  EXPECT_FALSE(compositeChange(QImage(), {}, composite(256, {100, 100}, {}), {}));
}

// Only the tiles that differ are repainted, in a few rectangles: every
// changed pixel within them, and little else.
TEST(CompositeChange, CoversTheTilesThatDifferInAFewRectangles) {
  auto drawn = [](int size, const std::function<void(cairo_t*)>& draw) {
    return *RenderedImage::draw(size, size, RenderedImage::Format::transparent, [&](cairo_t* cr) {
      cairo_set_source_rgb(cr, 0, 0, 1);
      cairo_paint(cr);
      cairo_set_source_rgb(cr, 1, 0, 0);
      draw(cr);
    });
  };
  auto square = [](double x, double y, double side, double turn = 0) {
    return [=](cairo_t* cr) {
      cairo_translate(cr, x + side / 2, y + side / 2);
      cairo_rotate(cr, turn);
      cairo_rectangle(cr, -side / 2, -side / 2, side, side);
      cairo_fill(cr);
    };
  };
  struct Case {
    const char* what;
    RenderedImage before, after;
    std::vector<QPoint> unchanged;
  };
  const Case cases[] = {
      // Compared in parts at once, each part's change apart.
      {"two squares far apart",
       drawn(2048, [](cairo_t*) {}),
       drawn(2048,
             [&](cairo_t* cr) {
               square(100, 10, 40)(cr);
               square(100, 1990, 40)(cr);
             }),
       {{120, 1000}}},
      // A plate moved: its edges, not its middle.
      {"a plate moved",
       drawn(1024, square(100, 100, 800, 0.05)),
       drawn(1024, square(103, 101, 800, 0.05)),
       {{500, 500}, {200, 700}}},
      // Stepping down band by band: in larger tiles.
      {"a slanted line",
       drawn(1024, [](cairo_t*) {}),
       drawn(1024,
             [](cairo_t* cr) {
               cairo_move_to(cr, 0, 0);
               cairo_line_to(cr, 1024, 1024);
               cairo_stroke(cr);
             }),
       {{900, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage before = toQImage(c.before);
    const std::optional<QRegion> change = compositeChange(before, {}, c.after, {});
    ASSERT_TRUE(change);
    EXPECT_LE(change->rectCount(), 32);
    const QImage after = toQImage(c.after);
    int uncovered = 0;
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x)
        uncovered += before.pixel(x, y) != after.pixel(x, y) && !change->contains(QPoint(x, y));
    EXPECT_EQ(uncovered, 0);
    for (QPoint point : c.unchanged)
      EXPECT_FALSE(change->contains(point)) << point.x() << "," << point.y();
  }
}

// An edit changes a layer's edges: the next composite repaints only where it
// differs from the one shown, and shows the change there.
TEST(MaskedArtworkCompositeView, ANewCompositeRepaintsOnlyWhereItDiffers) {
  FakeImageRenderer fake;
  MaskedArtworkCompositeView view(fake.compositeRenderer(), fake.scheduler());
  view.resize(400, 400);
  view.setArtboardFrame(QRect(100, 100, 256, 256));  // 512 pixels across
  PaintedRegions regions;
  view.installEventFilter(&regions);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  IconProject project;
  project.layers = {squareAt(512, 512, 200)};
  // Blue, with a red square of 80 pixels at (x, 200).
  auto composite = [&](double x) {
    project.layers[0].transform.x = x;
    view.setProject(project);
    fake.fireTimers();
    fake.requests.back().completion(
        RenderedImage::draw(512, 512, RenderedImage::Format::opaque, [x](cairo_t* cr) {
          cairo_set_source_rgb(cr, 0, 0, 1);
          cairo_paint(cr);
          cairo_rectangle(cr, x, 200, 80, 80);
          cairo_set_source_rgb(cr, 1, 0, 0);
          cairo_fill(cr);
        }));
  };
  composite(100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !regions.painted.isEmpty(); }));
  QTest::qWait(50);
  regions.painted = {};

  composite(300);  // the square from 150 to 190 points right of the artboard's edge
  ASSERT_TRUE(QTest::qWaitFor([&] { return !regions.painted.isEmpty(); }));
  const QRegion painted = regions.painted;
  const QImage shown = view.grab().toImage();
  for (const QPoint point : {QPoint(160, 220), QPoint(260, 220)}) {
    EXPECT_TRUE(painted.contains(point)) << point.x();
    EXPECT_EQ(shown.pixelColor(point), point.x() < 200 ? Qt::blue : Qt::red);
  }
  for (const QPoint point : {QPoint(110, 110), QPoint(340, 340), QPoint(220, 330)})
    EXPECT_FALSE(painted.contains(point)) << point.x();
}

// A composite comes scaled for the screen as the artboard lay when its
// render started; one that arrives after the artboard moved is shown where
// the artboard lies now.
TEST(MaskedArtworkCompositeView, ACompositeThatArrivesAfterTheArtboardMovedIsShownWhereItIsNow) {
  ShownSquare square(512);
  auto& [fake, view] = square;
  ASSERT_EQ(fake.requests.size(), 1u);
  view.setArtboardFrame(QRect(250, 100, 256, 256));  // as many pixels: the render goes on
  fake.fireTimers();
  ASSERT_EQ(fake.requests.size(), 1u);
  fake.requests[0].completion(
      RenderedImage::draw(512, 512, RenderedImage::Format::opaque, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_paint(cr);
      }));
  QApplication::processEvents();
  const QImage shown = view.grab().toImage();
  EXPECT_EQ(shown.pixelColor(260, 200), QColor(Qt::blue));
  EXPECT_EQ(shown.pixelColor(500, 350), QColor(Qt::blue));
  EXPECT_NE(shown.pixelColor(150, 200), QColor(Qt::blue));
}

TEST(MaskedArtworkCompositeView, RendersTheLatestProjectAtTheArtboardsResolution) {
  using Priority = IconPreviewRenderQueue::Priority;
  FakeImageRenderer fake;
  MaskedArtworkCompositeView view(fake.compositeRenderer(), fake.scheduler());
  view.resize(800, 800);
  view.show();
  IconProject project;
  project.addLayer(LayerKind::shape);
  view.setProject(project);
  project.layers[0].transform.x = 300;  // every project change counts
  view.setProject(project);
  // The first one's render, begun at once, gave way to it.
  ASSERT_EQ(fake.requests.size(), 1u);
  EXPECT_TRUE(fake.requests[0].cancellation.isCancelled());
  fake.requests.clear();
  EXPECT_EQ(fake.timers.back().first, std::chrono::milliseconds(40));
  fake.fireTimers();
  // How long a composite takes is not known yet: a draft comes first, ahead
  // of the preview strip.
  ASSERT_EQ(fake.requests.size(), 1u);
  EXPECT_EQ(fake.requests[0].pixelSize, MaskedArtworkCompositeView::draftPixelSize);
  EXPECT_EQ(fake.requests[0].priority, Priority::canvas);
  EXPECT_EQ(fake.requests[0].project.layers[0].transform.x, 300);
  fake.requests[0].completion(solidImage(80));
  QApplication::processEvents();
  EXPECT_EQ(view.image().pixelColor(0, 0), QColor(80, 0, 0));
  // The sharp one once the edits pause, after the strip.
  ASSERT_EQ(fake.timers.size(), 1u);
  EXPECT_EQ(fake.timers[0].first, MaskedArtworkCompositeView::sharpDelay);
  fake.fireTimers();
  ASSERT_EQ(fake.requests.size(), 2u);
  EXPECT_EQ(fake.requests[1].pixelSize, 1600);
  EXPECT_EQ(fake.requests[1].priority, Priority::canvasAfterDraft);
  fake.requests[1].completion(solidImage(90));
  QApplication::processEvents();
  EXPECT_EQ(view.image().pixelColor(0, 0), QColor(90, 0, 0));

  view.resize(1100, 1100);  // zooming in sharpens; the sharp one came quickly: no draft
  fake.fireTimers();
  ASSERT_EQ(fake.requests.size(), 3u);
  EXPECT_EQ(fake.requests[2].pixelSize, 2048);
  EXPECT_EQ(fake.requests[2].priority, Priority::canvas);
  fake.requests[2].completion(std::nullopt);  // a failed render shows nothing
  QApplication::processEvents();
  EXPECT_TRUE(view.image().isNull());

  // A draft would have more than half the pixels of a sharp composite of 1,200.
  MaskedArtworkCompositeView smaller(fake.compositeRenderer(), fake.scheduler());
  smaller.resize(600, 600);
  smaller.show();
  smaller.setProject(project);
  fake.fireTimers();
  ASSERT_EQ(fake.requests.size(), 4u);
  EXPECT_EQ(fake.requests[3].pixelSize, 1200);
  fake.requests[3].completion(std::nullopt);
  QApplication::processEvents();
  EXPECT_TRUE(smaller.image().isNull());
}

// A view `side` points square on one shape layer, which its changes move.
struct MovedShape {
  FakeImageRenderer fake;
  MaskedArtworkCompositeView view{fake.compositeRenderer(), fake.scheduler()};
  IconProject project;

  explicit MovedShape(int side) {
    view.resize(side, side);
    view.show();
    project.addLayer(LayerKind::shape);
  }
  void moveTo(double x) {
    project.layers[0].transform.x = x;
    view.setProject(project);
  }
  // Request `request` answered with a composite of one red level.
  void complete(std::size_t request, std::uint8_t red) {
    fake.requests.at(request).completion(solidImage(red));
    QApplication::processEvents();
  }
};

// A change after a pause is rendered at once and shown once the delay has
// passed; changes that follow each other, or come during a gesture, render
// once they pause.
TEST(MaskedArtworkCompositeView, AChangeAfterAPauseRendersAtOnceAndShowsOnceTheDelayPassed) {
  MovedShape shape(400);
  auto& [fake, view, project] = shape;
  auto change = [&](double x) { shape.moveTo(x); };
  auto complete = [&](std::size_t request, std::uint8_t red) { shape.complete(request, red); };
  auto shownRed = [&] { return view.image().isNull() ? -1 : view.image().pixelColor(0, 0).red(); };

  change(100);
  ASSERT_EQ(fake.requests.size(), 1u);
  complete(0, 10);
  EXPECT_EQ(shownRed(), -1) << "shown before the delay passed";
  fake.fireTimers();
  EXPECT_EQ(shownRed(), 10);
  // The delay over before the render: shown as it comes.
  change(200);
  ASSERT_EQ(fake.requests.size(), 2u);
  fake.fireTimers();
  EXPECT_EQ(shownRed(), 10);
  complete(1, 20);
  EXPECT_EQ(shownRed(), 20);

  // One change within the delay of the one before: the render begun goes,
  // and the latest renders once the changes pause.
  change(300);
  change(400);
  ASSERT_EQ(fake.requests.size(), 3u);
  EXPECT_TRUE(fake.requests[2].cancellation.isCancelled());
  fake.fireTimers();
  ASSERT_EQ(fake.requests.size(), 4u);
  EXPECT_EQ(fake.requests[3].project.layers[0].transform.x, 400);
  complete(3, 40);
  EXPECT_EQ(shownRed(), 40);

  // Changes a little more than the delay apart, as a slider's: after the
  // first, each waits for them to pause, rather than cancelling the render
  // of the one before as it begins.
  auto delayPasses = [&] {
    std::erase_if(fake.timers, [&](auto& timer) {
      if (timer.first != MaskedArtworkCompositeView::renderDelay) return false;
      timer.second();
      return true;
    });
  };
  change(500);
  ASSERT_EQ(fake.requests.size(), 5u);
  delayPasses();
  change(600);
  EXPECT_EQ(fake.requests.size(), 5u);
  EXPECT_TRUE(fake.requests[4].cancellation.isCancelled());
  fake.fireTimers();
  ASSERT_EQ(fake.requests.size(), 6u);
  complete(5, 60);
  EXPECT_EQ(shownRed(), 60);

  // A gesture's first change waits for a pause too.
  view.setGestureUnderway(true);
  change(700);
  EXPECT_EQ(fake.requests.size(), 6u);
  fake.fireTimers();
  ASSERT_EQ(fake.requests.size(), 7u);
  complete(6, 70);
  EXPECT_EQ(shownRed(), 70);
}

// A layer selected asks for the same composite again, ready for that
// layer's edits, readying it after what the other views wait for; an edit
// asks for it at once.
TEST(MaskedArtworkCompositeView, ALayerSelectedHasTheCompositeMadeReadyForItsEditsWhenIdle) {
  using Priority = IconPreviewRenderQueue::Priority;
  MovedShape shape(400);
  auto& [fake, view, project] = shape;
  const Uuid layer = project.layers[0].id;
  struct Step {
    const char* label;
    bool edit;
    std::optional<Uuid> editing;
    Priority priority;
  };
  for (const Step& step :
       std::initializer_list<Step>{{"opened", false, std::nullopt, Priority::canvas},
                                   {"selected", false, layer, Priority::readying},
                                   {"edited", true, layer, Priority::canvas},
                                   {"deselected", false, std::nullopt, Priority::readying}}) {
    SCOPED_TRACE(step.label);
    if (step.edit) project.layers[0].transform.x += 10;
    view.setProject(project, step.editing);
    fake.fireTimers();
    ASSERT_FALSE(fake.requests.empty());
    EXPECT_EQ(fake.requests.back().editing, step.editing);
    EXPECT_EQ(fake.requests.back().priority, step.priority);
    fake.requests.back().completion(solidImage(40));
    QApplication::processEvents();
  }
  // An edit's composite still to come keeps its place when a layer is
  // selected before it is shown.
  project.layers[0].transform.x += 10;
  view.setProject(project);
  fake.fireTimers();
  view.setProject(project, layer);
  fake.fireTimers();
  EXPECT_EQ(fake.requests.back().editing, layer);
  EXPECT_EQ(fake.requests.back().priority, Priority::canvas);
}

// The composite made ready for a layer just selected is no change of the
// artwork: an edit typed at once after it asks for its own composite at
// once, as after a pause, rather than waiting as the next of a series.
TEST(MaskedArtworkCompositeView, AnEditTypedAsItsLayerIsSelectedAsksForItsCompositeAtOnce) {
  MovedShape shape(400);
  auto& [fake, view, project] = shape;
  const Uuid layer = project.layers[0].id;
  shape.moveTo(100);
  ASSERT_EQ(fake.requests.size(), 1u);
  shape.complete(0, 40);
  fake.fireTimers();

  view.setProject(project, layer);
  const std::size_t readying = fake.requests.size();
  ASSERT_EQ(fake.requests.back().priority, IconPreviewRenderQueue::Priority::readying);
  project.layers[0].transform.x += 10;
  view.setProject(project, layer);
  ASSERT_EQ(fake.requests.size(), readying + 1) << "the edit waited for a pause";
  EXPECT_EQ(fake.requests.back().priority, IconPreviewRenderQueue::Priority::canvas);
  EXPECT_EQ(fake.requests.back().project.layers[0].transform.x, project.layers[0].transform.x);
  EXPECT_TRUE(fake.requests[readying - 1].cancellation.isCancelled());
}

TEST(MaskedArtworkCompositeView, ASlowCompositeBringsBackDraftsAndAnEditDropsTheSharpOneItAwaits) {
  MovedShape shape(750);
  auto& [fake, view, project] = shape;
  auto edit = [&](double x) {
    shape.moveTo(x);
    fake.fireTimers();
  };
  auto complete = [&](std::size_t request, std::uint8_t red) { shape.complete(request, red); };
  // A draft, then the sharp one, which come quickly; again while a loaded
  // machine holds them up.
  for (int tries = 0; tries < 10 && (tries == 0 || view.draftsFirst()); ++tries) {
    edit(100 + tries);
    complete(fake.requests.size() - 1, 10);
    fake.fireTimers();
    complete(fake.requests.size() - 1, 11);
  }
  const std::size_t first = fake.requests.size();
  edit(200);  // sharp at once, and slow
  ASSERT_EQ(fake.requests.size(), first + 1);
  EXPECT_EQ(fake.requests[first].pixelSize, 1500);
  QTest::qWait(int(MaskedArtworkCompositeView::slowComposite.count()) + 20);
  complete(first, 12);
  edit(300);  // drafted again
  ASSERT_EQ(fake.requests.size(), first + 2);
  EXPECT_EQ(fake.requests[first + 1].pixelSize, MaskedArtworkCompositeView::draftPixelSize);
  complete(first + 1, 13);
  fake.fireTimers();
  ASSERT_EQ(fake.requests.size(), first + 3);
  EXPECT_EQ(fake.requests[first + 2].pixelSize, 1500);
  edit(400);  // an edit before the sharp one came: it is not shown
  EXPECT_TRUE(fake.requests[first + 2].cancellation.isCancelled());
  complete(first + 2, 14);
  EXPECT_EQ(view.image().pixelColor(0, 0), QColor(13, 0, 0));
  ASSERT_EQ(fake.requests.size(), first + 4);
  EXPECT_EQ(fake.requests[first + 3].project.layers[0].transform.x, 400);
}

// A canvas of 1,600 pixels across, where drafts are worth it, with a fake
// render queue.
struct DraftedCanvas {
  FakeImageRenderer fake;
  MaskedArtworkCompositeView view{fake.compositeRenderer(), fake.scheduler()};
  PaintedRegions regions;
  IconProject project;

  DraftedCanvas() {
    view.resize(800, 800);
    view.installEventFilter(&regions);
    view.show();
    project.layers = {squareAt(512, 512, 200)};
  }
  void edit(double x) {
    project.layers[0].transform.x = x;
    view.setProject(project);
    fake.fireTimers();
  }
  // The latest request, for `side` pixels across, answered in `colour` with
  // red squares of 80 pixels at `squares`; `drawnSide` pixels across when
  // given, for an answer that must come quickly on a slow machine too.
  void answer(int side, QColor colour, std::vector<QPoint> squares = {}, int drawnSide = 0) {
    ASSERT_FALSE(fake.requests.empty());
    ASSERT_EQ(fake.requests.back().pixelSize, side);
    ASSERT_TRUE(fake.requests.back().margins.isZero());
    const int drawn = drawnSide ? drawnSide : side;
    fake.requests.back().completion(
        RenderedImage::draw(drawn, drawn, RenderedImage::Format::opaque, [&](cairo_t* cr) {
          cairo_set_source_rgb(cr, colour.redF(), colour.greenF(), colour.blueF());
          cairo_paint(cr);
          cairo_set_source_rgb(cr, 1, 0, 0);
          for (QPoint square : squares) cairo_rectangle(cr, square.x(), square.y(), 80, 80);
          cairo_fill(cr);
        }));
    QApplication::processEvents();
  }
  void expectShown(std::initializer_list<std::pair<QPoint, QColor>> expected) {
    const QImage shown = view.grab().toImage();
    for (const auto& [point, colour] : expected)
      EXPECT_EQ(shown.pixelColor(point), colour) << point.x() << "," << point.y();
  }
  // Edits to x, answers the draft at once with a tiny image and the sharp
  // composite in `sharp`: a draft that quick turns drafts off. Again while
  // they stay on, as a loaded machine can hold up even so small an answer.
  void draftQuickly(double x, QColor sharp) {
    for (int tries = 0; tries < 10 && (tries == 0 || view.draftsFirst()); ++tries) {
      edit(x + tries);
      answer(int(MaskedArtworkCompositeView::draftPixelSize), Qt::green, {}, 16);
      fake.fireTimers();
      answer(1600, sharp);
    }
  }
  // The latest request answered once it took `took`.
  void answerAfter(std::chrono::milliseconds took, int side, QColor colour,
                   std::vector<QPoint> squares = {}) {
    QTest::qWait(int(took.count()));
    answer(side, colour, std::move(squares));
  }
};
constexpr int draftSide = int(MaskedArtworkCompositeView::draftPixelSize);
// A sharp composite this slow turns drafts on; a draft this slow keeps them
// on, a sharp composite of 2.4 times its pixels being reckoned to take
// longer than slowComposite.
const std::chrono::milliseconds slowSharp =
    MaskedArtworkCompositeView::slowComposite + std::chrono::milliseconds(20);
const std::chrono::milliseconds slowDraft = MaskedArtworkCompositeView::slowComposite / 2;

// Over a sharp composite a draft shows only where the drafts changed since
// the one of the sharp composite's project, and only there is the canvas
// repainted; the next sharp composite shows everywhere again. A draft that
// comes quickly turns drafts off.
TEST(MaskedArtworkCompositeView, ADraftShowsOverTheSharpCompositeOnlyWhereItChanged) {
  DraftedCanvas canvas;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas.view));
  canvas.edit(500);
  canvas.answerAfter(slowDraft, draftSide, Qt::green);  // the first composite is drafted
  canvas.fake.fireTimers();
  canvas.answer(1600, Qt::blue);
  QTest::qWait(50);
  canvas.regions.painted = {};

  canvas.edit(510);  // a square at 312 to 375 points
  canvas.answerAfter(slowDraft, draftSide, Qt::green, {{400, 400}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas.regions.painted.isEmpty(); }));
  EXPECT_TRUE(canvas.regions.painted.contains(QPoint(340, 340)));
  EXPECT_FALSE(canvas.regions.painted.contains(QPoint(100, 100)));
  EXPECT_FALSE(canvas.view.draftOver().isNull());
  canvas.expectShown({{{340, 340}, Qt::red}, {{100, 100}, Qt::blue}});

  canvas.edit(520);  // before the sharp one: the square moves on to 468 to 531 points
  canvas.answerAfter(slowDraft, draftSide, Qt::green, {{600, 600}});
  canvas.expectShown({{{340, 340}, Qt::green}, {{500, 500}, Qt::red}, {{100, 100}, Qt::blue}});

  canvas.fake.fireTimers();
  canvas.answer(1600, Qt::yellow);
  EXPECT_TRUE(canvas.view.draftOver().isNull());
  canvas.expectShown(
      {{{340, 340}, Qt::yellow}, {{500, 500}, Qt::yellow}, {{100, 100}, Qt::yellow}});

  canvas.draftQuickly(530, Qt::yellow);
  canvas.edit(540);
  EXPECT_EQ(canvas.fake.requests.back().pixelSize, 1600);
}

// A draft shows what the sharp composite shows past the artboard: its
// margins are the sharp composite's at its size, kept or given up with
// them. Measured alone, a draft's margins, which have more room, would be
// given up where the sharp composite keeps its own, and the draft drawn
// again whole.
TEST(MaskedArtworkCompositeView, ADraftsMarginsAreTheSharpCompositesAtItsSize) {
  FakeImageRenderer fake;
  MaskedArtworkCompositeView view{fake.compositeRenderer(), fake.scheduler()};
  view.resize(1024, 1024);  // 2,048 pixels across, which leave 1,024 for the margins
  view.show();
  auto answer = [&](std::chrono::milliseconds took) {
    QTest::qWait(int(took.count()));
    fake.requests.back().complete(40);
    QApplication::processEvents();
  };
  struct Step {
    double x;
    PixelMargins sharp, draft;
  };
  for (const Step& step : {
           Step{-600, {1024, 0, 0, 0}, {512, 0, 0, 0}},  // 700 units past the left edge
           Step{512, {1024, 0, 0, 0}, {512, 0, 0, 0}},   // back: the sharp one keeps its margins
       }) {
    SCOPED_TRACE(step.x);
    IconProject project;
    project.layers = {squareAt(step.x, 512, 200)};
    view.setProject(project);
    fake.fireTimers();
    ASSERT_EQ(fake.requests.back().pixelSize, MaskedArtworkCompositeView::draftPixelSize);
    EXPECT_EQ(fake.requests.back().margins, step.draft);
    answer(slowDraft);
    fake.fireTimers();
    ASSERT_EQ(fake.requests.back().pixelSize, 2048);
    EXPECT_EQ(fake.requests.back().margins, step.sharp);
    answer(std::chrono::milliseconds(0));
  }
}

// A sharp composite that came without a draft has none to lay the next one
// over: the draft drawn when a layer is selected, of the project shown, is
// not shown but kept for the edits that follow.
TEST(MaskedArtworkCompositeView, TheDraftDrawnForASelectedLayerIsKeptForTheEditsThatFollow) {
  DraftedCanvas canvas;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas.view));
  canvas.draftQuickly(500, Qt::blue);  // drafts go off
  canvas.edit(510);
  canvas.answerAfter(slowSharp, 1600, Qt::blue);  // drafts go on

  canvas.view.setProject(canvas.project, canvas.project.layers[0].id);
  canvas.fake.fireTimers();
  EXPECT_EQ(canvas.fake.requests.back().priority, IconPreviewRenderQueue::Priority::readying);
  canvas.answer(draftSide, Qt::green);
  EXPECT_TRUE(canvas.view.draftOver().isNull());
  canvas.expectShown({{{340, 340}, Qt::blue}, {{100, 100}, Qt::blue}});
  canvas.fake.fireTimers();
  canvas.answer(1600, Qt::blue);

  canvas.edit(520);
  canvas.answer(draftSide, Qt::green, {{400, 400}});
  canvas.expectShown({{{340, 340}, Qt::red}, {{100, 100}, Qt::blue}});
}

TEST(MaskedArtworkCompositeView, DrawsTheLayersWithoutTheBackgroundOffTheUIThread) {
  MaskedArtworkCompositeView view;
  view.resize(256, 256);
  IconProject project;  // a white 520-unit square in the middle, dark background
  project.layers.push_back(IconLayer{});
  project.layers[0].kind = LayerKind::shape;
  view.setProject(project);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view.image().isNull(); }, 10000));
  const QImage& image = view.image();
  EXPECT_EQ(image.width(), 512);
  EXPECT_EQ(image.pixelColor(256, 256), QColor(255, 255, 255));
  EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);  // no background
}

// An image of random pixels, premultiplied, with random ones in `changed`
// of `base` when given.
QImage randomPixels(QSize size, std::mt19937& random, const QImage* base = nullptr,
                    const QRegion& changed = {}) {
  QImage image = base ? base->copy() : QImage(size, QImage::Format_ARGB32_Premultiplied);
  std::uniform_int_distribution<unsigned> byte(0, 255);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      if (!base || changed.contains(QPoint(x, y))) {
        const unsigned alpha = byte(random);
        image.setPixel(x, y,
                       qRgba(int(byte(random) * alpha / 255), int(byte(random) * alpha / 255),
                             int(byte(random) * alpha / 255), int(alpha)));
      }
  return image;
}

// What a prescaled image paints at its target, on a device of `ratio` that
// held `under`.
QImage painted(PrescaledImage& prescaled, const QImage& image, const QRectF& target, qreal ratio,
               const QColor& under = Qt::transparent) {
  const QPoint corner = (target.bottomRight() * ratio).toPoint() + QPoint(4, 4);
  QImage device(corner.x(), corner.y(), QImage::Format_ARGB32_Premultiplied);
  device.setDevicePixelRatio(ratio);
  device.fill(under);
  QPainter painter(&device);
  prescaled.paint(painter, image, target);
  return device;
}

// A composite scaled again only where it changed has the bytes of one
// scaled whole: shrunk as on a large screen, stretched, at fractions of a
// point and two device pixels per point, changes at the edges and inside.
// The scaling it was made from still paints as it did (it may be shown
// still). As the renders scale, with the pixel pool's memory, whose freed
// ranges hold earlier bytes, too.
TEST(PrescaledImage, ScaledAgainWhereItChangedHasTheBytesOfOneScaledWhole) {
  struct Case {
    QSize image;
    QRectF target;
    qreal ratio;
    QRegion changed;
  };
  const Case cases[] = {
      {{608, 544}, {10.5, 7.25, 304, 272}, 1, QRegion(200, 100, 40, 30)},
      {{608, 544}, {0, 0, 361.7, 323.9}, 1, QRegion(0, 0, 16, 16) + QRect(592, 528, 16, 16)},
      {{608, 544}, {0, 0, 361.7, 323.9}, 1, QRegion(8, 8, 16, 16) + QRect(580, 520, 16, 16)},
      {{256, 200}, {3.3, 1, 400, 312.5}, 1, QRegion(100, 0, 1, 200)},
      {{64, 48}, {5, 5, 400, 300}, 1, QRegion(10, 10, 1, 1) + QRect(40, 20, 3, 2)},
      // Ends at a device pixel whose neighbour, sampling it, is scaled apart.
      {{64, 48}, {0, 0, 409.6, 307.2}, 1, QRegion(19, 19, 1, 1)},
      {{256, 200}, {20, 20, 128, 100}, 2, QRegion(17, 33, 64, 5) + QRect(250, 190, 6, 10)},
  };
  for (const bool pooled : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << c.image.width() << " on " << c.target.width() << (pooled ? ", pooled" : ""));
      std::optional<PixelBufferPool::Retention> retention;
      if (pooled) {
        retention.emplace();
        const std::size_t bytes = std::size_t(8) << 20;
        PixelBufferPool::Lease used(bytes);
        std::memset(used.data(), 0x5a, bytes);
      }
      std::mt19937 random{unsigned(c.image.width() + c.target.width())};
      const QImage before = randomPixels(c.image, random);
      const QImage after = randomPixels(c.image, random, &before, c.changed);
      PrescaledImage whole = PrescaledImage::of(after, c.target, c.ratio);
      PrescaledImage first = PrescaledImage::of(before, c.target, c.ratio);
      const QImage shownFirst = painted(first, before, c.target, c.ratio);
      PrescaledImage changed = PrescaledImage::of(after, c.target, c.ratio, first, c.changed);
      EXPECT_EQ(painted(changed, after, c.target, c.ratio),
                painted(whole, after, c.target, c.ratio));
      EXPECT_EQ(painted(first, before, c.target, c.ratio), shownFirst);
      // Nothing changed: the scaling before serves as it is.
      PrescaledImage same = PrescaledImage::of(before, c.target, c.ratio,
                                               PrescaledImage::of(before, c.target, c.ratio), {});
      PrescaledImage beforeWhole = PrescaledImage::of(before, c.target, c.ratio);
      EXPECT_EQ(painted(same, before, c.target, c.ratio),
                painted(beforeWhole, before, c.target, c.ratio));
    }
}

// An image without alpha paints the pixels its premultiplied twin would,
// over what the device held: on whole device pixels, where it is copied
// rather than blended, and at fractions of them, where its edges blend.
TEST(PrescaledImage, AnOpaqueImagePaintsAsItsTwinWithAlpha) {
  struct Case {
    QRectF target;
    qreal ratio;
  };
  const Case cases[] = {
      {{0, 0, 300, 200}, 1}, {{7, 3, 150, 100}, 2}, {{2.5, 1.25, 161.3, 99.7}, 1}};
  std::mt19937 random{7};
  QImage image = randomPixels({120, 80}, random);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, image.pixel(x, y) | 0xff000000);
  const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target.x() << " at ratio " << c.ratio);
    auto paintedOverBlue = [&](const QImage& source) {
      PrescaledImage prescaled = PrescaledImage::of(source, c.target, c.ratio);
      return painted(prescaled, source, c.target, c.ratio, QColor(0, 0, 255, 128));
    };
    EXPECT_EQ(paintedOverBlue(opaque), paintedOverBlue(image));
  }
}

// A large composite is scaled in parts at once: every device pixel of its
// target shows the image where it lies, a ramp across and another down.
TEST(PrescaledImage, ScaledInPartsEveryDevicePixelShowsItsPlaceInTheImage) {
  const QSize size(2064, 2064);
  QImage ramps(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      ramps.setPixel(x, y, qRgb(x * 255 / (size.width() - 1), y * 255 / (size.height() - 1), 0));
  const QRectF target(0, 0, 1032, 1032);
  PrescaledImage prescaled = PrescaledImage::of(ramps, target, 1);
  const QImage device = painted(prescaled, ramps, target, 1);
  int wrong = 0;
  for (int y = 0; y < 1032; ++y)
    for (int x = 0; x < 1032; ++x) {
      const QRgb pixel = device.pixel(x, y);
      wrong += std::abs(qRed(pixel) - (2 * x + 1) * 255 / 2063) > 1 ||
               std::abs(qGreen(pixel) - (2 * y + 1) * 255 / 2063) > 1 || qAlpha(pixel) != 255;
    }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace pictova
