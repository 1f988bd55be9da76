#include "canvas/GestureStackPictures.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <chrono>
#include <span>
#include <system_error>
#include <thread>
#include <variant>

#include "canvas/RectByRectPainting.h"

namespace pictova {

namespace {

// The bytes of a picture of the whole canvas, the most a picture takes.
std::size_t canvasBytes(const StackCanvas& canvas) {
  const std::size_t ratio = std::size_t(canvas.pixelRatio);
  return std::size_t(canvas.size.width()) * std::size_t(canvas.size.height()) * ratio * ratio * 4;
}

// A still repaint draws the runs it lacks first, on every core, once more
// layers than this would be painted one by one on the UI thread: about a
// frame's time for layers that fill much of the canvas. Right after an
// opening or a zoom, before the runs are drawn ahead, a thousand layers
// painted one by one held the window for a third of a second at each
// repaint, and a drag pressed then waited a tenth of a second for the
// pictures of its still layers.
constexpr std::ptrdiff_t mostLayersPaintedOneByOne = 48;

// How many of the pieces are layers with artwork to draw.
std::ptrdiff_t layersWithArtwork(std::span<const StackPicture::Piece> pieces) {
  return std::ranges::count_if(pieces, [](const StackPicture::Piece& piece) {
    const auto* layer = std::get_if<const StackLayer*>(&piece);
    return layer && (*layer)->artwork;
  });
}

}  // namespace

GestureStackPictures::~GestureStackPictures() {
  // The threads hold the layers' images while they draw; a closing window
  // gives its memory back once they are gone. Abandoned, they stop at the
  // next layer.
  abandonPreparation();
  for (const std::future<void>& end : threadsEnded_) end.wait();
}

std::optional<GestureStackPictures::Stills> GestureStackPictures::stillsOf(
    const std::vector<Layer>& layers, const Canvas& canvas) {
  const auto lowest = std::ranges::find_if(layers, &Layer::moving);
  if (lowest == layers.end()) return std::nullopt;
  const auto above = std::ranges::find_if(layers.rbegin(), layers.rend(), &Layer::moving).base();
  if (!canvas.wholePixels() ||
      !std::ranges::all_of(layers.begin(), lowest, &Layer::blendsNormally) ||
      !std::ranges::all_of(above, layers.end(), &Layer::blendsNormally))
    return std::nullopt;
  return Stills{canvas, {layers.begin(), lowest}, {above, layers.end()}, layers.size()};
}

std::span<const GestureStackPictures::Layer> GestureStackPictures::movingOf(
    const std::vector<Layer>& layers, const Stills& stills) {
  return std::span(layers).subspan(stills.beneath.size(),
                                   layers.size() - stills.beneath.size() - stills.above.size());
}

bool GestureStackPictures::paint(QPainter& painter, const QRegion& region,
                                 const std::vector<Layer>& layers, const Canvas& canvas) {
  std::optional<Stills> stills = stillsOf(layers, canvas);
  if (!stills) return false;
  if (drawnFor_ != stills) {
    // The thread drawing ahead goes on with the runs.
    const bool drawnAhead = preparing_ && prepared_.valid() && preparing_->stills == *stills;
    pictures_ =
        drawnAhead ? prepared_.get() : draw(*stills, movingOf(layers, *stills), *runs_, nullptr);
    if (!drawnAhead) ++drawings_;
    drawnFor_ = std::move(stills);
  }
  const std::span<const Layer> moving = movingOf(layers, *drawnFor_);
  const std::optional<QPointF> movedTo =
      pictures_.moving ? pictures_.moving->placeFor(moving, canvas) : std::nullopt;
  movedOnePicture_ = movedTo.has_value();
  paintRectByRect(painter, region, [&](const QRect&) {
    pictures_.beneath.paint(painter);
    if (movedTo) {
      pictures_.moving->paint(painter, *movedTo);
    } else {
      painter.save();
      painter.translate(canvas.artboardOrigin);
      for (const Layer& layer : moving)
        if (layer.artwork) layer.artwork->paint(painter);
      painter.restore();
    }
    pictures_.above.paint(painter);
  });
  return true;
}

void GestureStackPictures::prepare(const std::vector<Layer>& layers, const Canvas& canvas,
                                   bool forPress) {
  std::optional<Stills> stills = stillsOf(layers, canvas);
  if (!canvas.wholePixels() || (!stills && std::ranges::any_of(layers, &Layer::moving)))
    return clear();
  if (preparing_ && preparing_->canvas == canvas && preparing_->layers == layers &&
      (preparing_->drawsRuns || forPress))
    return;
  if (stills == drawnFor_) stills.reset();  // the runs alone
  abandonPreparation();
  auto preparation = std::make_shared<Preparation>();
  preparation->canvas = canvas;
  preparation->layers = layers;
  preparation->stills = std::move(stills);
  preparation->drawsRuns = !forPress;
  preparation->runs = runs_;
  std::future<Pictures> drawn = preparation->drawn.get_future();
  try {
    std::promise<void> ended;
    std::future<void> hearEnd = ended.get_future();
    std::thread([preparation, ended = std::move(ended)]() mutable {
      // The gesture's pictures first, from the runs kept: the first frame
      // may be waiting for them.
      const std::atomic<bool>* abandoned = &preparation->abandoned;
      try {
        const std::optional<Stills>& stills = preparation->stills;
        preparation->drawn.set_value(stills ? draw(*stills, movingOf(preparation->layers, *stills),
                                                   *preparation->runs, abandoned)
                                            : Pictures{});
      } catch (...) {
        preparation->drawn.set_exception(std::current_exception());
      }
      try {
        if (preparation->drawsRuns) {
          preparation->runs->drawAll(preparation->layers, preparation->canvas, abandoned);
          // Memory ready for the pictures a press draws: beneath, moving, above.
          if (!preparation->abandoned)
            preparation->runs->buffers().reserve(canvasBytes(preparation->canvas), 3);
        }
      } catch (...) {
        // Runs left undrawn have their layers drawn one by one.
      }
      preparation->finished = true;
      // The layers' images go before the owner hears of the end.
      preparation.reset();
      ended.set_value();
    }).detach();
    std::erase_if(threadsEnded_, [](const std::future<void>& end) {
      return end.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    threadsEnded_.push_back(std::move(hearEnd));
  } catch (const std::system_error&) {
    return;  // the gesture's first frame draws them
  }
  if (preparation->stills) ++drawings_;
  preparing_ = std::move(preparation);
  prepared_ = std::move(drawn);
}

void GestureStackPictures::clear() {
  abandonPreparation();
  drawnFor_.reset();
  pictures_ = {};
  runs_ = std::make_shared<StillLayerRuns>();
}

void GestureStackPictures::abandonPreparation() {
  // The thread holds what it draws with; its pictures are left to it, and
  // the runs it finished are kept.
  if (preparing_) preparing_->abandoned = true;
  preparing_.reset();
  prepared_ = {};
}

GestureStackPictures::Pictures GestureStackPictures::draw(const Stills& stills,
                                                          std::span<const Layer> moving,
                                                          StillLayerRuns& runs,
                                                          const std::atomic<bool>* abandoned) {
  // Each is drawn on a core, then shared out in bands.
  const std::size_t aboveFirst = stills.layerCount - stills.above.size();
  int runsAbove = 0;
  auto aboveDrawn = std::async(std::launch::async | std::launch::deferred, [&] {
    return runs.pictureOf(stills.above, aboveFirst, stills.layerCount, stills.canvas, abandoned,
                          runsAbove);
  });
  Pictures pictures;
  pictures.beneath = runs.pictureOf(stills.beneath, 0, stills.layerCount, stills.canvas, abandoned,
                                    pictures.runsUsed);
  pictures.moving = MovingLayersPicture::draw(moving, stills.beneath.size(), stills.layerCount,
                                              stills.canvas, runs, abandoned);
  pictures.above = aboveDrawn.get();
  pictures.runsUsed += runsAbove;
  return pictures;
}

void GestureStackPictures::paintStill(QPainter& painter, const QRegion& region,
                                      const std::vector<Layer>& layers, const Canvas& canvas) {
  std::vector<StackPicture> runPictures;
  std::vector<StackPicture::Piece> pieces;
  auto piecesNow = [&] {
    runPictures.clear();
    pieces = runs_->piecesOf(layers, 0, layers.size(), canvas, runPictures);
  };
  // One picture of the whole stack blended rather than every run's (up to
  // thirty-two) makes a still repaint several times cheaper.
  std::optional<StackPicture> whole = runs_->whole(layers, canvas);
  if (!whole) {
    piecesNow();
    if (canvas.wholePixels() && layersWithArtwork(pieces) > mostLayersPaintedOneByOne) {
      drawRuns(layers, canvas);
      whole = runs_->whole(layers, canvas);
      if (!whole) piecesNow();
    }
  }
  paintedWholeStack_ = whole.has_value();
  if (whole) return paintRectByRect(painter, region, [&](const QRect&) { whole->paint(painter); });
  paintRectByRect(painter, region, [&](const QRect&) {
    painter.save();
    painter.translate(canvas.artboardOrigin);
    StackPicture::paint(painter, pieces, canvas);
    painter.restore();
  });
}

void GestureStackPictures::drawRuns(const std::vector<Layer>& layers, const Canvas& canvas) {
  // Runs being drawn ahead for these very layers are waited for rather than
  // drawn twice.
  if (preparing_ && preparing_->drawsRuns && preparing_->canvas == canvas &&
      preparing_->layers == layers && !threadsEnded_.empty()) {
    threadsEnded_.back().wait();
    return;
  }
  try {
    runs_->drawAll(layers, canvas, nullptr);
  } catch (...) {
    // Runs left undrawn have their layers drawn one by one.
  }
}

}  // namespace pictova
