#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace pictova {

// The eight bytes every PNG file starts with.
inline constexpr std::array<std::uint8_t, 8> pngSignature{0x89, 'P',  'N',  'G',
                                                          '\r', '\n', 0x1A, '\n'};
// The longest chunk data PNG allows.
inline constexpr std::uint32_t largestPNGChunk = 0x7FFFFFFF;

// A chunk's length, CRC or header field: four bytes, most significant first.
inline std::uint32_t pngUInt32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Whether PNG data holds its signature and a whole run of chunks up to IEND,
// each declaring a length within PNG's 2^31 - 1 that ends inside the data.
// libpng sets aside a chunk's declared length before reading it, so a file
// of a few dozen bytes claiming a 1.5 GB chunk costs 1.5 GB and half a minute;
// checked here first, it costs a walk over the chunk headers.
bool pngChunksLieWithin(std::span<const std::uint8_t> bytes);

// Deflate shrinks data at most 1032 times: fewer bytes than 1/1032 of an
// image's rows can never fill them.
constexpr std::uint64_t largestDeflateRatio = 1032;

// Whether the image data chunks of PNG data that lies within could hold the
// image its header claims: when they cannot, decoding them would only set
// aside the whole image to fail.
bool pngImageDataCanFill(std::span<const std::uint8_t> bytes);

}  // namespace pictova
