/*
 * Turns path data or a point list into straight edges and counts the pairs that cross. A reader
 * walks the text once, carrying the current point, the start of the subpath and the last control
 * point from segment to segment; the edges are then sorted by their left end and compared in a
 * sweep. Bad data does not fail the count: edges read before the error are still compared. The
 * edges are moved out of the reader, so one reader serves one parse. Too many crossings and too
 * many comparisons both come back as limit + 1, so a caller needs a single test.
 */
#include "render/SVGPathCrossings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace pictova {

namespace {

struct Point {
  double x = 0, y = 0;
};

// The horizontal extent is kept with the edge because the sort and the sweep in count() read it
// repeatedly.
struct Edge {
  Point a, b;
  double minX, maxX;
};

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// Reads path data as librsvg does, into the polygons it outlines: each
// subpath closed, curves as their control points.
class OutlineReader {
 public:
  explicit OutlineReader(std::string_view text) : text_(text) {}

  // A failed segment ends the loop but keeps the edges so far. The last subpath is closed in
  // either case, since data need not end in "z".
  std::vector<Edge> pathData() {
    char command = 0;
    while (skipSeparators(), position_ < text_.size()) {
      const char c = text_[position_];
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        command = c;
        ++position_;
        if (command == 'z' || command == 'Z')
          closeSubpath();
        else if (!readSegment(command))
          break;
        continue;
      }
      // Numbers without a command repeat the last one; after a move they draw lines.
      if (command == 0 || command == 'z' || command == 'Z') break;
      // "M0 0 10 0 10 10" is therefore a move to (0,0) and lines to (10,0) and (10,10). The case
      // is kept, so relative moves continue as relative lines.
      if (command == 'M') command = 'L';
      if (command == 'm') command = 'l';
      if (!readSegment(command)) break;
    }
    closeSubpath();
    return std::move(edges_);
  }

  std::vector<Edge> pointList() {
    for (;;) {
      // A point needs both numbers: "1 2 3" yields (1,2) and the 3 is dropped.
      const auto x = number(), y = number();
      if (!x || !y) break;
      lineTo({*x, *y});
    }
    closeSubpath();
    return std::move(edges_);
  }

 private:
  void skipSeparators() {
    while (position_ < text_.size() && isSeparator(text_[position_])) ++position_;
  }

  std::optional<double> number() {
    skipSeparators();
    // from_chars takes a minus sign but no leading plus. It stops at the first character that
    // cannot continue the number, so "10-5" reads as 10 and then -5 with no separator between.
    if (position_ < text_.size() && text_[position_] == '+') ++position_;
    double value = 0;
    const auto* begin = text_.data() + position_;
    const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    position_ += std::size_t(end - begin);
    return value;
  }

  // An arc flag is one digit, which may touch what follows ("a5 5 0 1150 50").
  std::optional<bool> flag() {
    skipSeparators();
    if (position_ >= text_.size() || (text_[position_] != '0' && text_[position_] != '1'))
      return std::nullopt;
    return text_[position_++] == '1';
  }

  // Reads the coordinates of one segment of `command`; false at an error,
  // where librsvg stops drawing the path too.
  bool readSegment(char command) {
    const bool relative = command >= 'a';
    // Copied before anything moves current_, so all points of one relative curve count from where
    // the segment began, not from each other.
    const Point origin = relative ? current_ : Point{};
    auto point = [&]() -> std::optional<Point> {
      const auto x = number();
      if (!x) return std::nullopt;
      const auto y = number();
      if (!y) return std::nullopt;
      return Point{origin.x + *x, origin.y + *y};
    };
    // The last control point mirrored through the current point: control (8,3) and current (10,0)
    // give (12,-3).
    const Point reflected{2 * current_.x - control_.x, 2 * current_.y - control_.y};
    switch (command | 0x20) {
      case 'm': {
        const auto to = point();
        if (!to) return false;
        // Must run before start_ is overwritten, as the closing edge leads back to the old start.
        // It also clears lastCurve_.
        closeSubpath();
        current_ = start_ = control_ = *to;
        return true;
      }
      case 'l': {
        const auto to = point();
        if (!to) return false;
        lineTo(*to);
        return true;
      }
      case 'h':
      case 'v': {
        const auto value = number();
        if (!value) return false;
        Point to = current_;
        ((command | 0x20) == 'h' ? to.x : to.y) =
            *value + ((command | 0x20) == 'h' ? origin.x : origin.y);
        lineTo(to);
        return true;
      }
      case 'c':
      case 's': {
        // Each optional guards the next read, and edges are added only once all points are there,
        // so a truncated curve leaves no partial polygon. The smooth form takes its first point
        // from state and consumes no numbers for it.
        const auto first =
            (command | 0x20) == 'c' ? point() : std::optional(smooth(reflected, 'c'));
        const auto second = first ? point() : std::nullopt;
        const auto to = second ? point() : std::nullopt;
        if (!to) return false;
        lineTo(*first);
        lineTo(*second);
        lineTo(*to);
        // Set after the lineTo calls, which reset both the control point and the curve kind.
        control_ = *second;
        lastCurve_ = 'c';
        return true;
      }
      case 'q':
      case 't': {
        const auto via = (command | 0x20) == 'q' ? point() : std::optional(smooth(reflected, 'q'));
        const auto to = via ? point() : std::nullopt;
        if (!to) return false;
        lineTo(*via);
        lineTo(*to);
        control_ = *via;
        lastCurve_ = 'q';
        return true;
      }
      case 'a': {
        const auto rx = number(), ry = number(), angle = number();
        const auto large = angle ? flag() : std::nullopt;
        const auto sweep = large ? flag() : std::nullopt;
        const auto to = sweep ? point() : std::nullopt;
        // A valid end point implies that the angle and both flags were read; the radii are outside
        // that chain and need their own test.
        if (!to || !rx || !ry) return false;
        arcTo(std::abs(*rx), std::abs(*ry), *angle, *large, *sweep, *to);
        return true;
      }
      default:
        return false;
    }
  }

  // The first control point of a smooth curve: the last one reflected when the
  // previous segment was a curve of the same kind, else the current point.
  Point smooth(Point reflected, char kind) const {
    return lastCurve_ == kind ? reflected : current_;
  }

  // Forgets any curve, so a smooth segment after a straight line starts from the current point.
  // Curve cases restore control_ and lastCurve_ afterwards.
  void lineTo(Point to) {
    edges_.push_back(edge(current_, to));
    current_ = control_ = to;
    lastCurve_ = 0;
  }

  // An elliptical arc as the control polygons of the cubic curves of at most a
  // quarter turn each that draw it, as librsvg draws it.
  void arcTo(double rx, double ry, double degrees, bool large, bool sweep, Point to) {
    if (rx == 0 || ry == 0) return lineTo(to);
    const double phi = degrees * std::numbers::pi / 180;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx = (current_.x - to.x) / 2, dy = (current_.y - to.y) / 2;
    // Half the chord, turned into the ellipse's own axes so that the rest can ignore the rotation.
    const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
    const double grow = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    // Radii too short to span the end points grow together until they just reach: radius 5 for
    // points 20 apart gives grow = 4, so both double to 10.
    if (grow > 1) rx *= std::sqrt(grow), ry *= std::sqrt(grow);
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Zero when the end points coincide, which would otherwise divide by zero below; written
    // negated so that NaN takes this branch too.
    if (!(denominator > 0)) return lineTo(to);
    double k = std::sqrt(std::max(0.0, numerator / denominator));
    // Two ellipses pass through both end points; the sign picks the centre that matches the flags.
    if (large == sweep) k = -k;
    const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
    const Point center{cosPhi * cx1 - sinPhi * cy1 + (current_.x + to.x) / 2,
                       sinPhi * cx1 + cosPhi * cy1 + (current_.y + to.y) / 2};
    const auto angleOf = [](double ux, double uy) { return std::atan2(uy, ux); };
    const double start = angleOf((x1 - cx1) / rx, (y1 - cy1) / ry);
    double span = angleOf((-x1 - cx1) / rx, (-y1 - cy1) / ry) - start;
    // The raw difference may run the wrong way round. With sweep set, -90 degrees becomes 270;
    // without it, 90 becomes -270.
    if (sweep && span < 0) span += 2 * std::numbers::pi;
    if (!sweep && span > 0) span -= 2 * std::numbers::pi;
    // The small subtraction keeps a quarter turn that rounding made slightly too large from
    // becoming two pieces; the minimum of 1 avoids dividing by zero.
    const int pieces = std::max(1, int(std::ceil(std::abs(span) / (std::numbers::pi / 2) - 1e-9)));
    const double step = span / pieces;
    // Control point distance for a unit circle, about 0.5523 for a quarter turn. It takes the sign
    // of step, so it follows the arc's direction.
    const double handle = 4.0 / 3.0 * std::tan(step / 4);
    // The point at angle t, shifted by `along` times the tangent there, then rotated and moved to
    // the centre.
    const auto onEllipse = [&](double t, double along) {
      const double ex = rx * (std::cos(t) - along * std::sin(t));
      const double ey = ry * (std::sin(t) + along * std::cos(t));
      return Point{center.x + cosPhi * ex - sinPhi * ey, center.y + sinPhi * ex + cosPhi * ey};
    };
    for (int i = 0; i < pieces; ++i) {
      const double t0 = start + i * step, t1 = t0 + step;
      lineTo(onEllipse(t0, handle));
      lineTo(onEllipse(t1, -handle));
      // The last piece ends on the given point itself, so rounding does not carry into the next
      // segment.
      lineTo(i + 1 == pieces ? to : onEllipse(t1, 0));
    }
  }

  // A fill closes every subpath.
  void closeSubpath() {
    // No edge is added when the pen is already at the start, so closing twice is harmless.
    if (current_.x != start_.x || current_.y != start_.y) edges_.push_back(edge(current_, start_));
    current_ = control_ = start_;
    lastCurve_ = 0;
  }

  static Edge edge(Point a, Point b) { return {a, b, std::min(a.x, b.x), std::max(a.x, b.x)}; }

  std::string_view text_;
  std::size_t position_ = 0;
  Point current_, start_, control_;
  char lastCurve_ = 0;
  std::vector<Edge> edges_;
};

// Positive or negative according to the side of the line through o and a on which b lies, 0 when
// it is on the line.
double cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the edges cross at a point inside both; edges that only touch, at
// their ends or along a line, do not.
bool properlyCross(const Edge& e, const Edge& f) {
  // Only heights are tested here; the sweep has already made sure that the pair overlaps
  // horizontally.
  if (std::max(e.a.y, e.b.y) < std::min(f.a.y, f.b.y) ||
      std::max(f.a.y, f.b.y) < std::min(e.a.y, e.b.y))
    return false;
  const double d1 = cross(e.a, e.b, f.a), d2 = cross(e.a, e.b, f.b);
  const double d3 = cross(f.a, f.b, e.a), d4 = cross(f.a, f.b, e.b);
  // Strict signs matter because neighbouring edges share an end, which gives 0. For (0,0)-(2,2)
  // and (0,2)-(2,0) the four values are 4, -4, -4 and 4: a crossing.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace

std::size_t SVGPathCrossings::count(std::string_view data, Data kind, std::size_t limit) {
  OutlineReader reader(data);
  auto edges = kind == Data::pathData ? reader.pathData() : reader.pointList();
  // A sweep from left to right: each edge is compared with those that start
  // before it ends.
  std::sort(edges.begin(), edges.end(),
            [](const Edge& e, const Edge& f) { return e.minX < f.minX; });
  const std::size_t comparisonBudget = limit * comparisonsPerCrossing;
  std::size_t crossings = 0, comparisons = 0;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    // Sorted by minX, so the first edge starting beyond this one's right end rules out all later
    // ones.
    for (std::size_t j = i + 1; j < edges.size() && edges[j].minX <= edges[i].maxX; ++j) {
      // Long overlapping edges may cross rarely yet cost quadratic time. Giving up reports limit +
      // 1, as if there were too many crossings; with a limit of 0 the first comparison already
      // does so.
      if (++comparisons > comparisonBudget) return limit + 1;
      if (properlyCross(edges[i], edges[j]) && ++crossings > limit) return limit + 1;
    }
  }
  return crossings;
}

}  // namespace pictova
