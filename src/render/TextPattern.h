#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace pictova {

// A compiled PCRE2 pattern, matched byte by byte: our patterns are ASCII and
// UTF-8 text passes through them unharmed. PCRE2 keeps its backtracking state
// on the heap, so large SVG sources cannot overflow the stack. A pattern that
// does not compile matches nothing.
//
// PCRE2's start-of-match optimisations are off: its search for a required
// letter scans to the end of the text for the case that is absent, on every
// call, which makes forEachMatch quadratic on text with many matches.
class TextPattern {
 public:
  struct Options {
    bool caseInsensitive = true;
    bool dotMatchesNewlines = false;
  };

  // One match: the whole match and capture group 1 as offsets into the text.
  struct Match {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::optional<std::size_t> groupBegin;
    std::optional<std::size_t> groupEnd;

    std::string_view group(std::string_view text) const {
      if (!groupBegin) return {};
      return text.substr(*groupBegin, *groupEnd - *groupBegin);
    }
  };

  TextPattern(std::string_view pattern, Options options);
  ~TextPattern();
  TextPattern(const TextPattern&) = delete;
  TextPattern& operator=(const TextPattern&) = delete;

  std::optional<Match> firstMatch(std::string_view text) const;
  // A match that begins exactly at `start`.
  std::optional<Match> anchoredMatch(std::string_view text, std::size_t start) const;
  bool matches(std::string_view text) const { return firstMatch(text).has_value(); }
  // Every match in text order; stops early when visit returns false.
  void forEachMatch(std::string_view text, const std::function<bool(const Match&)>& visit) const;

 private:
  std::optional<Match> matchAt(std::string_view text, std::size_t start,
                               std::uint32_t options) const;

  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace pictova
