#include "render/SVGComplexity.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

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

// Where an element draws another: a use element's target, a clip path, mask,
// pattern or filter named by url(#id), and a marker, drawn at every vertex.
struct Reference {
  std::string_view id;
  bool atEveryVertex = false;
};

// One element of the document as far as drawing cost goes.
struct Element {
  std::string_view id;
  std::size_t points = 0;
  std::size_t crossings = 0;
  std::vector<Reference> references;
  std::vector<std::size_t> children;
  bool drawnInPlace = true;   // false for definitions, drawn only where referred to
  bool inDefinition = false;  // within an element not drawn in place
};

bool isNameChar(char c) {
  return !isSpace(c) && c != '/' && c != '>' && c != '=' && c != '"' && c != '\'';
}

std::string_view localName(std::string_view name) {
  const auto colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Elements whose href draws what it refers to: a link or a text path does not.
bool drawsReference(std::string_view name) {
  return name == "use" || name == "pattern" || name == "feImage";
}

bool isDefinition(std::string_view name) {
  for (const std::string_view kind : {"defs", "symbol", "clipPath", "mask", "pattern", "marker"})
    if (name == kind) return true;
  return false;
}

// Every url(#id) in a property value or style sheet, quoted or not; a
// reference from a property whose name holds "marker" is drawn at every vertex.
void addURLReferences(std::string_view text, bool markerProperty,
                      std::vector<Reference>& references) {
  constexpr auto none = std::string_view::npos;
  for (auto at = text.find("url("); at != none; at = text.find("url(", at + 4)) {
    auto start = text.find_first_not_of(" \t\n\r'\"", at + 4);
    if (start == none || text[start] != '#') continue;
    ++start;
    const auto end = std::min(text.find_first_of(")'\" \t\n\r", start), text.size());
    // In a style, the property stands between the last ';' or '{' and the ':' before the url.
    std::string_view property;
    if (const auto colon = text.rfind(':', at); colon != none) {
      const auto separator = text.find_last_of(";{", colon);
      const auto from = separator == none ? 0 : separator + 1;
      property = text.substr(from, colon - from);
    }
    references.push_back(
        {text.substr(start, end - start), markerProperty || property.find("marker") != none});
  }
}

// Reads the elements and attributes of the document's body, skipping
// comments, character data and processing instructions as an XML parser does.
class ElementReader {
 public:
  ElementReader(std::string_view text, std::size_t crossingLimit, SVGComplexity& complexity)
      : text_(text), crossingLimit_(crossingLimit), complexity_(complexity) {}

  std::vector<Element> elements;
  std::vector<std::size_t> roots;
  // References from style sheets, which may apply to any element drawn.
  std::vector<Reference> styleSheetReferences;
  bool referencesInPathData = false;

  void read() {
    std::vector<std::size_t> open;
    while ((position_ = text_.find('<', position_)) != std::string_view::npos) {
      const auto rest = text_.substr(position_);
      if (rest.starts_with("<!--")) {
        skipPast("-->");
      } else if (rest.starts_with("<![CDATA[")) {
        skipPast("]]>");
      } else if (rest.starts_with("<?")) {
        skipPast("?>");
      } else if (rest.starts_with("</")) {
        if (!open.empty()) open.pop_back();
        skipPast(">");
      } else if (rest.size() > 1 && isLetter(rest[1])) {
        const std::size_t index = elements.size();
        elements.emplace_back();
        ++complexity_.elements;
        if (!open.empty()) {
          const Element& parent = elements[open.back()];
          elements[index].inDefinition = parent.inDefinition || !parent.drawnInPlace;
          elements[open.back()].children.push_back(index);
        } else {
          roots.push_back(index);
        }
        if (!readTag(index)) open.push_back(index);
      } else {
        ++position_;
      }
    }
  }

 private:
  void skipPast(std::string_view end) {
    const auto found = text_.find(end, position_);
    position_ = found == std::string_view::npos ? text_.size() : found + end.size();
  }
  void skipSpace() {
    while (position_ < text_.size() && isSpace(text_[position_])) ++position_;
  }
  std::string_view readName() {
    const std::size_t start = position_;
    while (position_ < text_.size() && isNameChar(text_[position_])) ++position_;
    return text_.substr(start, position_ - start);
  }

  // Reads the tag of elements[index] from its '<'; true when it closes itself.
  bool readTag(std::size_t index) {
    ++position_;
    const auto name = localName(readName());
    elements[index].drawnInPlace = !isDefinition(name);
    for (;;) {
      skipSpace();
      if (position_ >= text_.size()) return true;
      if (text_[position_] == '>') {
        ++position_;
        if (name == "style") readStyleSheet();
        return false;
      }
      if (text_.substr(position_).starts_with("/>")) {
        position_ += 2;
        return true;
      }
      const auto attributeName = readName();
      if (attributeName.empty()) {
        ++position_;
        continue;
      }
      skipSpace();
      if (position_ >= text_.size() || text_[position_] != '=') continue;
      ++position_;
      skipSpace();
      if (position_ >= text_.size() || (text_[position_] != '"' && text_[position_] != '\''))
        continue;
      const auto end = text_.find(text_[position_], position_ + 1);
      if (end == std::string_view::npos) {
        position_ = text_.size();
        return true;
      }
      attribute(elements[index], drawsReference(name), attributeName,
                text_.substr(position_ + 1, end - position_ - 1));
      position_ = end + 1;
    }
  }

  // The text of a style element, up to its end tag.
  void readStyleSheet() {
    const auto end = std::min(text_.find("</", position_), text_.size());
    addURLReferences(text_.substr(position_, end - position_), false, styleSheetReferences);
  }

  void attribute(Element& element, bool drawsReference, std::string_view name,
                 std::string_view value) {
    if (name == "id") {
      element.id = value;
    } else if (localName(name) == "href") {
      if (drawsReference && value.starts_with('#')) element.references.push_back({value.substr(1)});
    } else if (name == "d" || name == "points") {
      referencesInPathData = referencesInPathData || value.find('&') != std::string_view::npos;
      const std::size_t points = (countNumbers(value) + 1) / 2;
      element.points += points;
      complexity_.pathPoints += points;
      complexity_.largestPathPoints = std::max(complexity_.largestPathPoints, points);
      if (complexity_.pathCrossings > crossingLimit_) return;
      const auto kind =
          name == "d" ? SVGPathCrossings::Data::pathData : SVGPathCrossings::Data::pointList;
      element.crossings =
          SVGPathCrossings::count(value, kind, crossingLimit_ - complexity_.pathCrossings);
      complexity_.pathCrossings += element.crossings;
    } else {
      addURLReferences(value, name.find("marker") != std::string_view::npos, element.references);
    }
  }

  std::string_view text_;
  std::size_t position_ = 0;
  std::size_t crossingLimit_;
  SVGComplexity& complexity_;
};

constexpr std::size_t saturated = SIZE_MAX / 2;

std::size_t saturatingAdd(std::size_t a, std::size_t b) { return std::min(a + b, saturated); }

std::size_t saturatingMultiply(std::size_t a, std::size_t b) {
  return a != 0 && b > saturated / a ? saturated : a * b;
}

// What drawing each element costs: its own paths, its children's drawn in
// place, and what it refers to, drawn again (a marker at every vertex). A
// reference that leads back to itself costs without bound (librsvg refuses
// it anyway).
class DrawnCost {
 public:
  DrawnCost(const std::vector<Element>& elements, const std::vector<Reference>& styleSheet)
      : elements_(elements), styleSheet_(styleSheet) {
    for (std::size_t i = 0; i < elements.size(); ++i)
      if (!elements[i].id.empty()) ids_.emplace(elements[i].id, i);  // the first one counts
    states_.resize(elements.size());
  }

  struct Cost {
    std::size_t elements = 0, points = 0, crossings = 0;
  };

  Cost of(std::size_t index, int depth = 0) {
    auto& state = states_[index];
    if (state.done) return state.cost;
    if (state.visiting || depth > maximumDepth) return {saturated, saturated, saturated};
    state.visiting = true;
    const Element& element = elements_[index];
    Cost cost{1, element.points, element.crossings};
    const auto add = [&](Cost part, std::size_t times) {
      cost.elements = saturatingAdd(cost.elements, saturatingMultiply(part.elements, times));
      cost.points = saturatingAdd(cost.points, saturatingMultiply(part.points, times));
      cost.crossings = saturatingAdd(cost.crossings, saturatingMultiply(part.crossings, times));
    };
    for (const auto child : element.children)
      if (elements_[child].drawnInPlace) add(of(child, depth + 1), 1);
    const auto addReferences = [&](const std::vector<Reference>& references) {
      for (const auto& reference : references) {
        const auto target = ids_.find(reference.id);
        if (target == ids_.end()) continue;
        add(of(target->second, depth + 1),
            reference.atEveryVertex ? std::max<std::size_t>(element.points, 2) : 1);
      }
    };
    addReferences(element.references);
    if (!element.inDefinition && element.drawnInPlace) addReferences(styleSheet_);
    states_[index] = {false, true, cost};
    return cost;
  }

 private:
  // Deeper than any drawing reaches: the document is refused as too complex.
  static constexpr int maximumDepth = 1000;

  struct State {
    bool visiting = false;
    bool done = false;
    Cost cost;
  };

  const std::vector<Element>& elements_;
  const std::vector<Reference>& styleSheet_;
  std::unordered_map<std::string_view, std::size_t> ids_;
  std::vector<State> states_;
};

}  // namespace

SVGComplexity SVGComplexity::measure(std::string_view text, std::uint64_t entityBytes,
                                     std::size_t crossingLimit) {
  SVGComplexity complexity;
  ElementReader reader(text, crossingLimit, complexity);
  reader.read();
  DrawnCost drawn(reader.elements, reader.styleSheetReferences);
  for (const auto root : reader.roots) {
    const auto cost = drawn.of(root);
    complexity.drawnElements = saturatingAdd(complexity.drawnElements, cost.elements);
    complexity.drawnPathPoints = saturatingAdd(complexity.drawnPathPoints, cost.points);
    complexity.drawnPathCrossings = saturatingAdd(complexity.drawnPathCrossings, cost.crossings);
  }
  if (!reader.referencesInPathData) return complexity;
  // Path data built from entities: whatever they expand to counts as path
  // numbers, each at least two bytes with its separator, and drawn as often
  // as the most drawn path could be.
  const std::size_t entityPoints = std::size_t(std::min<std::uint64_t>(entityBytes / 4, SIZE_MAX));
  complexity.pathPoints += entityPoints;
  complexity.largestPathPoints = std::max(complexity.largestPathPoints, entityPoints);
  const std::uint64_t edgePairs = std::uint64_t(entityPoints) * entityPoints / 2;
  complexity.pathCrossings =
      std::size_t(std::min<std::uint64_t>(complexity.pathCrossings + edgePairs, crossingLimit + 1));
  complexity.drawnPathPoints = saturatingAdd(complexity.drawnPathPoints, entityPoints);
  complexity.drawnPathCrossings =
      saturatingAdd(complexity.drawnPathCrossings, complexity.pathCrossings);
  return complexity;
}

}  // namespace pictova
