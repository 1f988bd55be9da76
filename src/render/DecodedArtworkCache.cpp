#include "render/DecodedArtworkCache.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "render/RasterImageDecoder.h"
#include "render/RenderCaches.h"

namespace pictova {

std::optional<DecodedArtworkCache::Artwork> DecodedArtworkCache::artwork(const Bytes& source) {
  if (auto cached = find(source)) return cached;
  if (isUndecodable(source)) return std::nullopt;
  // One decode at a time, outside the entries' lock: threads that want the
  // same content meanwhile wait for it instead of each decoding a copy (an
  // eight-thread export would otherwise hold eight large bitmaps at once).
  std::lock_guard guard(decoding_);
  if (auto cached = find(source)) return cached;
  if (isUndecodable(source)) return std::nullopt;
  const auto bytes = source.span();
  const bool png = RasterImageDecoder::looksLikePNG(bytes);
  const bool jpeg = !png && RasterImageDecoder::looksLikeJPEG(bytes);
  // Kept with the artwork, to decode it again once let go.
  const RasterArtwork::Decoder decode = [source, png]() {
    return png ? RasterImageDecoder::decodePNG(source.span())
               : RasterImageDecoder::decodeJPEG(source.span());
  };
  std::optional<RenderedImage> image;
  if (png || jpeg) {
    image = decode();
  } else {
    auto pdf = PDFArtwork::load(bytes, keptSVGHandles());
    if (!pdf) {
      storeUndecodable(source);
      return std::nullopt;
    }
    store(source, *pdf, pdf->byteCost());
    return *pdf;
  }
  if (!image) {
    storeUndecodable(source);
    return std::nullopt;
  }
  const std::size_t room = byteBudget_ - std::min(byteBudget_, source.size());
  const int decodedWidth = image->width();
  RenderedImage kept = RasterArtwork::halvedToCost(std::move(*image), room);
  // Halved to fit, it is not what the bytes decode to.
  auto raster = std::make_shared<const RasterArtwork>(
      kept, kept.width() == decodedWidth ? decode : RasterArtwork::Decoder{});
  store(source, raster, raster->byteCost());
  return raster;
}

std::optional<SVGArtwork> DecodedArtworkCache::svg(const Bytes& source) {
  if (!RenderCaches::enabled()) return SVGArtwork::load(source);
  auto svgIn = [](const std::optional<Artwork>& artwork) -> std::optional<SVGArtwork> {
    const auto* svg = artwork ? std::get_if<SVGArtwork>(&*artwork) : nullptr;
    return svg ? std::optional(*svg) : std::nullopt;
  };
  if (auto cached = find(source)) return svgIn(cached);
  if (isUndecodable(source)) return std::nullopt;
  std::lock_guard guard(decoding_);
  if (auto cached = find(source)) return svgIn(cached);
  if (isUndecodable(source)) return std::nullopt;
  const std::size_t kept = keptSVGHandles();
  auto svg = SVGArtwork::load(source, kept);
  if (!svg) {
    storeUndecodable(source);
    return std::nullopt;
  }
  store(source, *svg, SVGArtwork::handlesCost(source, kept));
  return svg;
}

DecodedArtworkCache::Entry* DecodedArtworkCache::entry(const Bytes& source) {
  auto found = entries_.find(GraphicSourceCache::key(source));
  // Equal hashes of differing bytes are told apart here; copies of a layer
  // share one buffer, so this is mostly a pointer comparison.
  if (found == entries_.end() || !(found->second.source == source)) return nullptr;
  order_.splice(order_.end(), order_, found->second.position);
  return &found->second;
}

std::optional<DecodedArtworkCache::Artwork> DecodedArtworkCache::find(const Bytes& source) {
  std::lock_guard guard(lock_);
  const Entry* found = entry(source);
  return found ? found->artwork : std::nullopt;
}

bool DecodedArtworkCache::isUndecodable(const Bytes& source) {
  std::lock_guard guard(lock_);
  const Entry* found = entry(source);
  return found && !found->artwork;
}

void DecodedArtworkCache::store(const Bytes& source, Artwork artwork, std::size_t cost) {
  insert(source, std::move(artwork), cost);
}

void DecodedArtworkCache::storeUndecodable(const Bytes& source) { insert(source, std::nullopt, 0); }

void DecodedArtworkCache::insert(const Bytes& source, std::optional<Artwork> artwork,
                                 std::size_t cost) {
  cost += source.size();
  if (cost > byteBudget_) return;
  const Key key = GraphicSourceCache::key(source);
  // Evicted artwork is let go after the lock.
  std::vector<Entry> evicted;
  std::lock_guard guard(lock_);
  if (entries_.contains(key)) return;
  order_.push_back(key);
  entries_.emplace(key, Entry{source, std::move(artwork), cost, std::prev(order_.end())});
  cost_ += cost;
  while (cost_ > byteBudget_) {
    auto oldest = entries_.find(order_.front());
    cost_ -= oldest->second.cost;
    evicted.push_back(std::move(oldest->second));
    entries_.erase(oldest);
    order_.pop_front();
  }
}

std::size_t DecodedArtworkCache::cost() const {
  std::lock_guard guard(lock_);
  return cost_;
}

void DecodedArtworkCache::clear() {
  std::unordered_map<Key, Entry> dropped;  // let go after the lock
  std::lock_guard guard(lock_);
  dropped.swap(entries_);
  order_.clear();
  cost_ = 0;
}

std::size_t DecodedArtworkCache::keptSVGHandles() {
  static const std::size_t kept = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  return kept;
}

DecodedArtworkCache& DecodedArtworkCache::shared() {
  // Never destroyed: the preview render thread may use it until the process ends.
  static auto* cache = new DecodedArtworkCache(sharedByteBudget);
  return *cache;
}

}  // namespace pictova
