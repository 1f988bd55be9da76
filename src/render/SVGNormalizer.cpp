#include "render/SVGNormalizer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/TextPattern.h"

namespace pictova {

namespace {

constexpr TextPattern::Options bothOptions{.caseInsensitive = true, .dotMatchesNewlines = true};
constexpr TextPattern::Options caseInsensitiveOnly{.caseInsensitive = true,
                                                   .dotMatchesNewlines = false};

// Compiled once on first use; compiled patterns are shared by every thread.
struct SVGPatterns {
  TextPattern svgStart{R"(<svg\b)", bothOptions};
  TextPattern rootViewBox{R"(<svg\b[^>]*\bviewBox\s*=\s*["']([^"']+)["'])", bothOptions};
  TextPattern visibleOverflow{R"(\boverflow\s*(?:=\s*["']|:\s*)visible)", bothOptions};
  TextPattern negativePathNumber{R"(\bd\s*=\s*["'][^"']*[A-Za-z\s,]-\d)", bothOptions};
  TextPattern strokeAttribute{R"(\bstroke\s*=\s*["'](?!none\b)[^"']+["'])", bothOptions};
  TextPattern strokeStyle{R"(\bstroke\s*:\s*(?!none\b)[^;"']+)", bothOptions};
  TextPattern strokeWidth{R"(\bstroke-width\s*(?:=\s*["']|:\s*)([0-9]*\.?[0-9]+))",
                          caseInsensitiveOnly};
  // Once the run up to the next '>' has no '>' at its end, no later "<rect"
  // can have one either: (*COMMIT) stops the search there instead of reading
  // the rest of the text again from every later start.
  TextPattern rectTag{R"(<rect\b[^>]*+(*COMMIT)>)", caseInsensitiveOnly};
  TextPattern rectX{R"(\bx\s*=\s*["']\s*(-?[0-9]*\.?[0-9]+))", caseInsensitiveOnly};
  TextPattern rectY{R"(\by\s*=\s*["']\s*(-?[0-9]*\.?[0-9]+))", caseInsensitiveOnly};
  TextPattern rectWidth{R"(\bwidth\s*=\s*["']\s*(-?[0-9]*\.?[0-9]+))", caseInsensitiveOnly};
  TextPattern rectHeight{R"(\bheight\s*=\s*["']\s*(-?[0-9]*\.?[0-9]+))", caseInsensitiveOnly};

  static const SVGPatterns& shared() {
    // Never destroyed: the preview render thread may use them until the process ends.
    static const auto* patterns = new SVGPatterns;
    return *patterns;
  }
};

bool isValidUTF8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    } else if ((byte & 0xE0) == 0xC0) {
      length = 2, codePoint = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3, codePoint = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4, codePoint = byte & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

bool isSeparator(char c) {
  return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::vector<double> viewBoxNumbers(std::string_view value) {
  std::vector<double> numbers;
  std::size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && isSeparator(value[i])) ++i;
    std::size_t end = i;
    while (end < value.size() && !isSeparator(value[end])) ++end;
    if (end > i) {
      if (auto number = parseSVGDecimal(value.substr(i, end - i))) numbers.push_back(*number);
    }
    i = end;
  }
  return numbers;
}

std::optional<double> attributeNumber(const TextPattern& pattern, std::string_view tag) {
  auto match = pattern.firstMatch(tag);
  if (!match) return std::nullopt;
  return parseSVGDecimal(match->group(tag));
}

bool near(double a, double b) { return std::abs(a - b) < 0.0001; }

// The first match of the root viewBox pattern. Matched from every "<svg" as
// it stands, the pattern reads the rest of the tag again from each start, so
// text with many "<svg" starts in one tag would take quadratic time. A start
// that fails fails for every later start before the same '>', so the search
// moves on past that '>' and reads each tag once.
std::optional<TextPattern::Match> rootViewBoxMatch(std::string_view text) {
  const auto& patterns = SVGPatterns::shared();
  std::optional<TextPattern::Match> root;
  std::size_t searchFrom = 0;
  patterns.svgStart.forEachMatch(text, [&](const TextPattern::Match& start) {
    if (start.begin < searchFrom) return true;
    root = patterns.rootViewBox.anchoredMatch(text, start.begin);
    if (root) return false;
    searchFrom = text.find('>', start.begin);
    return searchFrom != std::string_view::npos;
  });
  return root;
}

}  // namespace

std::optional<double> parseSVGDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string formatSVGNumber(double value) {
  // to_chars never looks at the C locale, so a German desktop still writes "2.5".
  char buffer[512];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
  std::string text(buffer, result.ptr);
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

double svgMaxStrokeWidth(std::string_view text) {
  std::optional<double> widest;
  SVGPatterns::shared().strokeWidth.forEachMatch(text, [&](const TextPattern::Match& match) {
    if (auto width = parseSVGDecimal(match.group(text)))
      widest = widest ? std::max(*widest, *width) : *width;
    return true;
  });
  if (!widest) return 1;
  return *widest > 0 ? *widest : 0;
}

bool svgNeedsStrokePadding(std::string_view text, const SVGViewBox& box) {
  const auto& patterns = SVGPatterns::shared();
  if (!patterns.strokeAttribute.matches(text) && !patterns.strokeStyle.matches(text)) return false;
  bool touches = false;
  patterns.rectTag.forEachMatch(text, [&](const TextPattern::Match& match) {
    const std::string_view tag = text.substr(match.begin, match.end - match.begin);
    const auto width = attributeNumber(patterns.rectWidth, tag);
    const auto height = attributeNumber(patterns.rectHeight, tag);
    if (!width || !height) return true;
    const double x = attributeNumber(patterns.rectX, tag).value_or(0);
    const double y = attributeNumber(patterns.rectY, tag).value_or(0);
    touches = near(x, box.minX) || near(y, box.minY) || near(x + *width, box.minX + box.width) ||
              near(y + *height, box.minY + box.height);
    return !touches;
  });
  return touches;
}

Bytes normalizeSVGViewBox(const Bytes& data, double minimumPadFraction) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  if (!isValidUTF8(text)) return data;
  const auto& patterns = SVGPatterns::shared();
  const auto root = rootViewBoxMatch(text);
  if (!root || !root->groupBegin) return data;

  const auto numbers = viewBoxNumbers(root->group(text));
  if (numbers.size() != 4 || !(numbers[2] > 0) || !(numbers[3] > 0)) return data;
  const SVGViewBox box{numbers[0], numbers[1], numbers[2], numbers[3]};

  double padX = 0;
  double padY = 0;
  if (patterns.visibleOverflow.matches(text) || patterns.negativePathNumber.matches(text)) {
    const double stroke = svgNeedsStrokePadding(text, box) ? svgMaxStrokeWidth(text) / 2 : 0;
    padX = std::max(minimumPadFraction * box.width, stroke);
    padY = std::max(minimumPadFraction * box.height, stroke);
  } else if (svgNeedsStrokePadding(text, box)) {
    padX = padY = std::max(svgMaxStrokeWidth(text) / 2, 0.0);
  } else {
    return data;
  }

  const double widened[] = {box.minX - padX, box.minY - padY, box.width + 2 * padX,
                            box.height + 2 * padY};
  // A stroke width near the largest double must not write "inf" into the box.
  if (!std::all_of(std::begin(widened), std::end(widened),
                   [](double v) { return std::isfinite(v); }))
    return data;

  std::string value;
  for (double number : widened) {
    if (!value.empty()) value += ' ';
    value += formatSVGNumber(number);
  }
  std::string result(text.substr(0, *root->groupBegin));
  result += value;
  result += text.substr(*root->groupEnd);
  return Bytes(std::vector<std::uint8_t>(result.begin(), result.end()));
}

}  // namespace pictova
