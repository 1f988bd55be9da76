#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pictova::icns {

struct ElementType {
  std::string_view type;
  std::int64_t pixels;
};

// The PNG element types of an .icns file, in the order they are written. The
// retina types hold twice their point size (ic11 16@2x, ic12 32@2x, ic13
// 128@2x, ic14 256@2x, ic10 512@2x), so a standard and a retina type share
// each of the sizes 32, 256 and 512.
inline constexpr std::array<ElementType, 10> elementTypes{{
    {"icp4", 16},
    {"icp5", 32},
    {"ic11", 32},
    {"ic12", 64},
    {"ic07", 128},
    {"ic08", 256},
    {"ic13", 256},
    {"ic09", 512},
    {"ic14", 512},
    {"ic10", 1024},
}};

// Every element and the file itself start with four type bytes and a 32-bit
// big-endian length.
inline constexpr std::size_t headerSize = 8;

}  // namespace pictova::icns
