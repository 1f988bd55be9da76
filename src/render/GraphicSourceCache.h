#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "model/Bytes.h"

namespace pictova {

// Normalised SVG sources shared by every render in the process, so each
// distinct source is inspected once however often it is drawn.
class GraphicSourceCache {
 public:
  using Key = std::uint64_t;

  // Oldest stored entry goes first; reads never refresh an entry.
  class Storage {
   public:
    static constexpr std::size_t limit = 64;

    std::optional<Bytes> data(Key key) const;
    // Keeps data under key unless the key is already present.
    void store(const Bytes& data, Key key);

   private:
    mutable std::mutex lock_;
    std::unordered_map<Key, Bytes> entries_;
    std::deque<Key> order_;
  };

  // The one storage of the process, created on first use.
  static Storage& shared();

  // A hash of every byte of the source and its length: sources that differ
  // anywhere get different entries.
  static Key key(const Bytes& source);
};

// The SVG bytes to draw for imported vector artwork: the source with its
// viewBox widened where strokes or overflow would be cut off, through the
// shared cache.
Bytes normalizedVectorData(const Bytes& source);

}  // namespace pictova
