/*
 * Decides from the raw bytes whether an SVG may go on to be drawn. Tests on size and byte patterns
 * come first; then a reader consumes the prolog and collects the entity declarations, a counter
 * works out what the references after it would add, and that sum goes into the complexity
 * measurement before embedded images are checked. The order matters: the reader counts on there
 * being no zero bytes, and the counter needs the complete entity table. Helpers refuse by
 * throwing, and the single catch in screen() turns that into the verdict.
 */
#include "render/SVGScreening.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "render/SVGComplexity.h"
#include "render/SVGEmbeddedImages.h"

namespace pictova {

namespace {

using Verdict = SVGScreening::Verdict;
// One past the limit, so a sum capped here still compares as greater than the limit.
constexpr std::uint64_t beyondLimit = SVGScreening::maximumEntityExpansion + 1;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Looser than XML, which restricts the first character. Bytes from 0x80 up all count, so a UTF-8
// name is read whole without being decoded.
bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == ':' || c == '.' || c == '-' || static_cast<unsigned char>(c) >= 0x80;
}

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowered(x) == lowered(y);
         });
}

// Encodings in which every ASCII character is itself, so the markup we read
// is the markup libxml2 reads.
bool isASCIICompatible(std::string_view encoding) {
  static constexpr std::array<std::string_view, 5> exact = {"utf-8", "utf8", "us-ascii", "ascii",
                                                            "latin1"};
  if (std::any_of(exact.begin(), exact.end(),
                  [&](std::string_view name) { return equalsIgnoringCase(encoding, name); }))
    return true;
  const auto startsWith = [&](std::string_view prefix) {
    // Something must follow the prefix: "windows-1252" passes, a bare "windows-125" does not.
    return encoding.size() > prefix.size() &&
           equalsIgnoringCase(encoding.substr(0, prefix.size()), prefix);
  };
  return startsWith("iso-8859-") || startsWith("windows-125");
}

// Adds without ever passing the limit, so counts cannot overflow.
// An entity's replacement text: its value with character references
// replaced at declaration. "&#38;big;" becomes "&big;", a reference that is
// expanded wherever the entity is used. Only ASCII matters for what follows;
// other characters become one placeholder byte each.
std::string replacementText(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  for (std::size_t i = 0; i < value.size();) {
    if (!value.substr(i).starts_with("&#")) {
      text += value[i++];
      continue;
    }
    // XML allows only a lower-case x here; "&#X26;" is therefore no reference and stays as
    // written.
    const bool hex = i + 2 < value.size() && value[i + 2] == 'x';
    std::size_t end = i + (hex ? 3 : 2);
    std::uint32_t code = 0;
    bool valid = end < value.size();
    for (; end < value.size() && value[end] != ';'; ++end) {
      const char c = lowered(value[end]);
      const int digit = c >= '0' && c <= '9'          ? c - '0'
                        : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                      : -1;
      // Testing the code before it is multiplied keeps it within 32 bits however many digits
      // follow: at most 0x10FFFF * 16 + 15.
      if (digit < 0 || code > 0x10FFFF) {
        valid = false;
        break;
      }
      code = code * (hex ? 16 : 10) + std::uint32_t(digit);
    }
    if (!valid || end >= value.size()) {
      // Copies just one byte and goes on behind it, so a real reference later in the same text is
      // still found.
      text += value[i++];
      continue;
    }
    // "&#x26;" runs 2, then 2 * 16 + 6 = 38, which is "&".
    text += code < 0x80 ? char(code) : '?';
    i = end + 1;
  }
  return text;
}

// Callers pass text lengths and sums already capped, far below the 64-bit range, so a + b cannot
// wrap before min sees it.
std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
  return std::min(a + b, beyondLimit);
}

// Thrown from any depth of the reader or the counter, which spares their helpers a status to pass
// up.
struct Refusal {
  Verdict verdict;
};

// Reads the prolog and the document type declaration. Throws Refusal.
class DeclarationReader {
 public:
  explicit DeclarationReader(std::string_view text) : text_(text) {}

  // The keys are views into the screened text, which must outlive this map and whatever copies its
  // keys.
  std::unordered_map<std::string_view, std::string> entities;  // name -> replacement text

  // Where the prolog ends: at the root element, or whatever else comes first.
  std::size_t readProlog() {
    // A UTF-8 byte order mark may precede the XML declaration, which is looked for right behind
    // it.
    if (startsWith("\xEF\xBB\xBF")) position_ += 3;
    // The space tells the XML declaration from instructions such as "<?xml-stylesheet", which the
    // loop below skips like any other.
    if (startsWith("<?xml") && position_ + 5 < text_.size() && isSpace(text_[position_ + 5]))
      readXMLDeclaration();
    for (;;) {
      skipSpace();
      if (startsWith("<?")) {
        skipPast("?>");
      } else if (startsWith("<!--")) {
        skipPast("-->");
      } else if (startsWith("<!DOCTYPE")) {
        readDocumentType();
      } else {
        return position_;
      }
    }
  }

 private:
  bool startsWith(std::string_view prefix) const {
    // substr throws for a start beyond the end, hence the clamp.
    return text_.substr(std::min(position_, text_.size())).starts_with(prefix);
  }
  bool atEnd() const { return position_ >= text_.size(); }
  // Zero bytes are refused before the reader runs, so '\0' can only mean the end. It matches no
  // token, space or quote, so callers need no end test of their own.
  char current() const { return atEnd() ? '\0' : text_[position_]; }
  [[noreturn]] static void refuse(Verdict verdict) { throw Refusal{verdict}; }
  void expect(std::string_view token) {
    if (!startsWith(token)) refuse(Verdict::malformedDeclaration);
    position_ += token.size();
  }
  void skipSpace() {
    while (!atEnd() && isSpace(current())) ++position_;
  }
  void requireSpace() {
    if (!isSpace(current())) refuse(Verdict::malformedDeclaration);
    skipSpace();
  }
  // An unterminated construct is refused rather than taken to reach the end of the text.
  void skipPast(std::string_view end) {
    const auto found = text_.find(end, position_);
    if (found == std::string_view::npos) refuse(Verdict::malformedDeclaration);
    position_ = found + end.size();
  }
  std::string_view readName() {
    const std::size_t start = position_;
    while (!atEnd() && isNameChar(current())) ++position_;
    if (position_ == start) refuse(Verdict::malformedDeclaration);
    return text_.substr(start, position_ - start);
  }
  // Returns the text between the quotes and moves past the closing one. The other kind of quote
  // may occur inside.
  std::string_view readQuoted() {
    const char quote = current();
    if (quote != '"' && quote != '\'') refuse(Verdict::malformedDeclaration);
    const auto end = text_.find(quote, position_ + 1);
    if (end == std::string_view::npos) refuse(Verdict::malformedDeclaration);
    const auto value = text_.substr(position_ + 1, end - position_ - 1);
    position_ = end + 1;
    return value;
  }

  void readXMLDeclaration() {
    const auto end = text_.find("?>", position_);
    if (end == std::string_view::npos) refuse(Verdict::malformedDeclaration);
    const std::string_view declaration = text_.substr(position_, end - position_);
    // Moved before the encoding is looked at, so the early returns below also leave the reader
    // behind the declaration.
    position_ = end + 2;
    const auto key = declaration.find("encoding");
    // Without a named encoding XML falls back to UTF-8, which the screening can read.
    if (key == std::string_view::npos) return;
    auto rest = declaration.substr(key + 8);
    while (!rest.empty() && (isSpace(rest.front()) || rest.front() == '=')) rest.remove_prefix(1);
    if (rest.empty() || (rest.front() != '"' && rest.front() != '\'')) return;
    const auto close = rest.find(rest.front(), 1);
    if (close == std::string_view::npos) refuse(Verdict::malformedDeclaration);
    if (!isASCIICompatible(rest.substr(1, close - 1))) refuse(Verdict::unsupportedEncoding);
  }

  // The literals are only read past, to find where the identifier ends; none is kept.
  void readExternalID() {
    if (startsWith("SYSTEM")) {
      expect("SYSTEM");
      requireSpace();
      readQuoted();
    } else {
      expect("PUBLIC");
      requireSpace();
      readQuoted();
      requireSpace();
      readQuoted();
    }
  }

  void readDocumentType() {
    // XML allows one document type declaration. A second could add entities after the first was
    // read.
    if (sawDocumentType_) refuse(Verdict::malformedDeclaration);
    sawDocumentType_ = true;
    expect("<!DOCTYPE");
    requireSpace();
    readName();
    skipSpace();
    if (startsWith("SYSTEM") || startsWith("PUBLIC")) {
      readExternalID();
      skipSpace();
    }
    if (current() == '[') {
      ++position_;
      readInternalSubset();
      expect("]");
      skipSpace();
    }
    expect(">");
  }

  // Stops in front of the "]" and leaves it to the caller. At the end of the text no branch
  // matches, so an unclosed subset is refused instead of looping.
  void readInternalSubset() {
    for (;;) {
      skipSpace();
      if (current() == ']') return;
      if (startsWith("<!ENTITY")) {
        readEntity();
      } else if (startsWith("<!--")) {
        skipPast("-->");
      } else if (startsWith("<?")) {
        skipPast("?>");
      } else if (startsWith("<!ELEMENT") || startsWith("<!ATTLIST") || startsWith("<!NOTATION")) {
        skipMarkupDeclaration();
      } else if (current() == '%') {
        // A parameter reference can bring in further declarations that are not written here, so
        // the entity table could no longer be complete.
        refuse(Verdict::parameterEntity);
      } else {
        refuse(Verdict::malformedDeclaration);
      }
    }
  }

  void readEntity() {
    expect("<!ENTITY");
    requireSpace();
    // The percent sign stands before the name in "<!ENTITY % name ...>", so it has to be tested
    // before readName.
    if (current() == '%') refuse(Verdict::parameterEntity);
    const auto name = readName();
    requireSpace();
    if (startsWith("SYSTEM") || startsWith("PUBLIC")) refuse(Verdict::externalEntity);
    const auto value = readQuoted();
    skipSpace();
    expect(">");
    // Markup inside an entity would make elements the screening cannot see.
    auto replacement = replacementText(value);
    // Tested after character references are replaced, so "&#60;" is caught just like a plain "<".
    if (replacement.find('<') != std::string::npos) refuse(Verdict::malformedDeclaration);
    // The first declaration of a name is the one that counts.
    if (!entities.contains(name)) entities.emplace(name, std::move(replacement));
  }

  // Element, attribute-list and notation declarations define no entities,
  // but an attribute default would be expanded on every element it applies
  // to, so one that refers to an entity is refused.
  void skipMarkupDeclaration() {
    while (!atEnd() && current() != '>') {
      if (current() == '"' || current() == '\'') {
        // Strings are read whole, so a ">" inside quotes does not end the declaration early.
        if (readQuoted().find('&') != std::string_view::npos) refuse(Verdict::malformedDeclaration);
      } else {
        ++position_;
      }
    }
    expect(">");
  }

  std::string_view text_;
  std::size_t position_ = 0;
  bool sawDocumentType_ = false;
};

// What entity references expand to, each entity's replacement text counted
// once however often it is referenced.
class ExpansionCounter {
 public:
  explicit ExpansionCounter(const std::unordered_map<std::string_view, std::string>& entities)
      : entities_(entities) {}

  // The length of `text` once expanded: with `countText`, its own characters
  // too, else only what its references to declared entities add. Saturates
  // just past the limit.
  std::uint64_t expandedLength(std::string_view text, int depth, bool countText) {
    std::uint64_t length = 0;
    std::size_t i = 0;
    // Stopping at the cap keeps the walk short once the outcome is settled.
    while (i < text.size() && length < beyondLimit) {
      const auto amp = std::min(text.find('&', i), text.size());
      if (countText) length = saturatingAdd(length, amp - i);
      if (amp == text.size()) break;
      // "#" is admitted so that "&#38;" is read as one complete reference; it is not in the table
      // and counts 1.
      std::size_t end = amp + 1;
      while (end < text.size() && (isNameChar(text[end]) || text[end] == '#')) ++end;
      if (end < text.size() && text[end] == ';') {
        length = saturatingAdd(length, entityLength(text.substr(amp + 1, end - amp - 1), depth));
        i = end + 1;
      } else {
        if (countText) length = saturatingAdd(length, 1);  // a bare '&', which libxml2 refuses
        // Resumes right behind the "&", so the name characters just passed over are scanned again
        // and counted as ordinary text.
        i = amp + 1;
      }
    }
    return length;
  }

 private:
  enum class State { counting, counted };

  std::uint64_t entityLength(std::string_view name, int depth) {
    const auto entity = entities_.find(name);
    // A character or predefined entity; an unknown name fails to parse.
    if (entity == entities_.end()) return 1;
    const auto known = states_.find(name);
    if (known != states_.end()) {
      // Meeting an entity whose own text is still being walked means that it leads back to itself;
      // following it would never end.
      if (known->second.first == State::counting) throw Refusal{Verdict::recursiveEntity};
      return known->second.second;
    }
    // References in the body start at depth 0, so a chain of 16 entities passes and a 17th is
    // refused. This also bounds the recursion of the two methods.
    if (depth >= SVGScreening::maximumEntityNesting) throw Refusal{Verdict::entityNestingTooDeep};
    // Marked before the walk, or a cycle would go unnoticed.
    states_[name] = {State::counting, 0};
    const auto length = expandedLength(entity->second, depth + 1, true);
    // Looked up afresh, since the nested calls insert into the map and may invalidate iterators.
    states_[name] = {State::counted, length};
    return length;
  }

  // Held by reference: the table must outlive the counter and stay unchanged while it counts.
  const std::unordered_map<std::string_view, std::string>& entities_;
  std::unordered_map<std::string_view, std::pair<State, std::uint64_t>> states_;
};

bool startsWithBytes(std::span<const std::uint8_t> bytes,
                     std::initializer_list<std::uint8_t> head) {
  return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
}

}  // namespace

SVGScreening::Verdict SVGScreening::screen(std::span<const std::uint8_t> bytes) {
  // First, so that the scans below run over a bounded number of bytes.
  if (bytes.size() > maximumSourceBytes) return Verdict::tooLarge;
  // Ahead of the zero byte test, because gzip data usually contains zeros and would be reported as
  // an encoding problem.
  if (startsWithBytes(bytes, {0x1F, 0x8B})) return Verdict::compressed;
  // UTF-16 and UCS-4 text always holds zero bytes; EBCDIC starts "<?xm" as 4C 6F A7 94.
  if (std::find(bytes.begin(), bytes.end(), 0) != bytes.end() ||
      startsWithBytes(bytes, {0x4C, 0x6F, 0xA7, 0x94}))
    return Verdict::unsupportedEncoding;

  // A view without a copy; entity names point into the caller's bytes for the rest of the
  // screening.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  try {
    DeclarationReader reader(text);
    const std::size_t body = reader.readProlog();
    // Declarations anywhere past the prolog are no part of a document we can vouch for.
    const std::string_view rest = text.substr(body);
    if (rest.find("<!ENTITY") != std::string_view::npos ||
        rest.find("<!DOCTYPE") != std::string_view::npos)
      return Verdict::malformedDeclaration;
    std::uint64_t expansion = 0;
    if (!reader.entities.empty()) {
      ExpansionCounter counter(reader.entities);
      // The body's own characters are left out, since maximumSourceBytes already bounds them. An
      // entity of 10,000 bytes used 104 times adds 1,040,000 and passes; the 105th use makes
      // 1,050,000, above 1,048,576.
      expansion = counter.expandedLength(rest, 0, false);
      if (expansion > maximumEntityExpansion) return Verdict::entityExpansionTooLarge;
    }
    // Runs only once the expansion is known to be within its limit, so the value passed on is
    // bounded.
    const auto complexity = SVGComplexity::measure(rest, expansion, maximumPathCrossings);
    // The totals do not replace the limit on a single path: one of 30,000 points stays below the
    // document's 60,000 but is refused for exceeding 20,000.
    if (complexity.largestPathPoints > maximumPathPoints ||
        complexity.pathPoints > maximumDocumentPathPoints ||
        complexity.drawnPathPoints > maximumDrawnPathPoints ||
        complexity.drawnPathCrossings > maximumPathCrossings ||
        complexity.elements > maximumElements || complexity.drawnElements > maximumElements)
      return Verdict::tooComplex;
    if (!SVGEmbeddedImages::withinRasterLimits(rest)) return Verdict::embeddedImageRefused;
    // The body shows an entity merely as "&name;", so an image written in its replacement text has
    // to be looked for there.
    for (const auto& [name, replacement] : reader.entities)
      if (!SVGEmbeddedImages::withinRasterLimits(replacement)) return Verdict::embeddedImageRefused;
  } catch (const Refusal& refusal) {
    return refusal.verdict;
  }
  return Verdict::accepted;
}

}  // namespace pictova
