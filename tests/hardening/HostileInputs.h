#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pictova::test {

// An SVG whose one internal entity of `entityBytes` characters is referenced
// `references` times: a few hundred kilobytes that expand to hundreds of
// megabytes ("quadratic blowup").
std::string quadraticBlowupSVG(std::size_t entityBytes, std::size_t references);

// A well-formed PNG signature and header claiming `width` x `height` pixels,
// followed by a little image data that could never fill it.
std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height);

// {"layers": [[[ ... ]]]} with `depth` nested arrays.
std::string deeplyNestedProjectJson(std::size_t depth);

// `unit` repeated `count` times after `head`.
std::string repeated(const std::string& head, const std::string& unit, std::size_t count);

std::vector<std::uint8_t> bytesOf(const std::string& text);

}  // namespace pictova::test
