#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "render/Rect.h"

typedef struct _RsvgHandle RsvgHandle;

namespace pictova {

// An SVG document loaded by librsvg from memory, with no base file: it can
// reach no other file. It is drawn as vectors at whatever size it is drawn,
// so a huge declared size never allocates a bitmap. One per render: a handle
// is never used on two threads at once.
class SVGArtwork {
 public:
  // Nothing when the data fails SVGScreening or librsvg cannot read it.
  static std::optional<SVGArtwork> load(std::span<const std::uint8_t> bytes);

  // The declared size in pixels, else the viewBox size; nothing when the
  // document gives neither.
  std::optional<Size> naturalSize() const { return naturalSize_; }

  // The whole document stretched to (0, 0, width, height) of cr's current
  // user space, y down.
  void draw(cairo_t* cr, double width, double height) const;

 private:
  SVGArtwork(std::shared_ptr<RsvgHandle> handle, std::optional<Size> naturalSize)
      : handle_(std::move(handle)), naturalSize_(naturalSize) {}

  std::shared_ptr<RsvgHandle> handle_;
  std::optional<Size> naturalSize_;
};

}  // namespace pictova
