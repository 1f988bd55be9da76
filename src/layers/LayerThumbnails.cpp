#include "layers/LayerThumbnails.h"

#include <QCoreApplication>
#include <QPointer>
#include <utility>

#include "render/IconPreviewRenderQueue.h"
#include "ui/IconPreviewImage.h"

namespace pictova {

IconLayer neutralLayer(IconLayer layer) {
  layer.name.clear();
  layer.opacity = 1;
  layer.blendMode = LayerBlendMode::normal;
  layer.exportRole.reset();
  layer.isVisible = true;
  layer.isLocked = false;
  layer.transform.x = 0;
  layer.transform.y = 0;
  layer.transform.rotation = 0;
  return layer;
}

LayerThumbnails::LayerThumbnails(RenderFunction render, RestartableTimerFactory timers,
                                 QObject* parent)
    : QObject(parent), render_(std::move(render)), timers_(std::move(timers)) {
  if (!render_)
    render_ = [](IconLayer layer, std::int64_t size, CancellationToken token, Completion done) {
      IconPreviewRenderQueue::shared().layerPreview(std::move(layer), size, std::move(token),
                                                    std::move(done),
                                                    IconPreviewRenderQueue::Priority::thumbnail);
    };
  if (!timers_) timers_ = QtRestartableTimer::factory();
}

LayerThumbnails::~LayerThumbnails() {
  for (auto& [id, entry] : entries_) entry.cancellation.cancel();
}

void LayerThumbnails::update(const SharedList<IconLayer>& layers) {
  if (layers.sharesListWith(followed_)) return;
  // An edit leaves the layers in their places, all but a few shared with the
  // list before: only those few are looked up.
  if (sameLayerPlaces(layers, followed_)) {
    for (std::size_t index = 0; index < layers.size(); ++index)
      if (!layers.sharesElementAt(followed_, index))
        follow(layers[index], entries_.at(layers[index].id), false);
    followed_ = layers;
    return;
  }
  const std::uint64_t update = ++updates_;
  std::size_t listed = 0;  // entries, each once
  // Top first, as the rows list them: of a large project only the top rows
  // show when it opens, and their thumbnails are asked for first.
  for (std::size_t index = layers.size(); index-- > 0;) {
    const IconLayer& layer = layers[index];
    auto [it, isNew] = entries_.try_emplace(layer.id);
    if (std::exchange(it->second.listedIn, update) != update) ++listed;
    follow(layer, it->second, isNew);
  }
  // Only when some entry was not listed is each looked at.
  if (listed != entries_.size())
    std::erase_if(entries_, [&](auto& item) {
      if (item.second.listedIn == update) return false;
      item.second.cancellation.cancel();
      return true;
    });
  followed_ = layers;
}

void LayerThumbnails::follow(const IconLayer& layer, Entry& entry, bool isNew) {
  if (entry.source == &layer) return;
  entry.source = &layer;
  IconLayer neutral = neutralLayer(layer);
  if (!isNew && entry.neutral == neutral) return;
  entry.neutral = std::move(neutral);
  entry.cancellation.cancel();
  entry.cancellation = {};
  if (!entry.timer) entry.timer = timers_();
  const Uuid id = layer.id;
  entry.timer->start(delay, [this, id] { render(id); });
}

QImage LayerThumbnails::thumbnail(const Uuid& layerID) const {
  const auto it = entries_.find(layerID);
  return it == entries_.end() ? QImage() : it->second.picture;
}

void LayerThumbnails::render(const Uuid& layerID) {
  const auto it = entries_.find(layerID);
  if (it == entries_.end()) return;
  const CancellationToken token = it->second.cancellation;
  QPointer<LayerThumbnails> self(this);
  render_(it->second.neutral, pixelSize, token,
          [self, layerID, token](std::optional<LayerPreviewBitmap> bitmap) {
            // The queue answers on its worker thread; the picture is stored on ours.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, layerID, token, bitmap = std::move(bitmap)]() mutable {
                  if (self) self->receive(layerID, token, std::move(bitmap));
                },
                Qt::QueuedConnection);
          });
}

void LayerThumbnails::receive(const Uuid& layerID, const CancellationToken& cancellation,
                              std::optional<LayerPreviewBitmap> bitmap) {
  if (!bitmap || cancellation.isCancelled()) return;
  const auto it = entries_.find(layerID);
  if (it == entries_.end()) return;
  // The rendered pixels never change: the picture shares them.
  it->second.picture = toQImage(bitmap->image);
  emit thumbnailChanged(layerID);
}

}  // namespace pictova
