#include "render/IncrementalCanvas.h"

#include <algorithm>
#include <set>

#include "render/PixelRegion.h"

namespace pictova {

namespace {

// The options less what only speeds a drawing up: the pixels are the same
// whatever the threads drawing ahead or the glass groups kept.
IconRenderer::DrawOptions decidingPixels(IconRenderer::DrawOptions options) {
  options.aheadThreads = 0;
  options.keptGlass = nullptr;
  return options;
}

}  // namespace

std::vector<IncrementalCanvas::Step> IncrementalCanvas::stepsOf(
    const IconProject& project, const std::optional<IconRenderer::LayerIDSet>& layerIDs) {
  std::vector<Step> steps;
  const SharedList<IconLayer> drawn = IconRenderer::drawnLayers(project, layerIDs);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const auto mask = IconRenderer::maskLayerIndex(project, drawn[i]);
    steps.push_back({drawn.sharedAt(i), mask ? project.layers.sharedAt(*mask) : nullptr});
  }
  return steps;
}

std::size_t IncrementalCanvas::unchangedSteps(const IconRenderer::DrawOptions& options,
                                              const std::vector<Step>& next) const {
  if (decidingPixels(options) != decidingPixels(lastOptions_)) return 0;
  const auto [changed, _] = std::mismatch(next.begin(), next.end(), last_.begin(), last_.end());
  return std::size_t(changed - next.begin());
}

void IncrementalCanvas::beginDrawing(const Painter& painter) {
  // The layers' kept pixels: a dozen canvases' worth. The layers above a
  // plate nudged in the middle of a 1,000-layer icon keep about eight for
  // their parts and three for masked groups; with four, a hundred and more
  // of them were drawn again at every edit.
  inks_.beginDrawing(12 * painter.canvasBytes);
}

void IncrementalCanvas::forget() {
  stoppedUnchanged_.reset();
  lastOptions_ = {};
  last_.clear();
  pictures_.clear();
  learntAbove_.reset();
  earlier_.clear();
}

std::vector<std::size_t> IncrementalCanvas::cuts(std::size_t start, std::size_t unchanged,
                                                 std::size_t count) {
  // Quarters are kept below the first changed step only: those above would
  // hold it as this drawing draws it, and the next edit most likely changes
  // it again. A drawing from scratch keeps them all. Around a changed step,
  // the pictures beneath and above it are kept.
  constexpr std::size_t parts = 4;
  const std::size_t limit = unchanged == 0 ? count : unchanged;
  std::vector<std::size_t> cuts;
  for (std::size_t part = 1; part < parts; ++part) {
    const std::size_t steps = count * part / parts;
    if (steps > start && steps < limit) cuts.push_back(steps);
  }
  for (const std::size_t around : {unchanged, unchanged + 1})
    if (unchanged > 0 && around > start && around < count &&
        std::find(cuts.begin(), cuts.end(), around) == cuts.end())
      cuts.push_back(around);
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

void IncrementalCanvas::trimPictures(std::size_t unchanged, std::size_t count) {
  auto kept = [&](const Picture& p) {
    return p.steps == unchanged || (unchanged > 0 && p.steps == unchanged + 1) || p.steps == count;
  };
  while (pictures_.size() > keptPictures) {
    auto oldest = pictures_.end();
    for (auto picture = pictures_.begin(); picture != pictures_.end(); ++picture)
      if (!kept(*picture) && (oldest == pictures_.end() || picture->lastUse < oldest->lastUse))
        oldest = picture;
    if (oldest == pictures_.end()) return;
    pictures_.erase(oldest);
  }
}

void IncrementalCanvas::keepStopped(std::size_t drawn, std::size_t unchanged,
                                    std::vector<Picture> made, const std::vector<Step>& next,
                                    const IconRenderer::DrawOptions& options) {
  pictures_.insert(pictures_.end(), std::make_move_iterator(made.begin()),
                   std::make_move_iterator(made.end()));
  // As though the latest drawing had drawn those steps alone: the next one
  // goes on from the highest picture its changes leave.
  last_.assign(next.begin(), next.begin() + std::ptrdiff_t(drawn));
  lastOptions_ = options;
  stoppedUnchanged_ = unchanged;
  trimPictures(unchanged, drawn);
}

IncrementalCanvas::Picture* IncrementalCanvas::picture(std::size_t steps) {
  for (Picture& p : pictures_)
    if (p.steps == steps) return &p;
  return nullptr;
}

IconRenderer::DrawOptions IncrementalCanvas::stepsFrom(const IconRenderer::DrawOptions& options,
                                                       const std::vector<Step>& steps,
                                                       std::size_t first, std::size_t end) {
  if (first == 0 && end == steps.size()) return options;
  IconRenderer::DrawOptions part = options;
  part.layerIDs.emplace();
  for (std::size_t i = first; i < end; ++i) part.layerIDs->insert(steps[i].layer->id);
  part.drawBackground = options.drawBackground && first == 0;
  part.silhouette = options.silhouette && end == steps.size();
  return part;
}

std::optional<RenderedImage> IncrementalCanvas::drawnFrom(const std::optional<RenderedImage>& below,
                                                          std::size_t first, std::size_t end,
                                                          const IconRenderer::DrawOptions& options,
                                                          const std::vector<Step>& steps,
                                                          const Painter& painter) {
  IconRenderer::DrawOptions part = stepsFrom(options, steps, first, end);
  part.keptInks = &inks_;
  if (first == 0) return painter.fresh(part);
  if (!below) return std::nullopt;
  return below->drawnOver([&](cairo_t* cr) { painter.over(cr, part); });
}

bool IncrementalCanvas::keepPicturesAround(std::size_t changed,
                                           const IconRenderer::DrawOptions& options,
                                           const std::vector<Step>& next, const Painter& painter) {
  if (!painter.overLatest || changed == 0 || !picture(next.size())) return false;
  Picture* below = nullptr;
  for (Picture& p : pictures_)
    if (p.steps <= changed && (!below || p.steps > below->steps)) below = &p;
  // Up to it, keeping the quarters passed on the way.
  std::size_t first = below ? below->steps : 0;
  std::optional<RenderedImage> beneath;
  if (below) beneath = below->image;
  std::vector<Picture> made;
  for (const std::size_t end : cuts(first, changed, next.size())) {
    if (end > changed) break;
    beneath = drawnFrom(beneath, first, end, options, next, painter);
    if (!beneath) return false;
    if (end < changed) made.push_back({end, *beneath, ++uses_});
    first = end;
  }
  if (!beneath) return false;
  // The steps beneath are as the latest drawing drew them; the changed one
  // is drawn as it was.
  const auto above = beneath->drawnOver([&](cairo_t* cr) {
    painter.overLatest(cr, stepsFrom(options, last_, changed, changed + 1));
  });
  if (!above) return false;
  made.push_back({changed, *beneath, ++uses_});
  made.push_back({changed + 1, *above, ++uses_});
  for (Picture& each : made)
    if (Picture* kept = picture(each.steps))
      *kept = std::move(each);
    else
      pictures_.push_back(std::move(each));
  std::sort(pictures_.begin(), pictures_.end(),
            [](const Picture& a, const Picture& b) { return a.steps < b.steps; });
  return true;
}

void IncrementalCanvas::learnAbove(std::size_t changed, const IconRenderer::DrawOptions& options,
                                   const std::vector<Step>& next, const Painter& painter,
                                   const CancellationToken* cancellation) {
  const Picture* beneath = picture(changed);
  const Picture* above = picture(changed + 1);
  const Picture* whole = picture(next.size());
  if (!beneath || !above || !whole || changed + 1 >= next.size()) return;
  // Where the step draws, the layers above are drawn as an edit of it draws
  // them; the drawing, the latest one's bytes, is let go, finished or not.
  IconRenderer::DrawOptions stoppable = options;
  stoppable.cancellation = cancellation;
  drawnAboveWhereChanged(changed,
                         PixelRegion::differing(beneath->image, above->image,
                                                PixelRegion::tileFor(above->image.width())),
                         above->image, whole->image, stoppable, next, painter, false);
}

std::optional<RenderedImage> IncrementalCanvas::redrawnAboveChange(
    std::size_t changed, const IconRenderer::DrawOptions& options, const std::vector<Step>& next,
    const Painter& painter) {
  const std::size_t count = next.size();
  Picture* beneath = picture(changed);
  Picture* above = picture(changed + 1);
  Picture* whole = picture(count);
  if (!beneath || !above || !whole) return std::nullopt;
  const auto after = beneath->image.drawnOver(
      [&](cairo_t* cr) { painter.over(cr, stepsFrom(options, next, changed, changed + 1)); });
  if (!after) return std::nullopt;
  // Drawn over the latest drawing, or over an earlier one of another value
  // of the step where fewer pixels beneath the layers above differ from it.
  if (earlierStep_ != changed) earlier_.clear();
  earlierStep_ = changed;
  const int tile = PixelRegion::tileFor(after->width());
  PixelRegion region = PixelRegion::differing(above->image, *after, tile);
  const RenderedImage* drawnOver = &whole->image;
  for (const Earlier& earlier : earlier_) {
    if (region.isEmpty()) break;
    PixelRegion fromEarlier = PixelRegion::differing(earlier.above, *after, tile);
    if (fromEarlier.pixelCount() < region.pixelCount()) {
      region = std::move(fromEarlier);
      drawnOver = &earlier.whole;
    }
  }
  const auto image = drawnAboveWhereChanged(changed, std::move(region), *after, *drawnOver, options,
                                            next, painter, true);
  if (!image || (options.cancellation && options.cancellation->isCancelled())) return std::nullopt;
  for (Picture* used : {beneath, above, whole}) used->lastUse = ++uses_;
  // The latest drawing becomes the newest earlier one; one of the value
  // drawn now is this drawing.
  if (next[changed] != last_[changed]) {
    std::erase_if(earlier_, [&](const Earlier& earlier) { return earlier.step == next[changed]; });
    earlier_.insert(earlier_.begin(),
                    {last_[changed], std::move(above->image), std::move(whole->image)});
    if (earlier_.size() > keptEarlierDrawings) earlier_.pop_back();
  }
  above->image = *after;
  whole->image = *image;
  return image;
}

std::optional<RenderedImage> IncrementalCanvas::drawnAboveWhereChanged(
    std::size_t changed, PixelRegion region, const RenderedImage& beneath,
    const RenderedImage& latest, const IconRenderer::DrawOptions& options,
    const std::vector<Step>& next, const Painter& painter, bool edit) {
  beginDrawing(painter);
  IconRenderer::Redraw redraw{std::move(region), beneath, &inks_, edit};
  if (redraw.changed.isEmpty()) return latest;
  IconRenderer::DrawOptions rest = stepsFrom(options, next, changed + 1, next.size());
  rest.redraw = &redraw;
  return latest.drawnOver([&](cairo_t* cr) { painter.over(cr, rest); });
}

bool IncrementalCanvas::replacePictures(
    const std::function<std::optional<RenderedImage>(const RenderedImage&)>& replaced) {
  earlier_.clear();
  for (Picture& kept : pictures_) {
    auto image = replaced(kept.image);
    if (!image) {
      forget();
      return false;
    }
    kept.image = std::move(*image);
  }
  return true;
}

std::optional<RenderedImage> IncrementalCanvas::draw(const IconProject& project,
                                                     const IconRenderer::DrawOptions& options,
                                                     bool sameSetting, const Painter& painter,
                                                     const std::optional<Uuid>& editing,
                                                     const CancellationToken* cancellation) {
  std::vector<Step> next = stepsOf(project, options.layerIDs);
  // A drawing no longer wanted stops between layers.
  IconRenderer::DrawOptions stoppable = options;
  stoppable.cancellation = cancellation;
  auto stopped = [cancellation] { return cancellation && cancellation->isCancelled(); };
  // The steps are told apart by their layers' identifiers: with one used
  // twice, the whole drawing is made again and nothing is kept.
  std::set<Uuid> ids;
  for (const Step& step : next) ids.insert(step.layer->id);
  if (ids.size() != next.size()) {
    forget();
    return painter.fresh(options);
  }

  std::size_t unchanged = sameSetting ? unchangedSteps(options, next) : 0;
  // Where nothing that a stopped drawing drew changed, this one goes on
  // with it, keeping the pictures it would have kept.
  const std::optional<std::size_t> stoppedUnchanged = std::exchange(stoppedUnchanged_, {});
  const std::size_t keptFrom =
      stoppedUnchanged && unchanged == last_.size() ? *stoppedUnchanged : unchanged;
  const bool sameDrawing = !stoppedUnchanged && sameSetting && next.size() == last_.size() &&
                           decidingPixels(options) == decidingPixels(lastOptions_);
  if (sameDrawing && unchanged == next.size()) {
    // The step about to be edited; none for the first, whose edits draw
    // everything anyway.
    const auto edited = std::find_if(next.begin(), next.end(),
                                     [&](const Step& s) { return s.layer->id == editing; });
    const std::size_t editedAt =
        edited == next.end() || edited == next.begin() ? 0 : std::size_t(edited - next.begin());
    // The layers above are learnt again for a step selected anew: those
    // learnt for another since may have taken the room of its pixels.
    if (editedAt > 0 && learntAbove_ != next[editedAt].layer->id &&
        ((picture(editedAt) && picture(editedAt + 1)) ||
         keepPicturesAround(editedAt, options, next, painter))) {
      learnAbove(editedAt, options, next, painter, cancellation);
      if (!cancellation || !cancellation->isCancelled()) learntAbove_ = next[editedAt].layer->id;
    }
    Picture* whole = picture(next.size());
    if (whole && (editedAt == 0 || (picture(editedAt) && picture(editedAt + 1)))) {
      whole->lastUse = ++uses_;
      lastOptions_ = options;
      // Trimming moves the pictures.
      std::optional<RenderedImage> image = whole->image;
      trimPictures(editedAt, next.size());
      return image;
    }
    // Drawn again as if that step changed, which keeps the pictures
    // beneath and above it.
    if (editedAt > 0) unchanged = editedAt;
  }
  learntAbove_.reset();
  const bool oneStepChanged = sameDrawing && unchanged > 0 && unchanged + 1 < next.size() &&
                              std::equal(next.begin() + std::ptrdiff_t(unchanged + 1), next.end(),
                                         last_.begin() + std::ptrdiff_t(unchanged + 1));
  if (oneStepChanged) {
    // The quarters above the changed step hold it as it was.
    std::erase_if(pictures_, [&](const Picture& p) {
      return p.steps > unchanged + 1 && p.steps < next.size();
    });
    if (!picture(unchanged) || !picture(unchanged + 1))
      keepPicturesAround(unchanged, options, next, painter);
    if (auto image = redrawnAboveChange(unchanged, stoppable, next, painter)) {
      trimPictures(unchanged, next.size());
      lastOptions_ = options;
      last_ = std::move(next);
      return image;
    }
    // Stopped, the latest drawing's pictures stay as they were.
    if (stopped()) return std::nullopt;
  }
  // Drawn in full, the earlier drawings differ in more than one step.
  earlier_.clear();
  // A picture that holds a changed step is of no more use.
  std::erase_if(pictures_, [&](const Picture& p) { return p.steps > unchanged; });
  std::size_t first = 0;
  std::optional<RenderedImage> image;
  if (!pictures_.empty()) {
    pictures_.back().lastUse = ++uses_;
    first = pictures_.back().steps;
    image = pictures_.back().image;
  }
  // A drawing in full keeps what the layers' groups hold, masked ones'
  // composites too, within the same budget.
  beginDrawing(painter);
  std::vector<Picture> made;
  std::vector<std::size_t> ends = cuts(first, keptFrom, next.size());
  ends.push_back(next.size());
  for (const std::size_t end : ends) {
    image = drawnFrom(image, first, end, stoppable, next, painter);
    if (!image) break;
    if (stopped()) {
      keepStopped(first, keptFrom, std::move(made), next, options);
      return std::nullopt;
    }
    made.push_back({end, *image, ++uses_});
    if (end == next.size()) break;
    first = end;
  }

  if (!image) {
    forget();
    return image;
  }
  // The whole drawing replaces a picture of as many steps kept beneath a
  // layer since removed.
  std::erase_if(pictures_, [&](const Picture& p) { return p.steps == next.size(); });
  pictures_.insert(pictures_.end(), made.begin(), made.end());
  trimPictures(keptFrom, next.size());
  lastOptions_ = options;
  last_ = std::move(next);
  return image;
}

}  // namespace pictova
