#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "model/Bytes.h"

typedef struct _RsvgHandle RsvgHandle;

namespace pictova {

// The parsed librsvg handles of one SVG document. A handle is never used on
// two threads at once: each use takes an idle handle, or parses another one
// when all are busy, and gives it back afterwards. At most `kept` idle
// handles stay; the others are let go. Safe from any thread.
class SVGHandlePool {
 public:
  struct Unref {
    void operator()(RsvgHandle* handle) const;
  };
  using Handle = std::unique_ptr<RsvgHandle, Unref>;

  // A handle of source, or none when librsvg cannot read it. No base file:
  // librsvg then refuses every reference to another file.
  static Handle parse(std::span<const std::uint8_t> source);

  // `first` is a handle parsed from source.
  SVGHandlePool(Bytes source, Handle first, std::size_t kept);

  SVGHandlePool(const SVGHandlePool&) = delete;
  SVGHandlePool& operator=(const SVGHandlePool&) = delete;

  // Calls use with a handle no other thread uses meanwhile; does nothing when
  // no handle can be had.
  void use(const std::function<void(RsvgHandle*)>& use);

 private:
  const Bytes source_;
  std::mutex lock_;
  std::vector<Handle> idle_;
  const std::size_t kept_;
};

}  // namespace pictova
