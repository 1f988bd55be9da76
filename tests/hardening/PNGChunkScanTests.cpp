/*
 * Checks that a PNG is accepted just when the stated chunk lengths keep its chunks inside the
 * data, by cutting a small file short or overwriting its IDAT length.
 */
#include <gtest/gtest.h>

#include "hardening/HostileInputs.h"
#include "render/PNGChunkScan.h"

namespace pictova::test {
namespace {

// PNG lengths are big-endian, so 0x5B000300 is written as 5B 00 03 00. The copy leaves the
// caller's file as it was.
std::vector<std::uint8_t> withLength(std::vector<std::uint8_t> png, std::size_t offset,
                                     std::uint32_t length) {
  for (int i = 0; i < 4; ++i) png[offset + i] = std::uint8_t(length >> (24 - 8 * i));
  return png;
}

TEST(PNGChunkScan, EveryChunkMustEndInsideTheData) {
  const auto whole = pngClaiming(4, 4);  // IHDR at 8, IDAT at 33, IEND at 54
  const auto cut = [&](std::size_t size) {
    return std::vector<std::uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(size));
  };
  auto trailing = whole;
  trailing.push_back(0);
  const std::pair<const char*, std::vector<std::uint8_t>> accepted[] = {
      {"whole file", whole}, {"bytes after IEND", trailing}};
  for (const auto& [name, bytes] : accepted) EXPECT_TRUE(pngChunksLieWithin(bytes)) << name;

  // The IDAT holds 9 bytes: 54 - 33 less 12 for length, type and CRC. Claiming 10 moves the next
  // chunk to 55, where its length reads 73.
  const std::pair<const char*, std::vector<std::uint8_t>> refused[] = {
      {"no signature", std::vector<std::uint8_t>(whole.begin() + 1, whole.end())},
      {"cut inside IDAT", cut(40)},
      {"cut before IEND", cut(54)},
      {"IDAT claiming 1.5 GB", withLength(whole, 33, 0x5B000300)},
      {"IDAT claiming one byte more than there is", withLength(whole, 33, 10)},
      {"length beyond 2^31 - 1", withLength(whole, 33, 0x80000000)},
  };
  for (const auto& [name, bytes] : refused) EXPECT_FALSE(pngChunksLieWithin(bytes)) << name;
}

}  // namespace
}  // namespace pictova::test
