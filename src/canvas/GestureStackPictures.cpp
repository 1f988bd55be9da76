#include "canvas/GestureStackPictures.h"

#include <QPainter>
#include <algorithm>
#include <system_error>
#include <thread>

namespace pictova {

GestureStackPictures::~GestureStackPictures() { abandonPreparation(); }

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

bool GestureStackPictures::paint(QPainter& painter, const std::vector<Layer>& layers,
                                 const Canvas& canvas) {
  std::optional<Stills> stills = stillsOf(layers, canvas);
  if (!stills) return false;
  if (drawnFor_ != stills) {
    // The thread drawing ahead goes on with the runs.
    const bool drawnAhead = preparing_ && prepared_.valid() && preparing_->stills == *stills;
    pictures_ = drawnAhead ? prepared_.get() : draw(*stills, *runs_, nullptr);
    if (!drawnAhead) ++drawings_;
    drawnFor_ = std::move(stills);
  }
  pictures_.beneath.paint(painter);
  painter.save();
  painter.translate(canvas.artboardOrigin);
  const auto moving = layers.begin() + std::ptrdiff_t(drawnFor_->beneath.size());
  const auto above = layers.end() - std::ptrdiff_t(drawnFor_->above.size());
  for (auto layer = moving; layer != above; ++layer)
    if (layer->artwork) layer->artwork->paint(painter);
  painter.restore();
  pictures_.above.paint(painter);
  return true;
}

void GestureStackPictures::prepare(const std::vector<Layer>& layers, const Canvas& canvas) {
  std::optional<Stills> stills = stillsOf(layers, canvas);
  if (!canvas.wholePixels() || (!stills && std::ranges::any_of(layers, &Layer::moving)))
    return clear();
  if (preparing_ && preparing_->canvas == canvas && preparing_->layers == layers) return;
  if (stills == drawnFor_) stills.reset();  // the runs alone
  abandonPreparation();
  auto preparation = std::make_shared<Preparation>();
  preparation->canvas = canvas;
  preparation->layers = layers;
  preparation->stills = std::move(stills);
  preparation->runs = runs_;
  std::future<Pictures> drawn = preparation->drawn.get_future();
  try {
    std::thread([preparation] {
      // The gesture's pictures first, from the runs kept: the first frame
      // may be waiting for them.
      const std::atomic<bool>* abandoned = &preparation->abandoned;
      try {
        preparation->drawn.set_value(preparation->stills
                                         ? draw(*preparation->stills, *preparation->runs, abandoned)
                                         : Pictures{});
      } catch (...) {
        preparation->drawn.set_exception(std::current_exception());
      }
      try {
        preparation->runs->drawAll(preparation->layers, preparation->canvas, abandoned);
      } catch (...) {
        // Runs left undrawn have their layers drawn one by one.
      }
      preparation->finished = true;
    }).detach();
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
                                                          StillLayerRuns& runs,
                                                          const std::atomic<bool>* abandoned) {
  // Each is drawn on a core, then shared out in bands.
  int runsAbove = 0;
  auto aboveDrawn = std::async(std::launch::async | std::launch::deferred, [&] {
    return draw(stills.above, stills.layerCount - stills.above.size(), stills, runs, abandoned,
                runsAbove);
  });
  Pictures pictures;
  pictures.beneath = draw(stills.beneath, 0, stills, runs, abandoned, pictures.runsUsed);
  pictures.above = aboveDrawn.get();
  pictures.runsUsed += runsAbove;
  return pictures;
}

std::vector<StackPicture::Piece> GestureStackPictures::piecesOf(
    std::span<const Layer> layers, std::size_t first, std::size_t layerCount, const Canvas& canvas,
    StillLayerRuns& runs, std::vector<StackPicture>& runPictures) {
  const std::size_t length = StillLayerRuns::runLength(layerCount);
  runPictures.reserve(runPictures.size() + layers.size() / length + 1);  // pieces point into it
  std::vector<StackPicture::Piece> pieces;
  for (std::size_t at = 0; at < layers.size();) {
    const std::size_t index = first + at;
    const std::size_t runEnd = std::min(index + length, layerCount);
    std::optional<StackPicture> run;
    if (index % length == 0 && runEnd <= first + layers.size())
      run = runs.kept(layers.subspan(at, runEnd - index), index / length, canvas);
    if (run) {
      runPictures.push_back(std::move(*run));
      pieces.emplace_back(&runPictures.back());
      at += runEnd - index;
    } else {
      pieces.emplace_back(&layers[at++]);
    }
  }
  return pieces;
}

StackPicture GestureStackPictures::draw(std::span<const Layer> layers, std::size_t first,
                                        const Stills& stills, StillLayerRuns& runs,
                                        const std::atomic<bool>* abandoned, int& runsUsed) {
  std::vector<StackPicture> runPictures;
  const std::vector<StackPicture::Piece> pieces =
      piecesOf(layers, first, stills.layerCount, stills.canvas, runs, runPictures);
  runsUsed += int(runPictures.size());
  return StackPicture::draw(pieces, stills.canvas, abandoned);
}

void GestureStackPictures::paintStill(QPainter& painter, const std::vector<Layer>& layers,
                                      const Canvas& canvas) const {
  std::vector<StackPicture> runPictures;
  const std::vector<StackPicture::Piece> pieces =
      piecesOf(layers, 0, layers.size(), canvas, *runs_, runPictures);
  painter.save();
  painter.translate(canvas.artboardOrigin);
  StackPicture::paint(painter, pieces, canvas);
  painter.restore();
}

}  // namespace pictova
