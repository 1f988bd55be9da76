#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pictova::test {

// An SVG whose one internal entity of `entityBytes` characters is referenced
// `references` times: a few hundred kilobytes that expand to hundreds of
// megabytes ("quadratic blowup").
std::string quadraticBlowupSVG(std::size_t entityBytes, std::size_t references);

// A whole, valid grey PNG of `width` x `height` black pixels: a few hundred
// kilobytes however large the image, since deflate shrinks it a
// thousandfold.
std::vector<std::uint8_t> blackPNG(std::uint32_t width, std::uint32_t height);

// `bytes` as an SVG document that shows them as an image through a "data:"
// URL of `mediaType`, its Base64 wrapped at 76 characters as tools write it.
std::string svgEmbedding(const std::vector<std::uint8_t>& bytes, const std::string& mediaType);

// A well-formed PNG signature and header claiming `width` x `height` pixels,
// followed by a little image data that could never fill it.
std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height);

// A path of `points` points zig-zagging across a 1000-unit box: about 10
// bytes a point.
std::string svgWithZigZagPath(std::size_t points);

// A star of `points` corners on a circle, each joined to the one half way
// round: about points^2 / 2 crossings in 15 bytes a corner.
std::string svgWithStar(int points);

// A progressive JPEG claiming 16384 x 4096 pixels, cut off before its end.
std::vector<std::uint8_t> cutOffProgressiveJPEG();
// The same JPEG, whole, claiming `width` x `height` pixels.
std::vector<std::uint8_t> progressiveJPEGClaiming(std::uint16_t width, std::uint16_t height);

// {"layers": [[[ ... ]]]} with `depth` nested arrays.
std::string deeplyNestedProjectJson(std::size_t depth);

// `unit` repeated `count` times after `head`.
std::string repeated(const std::string& head, const std::string& unit, std::size_t count);

std::vector<std::uint8_t> bytesOf(const std::string& text);

}  // namespace pictova::test
