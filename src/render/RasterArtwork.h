#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "render/RenderedImage.h"

namespace pictova {

// A decoded PNG or JPEG, immutable once made and shared by every render that
// draws it. A bitmap much larger than where it lands is drawn from a copy
// halved as often as it can be without dropping below one pixel per device
// pixel: filtering 2000 x 2000 pixels down to a 340-pixel layer on every
// render costs more than the rest of the layer. The halvings are made on
// first use and kept. Once they are, the whole bitmap (three times the
// memory of all of them) is let go when it can be decoded again: a photo
// is mostly drawn far below its size, and is decoded again on the rare
// draw that needs it whole, then kept.
class RasterArtwork {
 public:
  // The bitmap of image, decoded again by decodeAgain if let go.
  using Decoder = std::function<std::optional<RenderedImage>()>;
  explicit RasterArtwork(RenderedImage image, Decoder decodeAgain = {});

  RasterArtwork(const RasterArtwork&) = delete;
  RasterArtwork& operator=(const RasterArtwork&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  // Bytes held by the bitmap and every halving it may make (a third more).
  std::size_t byteCost() const { return byteCost_; }

  // The whole bitmap stretched to (0, 0, width, height) of cr's current user
  // space, y down, with the current operator. Safe on any thread: the pixels
  // are shared, the Cairo surface that reads them is made for this draw.
  void draw(cairo_t* cr, double width, double height) const;

  // How many halvings a draw may use when one bitmap pixel spans scaleX by
  // scaleY device pixels: each must keep at least one pixel per device pixel
  // along both axes, and at least one pixel in all.
  static int usableHalvings(double scaleX, double scaleY, int width, int height);

  // The image halved as often as it takes for it and its halvings to cost at
  // most `byteCost` bytes (see byteCost()), down to a single pixel.
  static RenderedImage halvedToCost(RenderedImage image, std::size_t byteCost);

  // Each pixel the mean of a 2 x 2 block (premultiplied, so colour and alpha
  // stay consistent); an odd last row or column is paired with itself.
  static std::optional<RenderedImage> halved(const RenderedImage& image);

 private:
  static std::size_t costOf(const RenderedImage& image);

  // The bitmap halved `halvings` times, made and kept on first use; the
  // smallest one made when a halving cannot be made.
  RenderedImage level(int halvings) const;
  // The whole bitmap, decoded again if it was let go. Call with lock_ held.
  RenderedImage whole() const;

  const int width_, height_;
  const std::size_t byteCost_;
  const Decoder decodeAgain_;
  mutable std::mutex lock_;
  // Nothing once let go, until a draw needs it again.
  mutable std::optional<RenderedImage> full_;
  mutable std::vector<RenderedImage> halvings_;  // halvings_[k] is halved k + 1 times
};

}  // namespace pictova
