#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "model/Bytes.h"
#include "render/Rect.h"

namespace pictova {

class SVGHandlePool;

// An SVG document loaded by librsvg from memory, with no base file: it can
// reach no other file. It is drawn as vectors at whatever size it is drawn,
// so a huge declared size never allocates a bitmap. Parsed once and drawn
// from any thread: copies share the parsed handles, and each drawing takes a
// handle no other thread uses meanwhile.
class SVGArtwork {
 public:
  // Nothing when the data fails SVGScreening or librsvg cannot read it. At
  // most keptHandles parsed handles stay between drawings: as many as
  // threads draw it at once spares them parsing again.
  static std::optional<SVGArtwork> load(const Bytes& bytes, std::size_t keptHandles = 1);
  static std::optional<SVGArtwork> load(std::span<const std::uint8_t> bytes);

  // The declared size in pixels, else the viewBox size; nothing when the
  // document gives neither.
  std::optional<Size> naturalSize() const { return naturalSize_; }

  // The whole document stretched to (0, 0, width, height) of cr's current
  // user space, y down.
  void draw(cairo_t* cr, double width, double height) const;

  // An estimate of the memory keptHandles parsed handles of bytes take, its
  // own bytes not counted.
  static std::size_t handlesCost(const Bytes& bytes, std::size_t keptHandles);

 private:
  SVGArtwork(std::shared_ptr<SVGHandlePool> handles, std::optional<Size> naturalSize)
      : handles_(std::move(handles)), naturalSize_(naturalSize) {}

  std::shared_ptr<SVGHandlePool> handles_;
  std::optional<Size> naturalSize_;
};

}  // namespace pictova
