#include "render/SVGComplexity.h"

#include <algorithm>

#include "render/SVGPathCrossings.h"

namespace pictova {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The numbers in path data, as the path grammar splits them: "1.5.5" is two,
// "1e-3" is one.
std::size_t countNumbers(std::string_view value) {
  std::size_t count = 0;
  bool inNumber = false;
  bool sawDot = false;
  bool inExponent = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    const bool digitFollows = i + 1 < value.size() && isDigit(value[i + 1]);
    if (inNumber && isDigit(c)) continue;
    if (inNumber && c == '.' && !sawDot && !inExponent) {
      sawDot = true;
      continue;
    }
    if (inNumber && !inExponent && (c == 'e' || c == 'E') &&
        (digitFollows || (i + 2 < value.size() && (value[i + 1] == '-' || value[i + 1] == '+') &&
                          isDigit(value[i + 2])))) {
      inExponent = true;
      if (!digitFollows) ++i;
      continue;
    }
    inNumber = isDigit(c) || (c == '.' && digitFollows);
    sawDot = c == '.';
    inExponent = false;
    if (inNumber) ++count;
  }
  return count;
}

// The quoted value of a path-data attribute whose name starts at `at`, or
// nothing when no such attribute starts there.
struct PathData {
  std::string_view value;
  SVGPathCrossings::Data kind = SVGPathCrossings::Data::pathData;
};

PathData pathDataAt(std::string_view text, std::size_t at) {
  std::size_t i = at;
  auto kind = SVGPathCrossings::Data::pathData;
  if (text.substr(i, 6) == "points") {
    i += 6;
    kind = SVGPathCrossings::Data::pointList;
  } else if (text.substr(i, 1) == "d") {
    i += 1;
  } else {
    return {};
  }
  while (i < text.size() && isSpace(text[i])) ++i;
  if (i >= text.size() || text[i] != '=') return {};
  ++i;
  while (i < text.size() && isSpace(text[i])) ++i;
  if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return {};
  const auto end = text.find(text[i], i + 1);
  if (end == std::string_view::npos) return {};
  return {text.substr(i + 1, end - i - 1), kind};
}

}  // namespace

SVGComplexity SVGComplexity::measure(std::string_view text, std::uint64_t entityBytes,
                                     std::size_t crossingLimit) {
  SVGComplexity complexity;
  bool referencesInPathData = false;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '<' && isLetter(text[i + 1])) {
      ++complexity.elements;
    } else if (isSpace(text[i])) {
      const auto [value, kind] = pathDataAt(text, i + 1);
      if (value.empty()) continue;
      referencesInPathData = referencesInPathData || value.find('&') != std::string_view::npos;
      const std::size_t points = (countNumbers(value) + 1) / 2;
      complexity.pathPoints += points;
      complexity.largestPathPoints = std::max(complexity.largestPathPoints, points);
      if (complexity.pathCrossings <= crossingLimit)
        complexity.pathCrossings +=
            SVGPathCrossings::count(value, kind, crossingLimit - complexity.pathCrossings);
      i = std::size_t(value.data() + value.size() - text.data());
    }
  }
  if (!referencesInPathData) return complexity;
  // Path data built from entities: whatever they expand to counts as path
  // numbers, each at least two bytes with its separator.
  const std::size_t entityPoints = std::size_t(std::min<std::uint64_t>(entityBytes / 4, SIZE_MAX));
  complexity.pathPoints += entityPoints;
  complexity.largestPathPoints = std::max(complexity.largestPathPoints, entityPoints);
  const std::uint64_t edgePairs = std::uint64_t(entityPoints) * entityPoints / 2;
  complexity.pathCrossings =
      std::size_t(std::min<std::uint64_t>(complexity.pathCrossings + edgePairs, crossingLimit + 1));
  return complexity;
}

}  // namespace pictova
