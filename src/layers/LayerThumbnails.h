#pragma once

#include <QImage>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "layers/RestartableTimer.h"
#include "model/IconLayer.h"
#include "model/SharedList.h"
#include "render/CancellationToken.h"
#include "render/LayerPreviewBitmap.h"

namespace pictova {

// The copy of a layer a thumbnail shows: the fields that only place or
// label the layer are neutralised, so moving, renaming, hiding or locking a
// layer starts no new render.
IconLayer neutralLayer(IconLayer layer);

// The 64 px thumbnails of the sidebar's rows. Each layer's render waits 40 ms
// after its last change, so a burst of edits costs one render; a picture is
// never cleared, so the previous one (or the kind symbol) stays until the new
// one arrives.
class LayerThumbnails : public QObject {
  Q_OBJECT

 public:
  using Completion = std::function<void(std::optional<LayerPreviewBitmap>)>;
  // Renders a layer preview off the UI thread and calls back on any thread.
  using RenderFunction =
      std::function<void(IconLayer, std::int64_t, CancellationToken, Completion)>;

  static constexpr std::int64_t pixelSize = 64;
  static constexpr std::chrono::milliseconds delay{40};

  // Defaults: the shared preview render queue and the Qt event loop's timer.
  explicit LayerThumbnails(RenderFunction render = {}, RestartableTimerFactory timers = {},
                           QObject* parent = nullptr);
  ~LayerThumbnails() override;

  // Follows the listed layers: a layer whose neutral copy changed restarts
  // its delay; layers no longer listed are dropped.
  void update(const SharedList<IconLayer>& layers);

  // The latest picture of the layer; null until one has arrived.
  QImage thumbnail(const Uuid& layerID) const;

 signals:
  void thumbnailChanged(const Uuid& layerID);

 private:
  struct Entry {
    // The listed layer last compared; the same object again is unchanged.
    const IconLayer* source = nullptr;
    IconLayer neutral;
    std::unique_ptr<RestartableTimer> timer;
    CancellationToken cancellation;
    QImage picture;
    std::uint64_t listedIn = 0;  // the latest update that listed the layer
  };

  // Restarts the layer's delay when its neutral copy changed.
  void follow(const IconLayer& layer, Entry& entry, bool isNew);
  void render(const Uuid& layerID);
  void receive(const Uuid& layerID, const CancellationToken& cancellation,
               std::optional<LayerPreviewBitmap> bitmap);

  RenderFunction render_;
  RestartableTimerFactory timers_;
  std::unordered_map<Uuid, Entry> entries_;
  std::uint64_t updates_ = 0;
  SharedList<IconLayer> followed_;  // keeps the entries' sources alive
};

}  // namespace pictova
