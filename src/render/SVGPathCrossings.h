#pragma once

#include <cstddef>
#include <string_view>

namespace pictova {

// How often the edges of one path cross each other, estimated from its data
// without drawing it. Working out a path's extents makes Cairo split it at
// every crossing, so a small path whose edges cross each other millions of
// times (a star of a few thousand points) takes seconds however small it is
// drawn. Curves and arcs count as their control polygons, which cross about
// as often as the curves do; crossings are the same under any transform, so
// the path's own coordinates serve.
class SVGPathCrossings {
 public:
  SVGPathCrossings() = delete;

  enum class Data {
    pathData,   // a "d" attribute: commands and coordinates
    pointList,  // a "points" attribute: a closed list of coordinate pairs
  };

  // The crossings of the path, at most `limit + 1`: counting stops past the
  // limit, and so it does once `limit` times 1024 pairs of edges have been
  // compared, so the estimate itself stays bounded for any path.
  static std::size_t count(std::string_view data, Data kind, std::size_t limit);

  // Edge pairs compared per crossing allowed before the count gives up.
  static constexpr std::size_t comparisonsPerCrossing = 1024;
};

}  // namespace pictova
