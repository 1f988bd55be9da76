#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pictova {

// How much drawing an SVG document asks for, read from its text without
// parsing it: its elements, the points of its path data ("d" and "points"
// attributes; a point is a pair of numbers) and how often each path's edges
// cross each other (SVGPathCrossings), as written and as drawn.
struct SVGComplexity {
  std::size_t elements = 0;
  std::size_t pathPoints = 0;         // all paths together
  std::size_t largestPathPoints = 0;  // the path with the most
  std::size_t pathCrossings = 0;      // all paths together, at most crossingLimit + 1
  // Elements and paths as drawn: each "use" element draws what it refers to
  // again, so a path referred to a thousand times costs a thousand times;
  // definitions count only where they are referred to. Past SIZE_MAX / 2
  // when references lead in a circle or nest deeper than drawing reaches.
  std::size_t drawnElements = 0;
  std::size_t drawnPathPoints = 0;
  std::size_t drawnPathCrossings = 0;

  // `entityBytes` is what entity references add to the text once expanded;
  // when path data refers to entities, it is counted as if it were all path
  // numbers, whose edges could all cross each other. Crossings are counted
  // until they pass `crossingLimit`.
  static SVGComplexity measure(std::string_view text, std::uint64_t entityBytes,
                               std::size_t crossingLimit);
};

}  // namespace pictova
