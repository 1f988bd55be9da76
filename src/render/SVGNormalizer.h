#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Bytes.h"

namespace pictova {

// The four numbers of an SVG viewBox, in attribute order.
struct SVGViewBox {
  double minX = 0;
  double minY = 0;
  double width = 0;
  double height = 0;

  bool operator==(const SVGViewBox&) const = default;
};

// Imported SVG is drawn clipped to its root viewBox. Strokes on a rectangle
// flush with the box, declared visible overflow and negative path coordinates
// reach beyond it, so the root viewBox is widened for such sources; every
// other byte stays as it was. Anything unexpected returns the data untouched.
Bytes normalizeSVGViewBox(const Bytes& data, double minimumPadFraction);

// Whether the source strokes something and one of its rects touches an edge
// of the viewBox.
bool svgNeedsStrokePadding(std::string_view text, const SVGViewBox& viewBox);

// The widest stroke-width in the source; 1 when none is given, 0 when the
// widest is not above 0.
double svgMaxStrokeWidth(std::string_view text);

// Four decimals at most, trailing zeros and a bare point dropped, always with
// a period whatever the user's locale: 2.71828 -> "2.7183", 10 -> "10".
std::string formatSVGNumber(double value);

// A finite decimal number spelled exactly by text ("inf", "nan" and trailing
// garbage are not numbers).
std::optional<double> parseSVGDecimal(std::string_view text);

}  // namespace pictova
