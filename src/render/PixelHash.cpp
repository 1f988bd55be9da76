/*
 * Hashes bytes to 128 bits with XXH3, at once or through a Stream, which starts its state when
 * built and takes pieces in order. An image goes through a Stream, shape first, then row by row.
 */
#include "render/PixelHash.h"

#define XXH_STATIC_LINKING_ONLY  // the state's size, to hold it in place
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
  Stream stream;
  // Hashed first, so that a 2 x 8 and a 4 x 4 image holding the same bytes get different hashes.
  const std::int32_t shape[3] = {image.width(), image.height(), int(image.format())};
  stream.add({reinterpret_cast<const std::uint8_t*>(shape), sizeof shape});
  const std::size_t rowBytes = std::size_t(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y)
    stream.add({image.data() + std::ptrdiff_t(y) * image.stride(), rowBytes});
  return stream.digest();
}

struct PixelHash::Stream::State {
  XXH3_state_t xxh;
};

PixelHash::Stream::Stream() : state_(std::make_unique<State>()) {
  XXH3_INITSTATE(&state_->xxh);
  XXH3_128bits_reset(&state_->xxh);
}

// Defined here, where State is complete, as the unique_ptr needs to delete it.
PixelHash::Stream::~Stream() = default;

void PixelHash::Stream::add(std::span<const std::uint8_t> bytes) {
  XXH3_128bits_update(&state_->xxh, bytes.data(), bytes.size());
}

PixelHash PixelHash::Stream::digest() const { return fromXXH(XXH3_128bits_digest(&state_->xxh)); }

}  // namespace pictova
