#pragma once

#include <cstddef>
#include <cstdint>

namespace pictova {

// Pixels blurred in place: `height` rows of `width` pixels, each pixel
// `channels` bytes (1 for an alpha plane, 4 for premultiplied ARGB32), rows
// `stride` bytes apart. Channels are blurred independently, so premultiplied
// colour stays consistent with its alpha.
struct PixelPlane {
  std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
  int channels = 1;
};

// A Gaussian blur approximated by three box passes across and three down,
// with everything outside the plane taken as transparent. Large sigmas are
// blurred on a plane shrunk by a power of two and enlarged again, which
// shifts nothing and changes the spread by under a percent.
class GaussianBlur {
 public:
  GaussianBlur() = delete;

  // The effects state blur lengths in two ways. A shadow or glow blur b (in
  // device pixels) spreads like a Gaussian of sigma b / 2, so its visible
  // falloff is about as wide as b. A content blur of radius r uses sigma r:
  // the buffer around blurred content is padded by 3 r, three sigmas, which
  // holds all but 0.3 % of the spread.
  static constexpr double shadowSigmaPerBlur = 0.5;
  static constexpr double contentSigmaPerRadius = 1;

  // How many pixels beyond a non-zero pixel the blur of sigma can reach.
  static int reach(double sigma);

  // Blurs the plane; sigmas that are not positive and finite leave it as is.
  // A large plane is blurred in parts at once, on the composite-band
  // threads: `parts` of them, or as many as its size is worth when 0. The
  // bytes are the same in any number of parts.
  static void apply(const PixelPlane& plane, double sigma, int parts = 0);
};

}  // namespace pictova
