#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <variant>

#include "model/Bytes.h"
#include "render/GraphicSourceCache.h"
#include "render/PDFArtwork.h"
#include "render/RasterArtwork.h"
#include "render/SVGArtwork.h"

namespace pictova {

// Decoded artwork shared by every render in the process (export threads and
// the preview queue alike), so a bitmap is decoded, a PDF converted and an
// SVG document screened and parsed once per distinct content however often
// and at whatever size it is drawn. Content that failed to decode is
// remembered too, so a damaged or hostile file costs one attempt, not one per
// render. Entries are immutable; an SVG document keeps a few parsed handles
// that renders take in turn (SVGArtwork), counted at its estimated cost.
//
// Entries are found by a hash of the whole content and confirmed by comparing
// the bytes, so differing sources never share an entry. The least recently
// used go first once the entries' costs pass the byte budget. A bitmap too
// large for the whole budget is kept halved until it fits, rather than
// decoded again for every render: even then it has more pixels than any
// canvas draws it at.
class DecodedArtworkCache {
 public:
  using Artwork = std::variant<std::shared_ptr<const RasterArtwork>, PDFArtwork, SVGArtwork>;

  static constexpr std::size_t sharedByteBudget = 256u << 20;

  explicit DecodedArtworkCache(std::size_t byteBudget) : byteBudget_(byteBudget) {}

  DecodedArtworkCache(const DecodedArtworkCache&) = delete;
  DecodedArtworkCache& operator=(const DecodedArtworkCache&) = delete;

  // The bitmap of PNG or JPEG bytes, or the document of PDF bytes: decoded on
  // the first use of the content and then served from the cache, as is a
  // failure to decode. Threads that want content being decoded wait for it.
  std::optional<Artwork> artwork(const Bytes& source);
  // The SVG document of source, parsed on the first use of the content once
  // it passes SVGScreening; a refusal is remembered like a failed decode.
  // With RenderCaches off, parsed afresh and not kept.
  std::optional<SVGArtwork> svg(const Bytes& source);

  // The artwork stored for these bytes, which becomes the most recently used.
  std::optional<Artwork> find(const Bytes& source);
  // Keeps artwork for source at `cost` bytes (its own size is added) unless
  // an entry for the same hash is present. Artwork above the whole budget is
  // not kept.
  void store(const Bytes& source, Artwork artwork, std::size_t cost);
  // Remembers that source decodes to nothing; its cost is its own size.
  void storeUndecodable(const Bytes& source);
  // Whether source is remembered as decoding to nothing.
  bool isUndecodable(const Bytes& source);

  // The costs of the entries held, added up.
  std::size_t cost() const;
  // Forgets every entry.
  void clear();

  // The parsed handles an SVG document keeps: one for each thread that may
  // draw it at once.
  static std::size_t keptSVGHandles();

  // The one cache of the process, created on first use.
  static DecodedArtworkCache& shared();

 private:
  using Key = GraphicSourceCache::Key;
  struct Entry {
    Bytes source;
    std::optional<Artwork> artwork;  // nothing: the source decodes to nothing
    std::size_t cost = 0;
    std::list<Key>::iterator position;  // in order_
  };

  // The entry for source, which becomes the most recently used. Call with lock_ held.
  Entry* entry(const Bytes& source);
  void insert(const Bytes& source, std::optional<Artwork> artwork, std::size_t cost);

  const std::size_t byteBudget_;
  std::mutex decoding_;  // one decode at a time
  mutable std::mutex lock_;
  std::unordered_map<Key, Entry> entries_;
  std::list<Key> order_;  // least recently used first
  std::size_t cost_ = 0;
};

}  // namespace pictova
