#include "render/PixelHash.h"

#include <xxhash.h>

#include "render/RenderedImage.h"

namespace pictova {

namespace {

PixelHash fromXXH(XXH128_hash_t hash) { return {hash.low64, hash.high64}; }

}  // namespace

PixelHash PixelHash::of(std::span<const std::uint8_t> bytes) {
  return fromXXH(XXH3_128bits(bytes.data(), bytes.size()));
}

PixelHash PixelHash::of(const RenderedImage& image) {
  XXH3_state_t* state = XXH3_createState();
  XXH3_128bits_reset(state);
  const std::int32_t shape[3] = {image.width(), image.height(), int(image.format())};
  XXH3_128bits_update(state, shape, sizeof shape);
  const std::size_t rowBytes = std::size_t(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y)
    XXH3_128bits_update(state, image.data() + std::ptrdiff_t(y) * image.stride(), rowBytes);
  const PixelHash hash = fromXXH(XXH3_128bits_digest(state));
  XXH3_freeState(state);
  return hash;
}

}  // namespace pictova
