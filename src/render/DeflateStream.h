#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pictova {

// A raw deflate stream put together from pieces: whole streams compressed
// apart (by libdeflate, which has no way to continue a stream) and runs of
// zero bytes written here, a few bits for every 258 bytes, without a
// compressor reading them byte by byte.
class DeflateStreamWriter {
 public:
  explicit DeflateStreamWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  // Appends the blocks of a complete raw deflate stream. Unless `last`, its
  // final block is left open for more to follow. A stream that has to be
  // read through for that (not last, or not starting on a whole byte) and
  // is malformed or cut short gives false, with nothing appended.
  bool appendStream(std::span<const std::uint8_t> stream, bool last);

  // Appends `count` (at least 1) zero bytes as one block.
  void appendZeros(std::size_t count, bool last);

  // Writes out the bits still pending, padded to a whole byte.
  void finish();

 private:
  void put(std::uint64_t bits, int count);

  std::vector<std::uint8_t>& out_;
  std::uint64_t pending_ = 0;
  int pendingCount_ = 0;
};

}  // namespace pictova
