/*
 * Records the size and XXH3 hash of a file's bytes, and checks other bytes by building a second
 * record under the same path, so only size and hash can differ.
 */
#include "export/WrittenFile.h"

#include <xxhash.h>

namespace pictova {

WrittenFile WrittenFile::of(std::filesystem::path file, std::span<const std::uint8_t> bytes) {
  const XXH128_hash_t hash = XXH3_128bits(bytes.data(), bytes.size());
  return {std::move(file), bytes.size(), hash.low64, hash.high64};
}

bool WrittenFile::matches(std::span<const std::uint8_t> bytes) const {
  return *this == of(file, bytes);
}

}  // namespace pictova
