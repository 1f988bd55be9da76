/*
 * Compiles a PCRE2 pattern in the constructor and runs it over byte strings. The three public
 * searches all go through matchAt and differ only in start offset and options. The compiled code
 * and match context are set up once, only read while matching, and freed in the destructor.
 */
#include "render/TextPattern.h"

// Must be defined before pcre2.h is included, since it selects the 8-bit form of the library's
// names.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace pictova {

namespace {

// Generous for any real SVG, small enough that a hostile one cannot keep a
// render busy for long.
constexpr std::uint32_t matchLimit = 10'000'000;

}  // namespace

struct TextPattern::Compiled {
  pcre2_code* code = nullptr;
  pcre2_match_context* context = nullptr;
};

TextPattern::TextPattern(std::string_view pattern, Options options)
    : compiled_(std::make_unique<Compiled>()) {
  std::uint32_t flags = PCRE2_NO_START_OPTIMIZE;
  if (options.caseInsensitive) flags |= PCRE2_CASELESS;
  if (options.dotMatchesNewlines) flags |= PCRE2_DOTALL;
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  compiled_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                  flags, &errorCode, &errorOffset, nullptr);
  compiled_->context = pcre2_match_context_create(nullptr);
  // Without a context, pcre2_match still runs, under PCRE2's default limits.
  if (compiled_->context) pcre2_set_match_limit(compiled_->context, matchLimit);
}

TextPattern::~TextPattern() {
  pcre2_match_context_free(compiled_->context);
  pcre2_code_free(compiled_->code);
}

std::optional<TextPattern::Match> TextPattern::matchAt(std::string_view text, std::size_t start,
                                                       std::uint32_t options) const {
  // A start equal to the size is allowed, so an empty match at the very end is found.
  if (!compiled_->code || start > text.size()) return std::nullopt;
  // Match data is per call, so one compiled pattern serves every thread.
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(compiled_->code, nullptr);
  if (!data) return std::nullopt;
  std::optional<Match> result;
  const int count = pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(text.data()),
                                text.size(), start, options, data, compiled_->context);
  // A negative count means no match or an error such as the match limit being reached; both give
  // an empty result.
  if (count > 0) {
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data);
    Match match{offsets[0], offsets[1], std::nullopt, std::nullopt};
    // The count alone does not show that group 1 took part: (a)|(b) on "b" gives 3 with group 1
    // unset.
    if (count > 1 && offsets[2] != PCRE2_UNSET) {
      match.groupBegin = offsets[2];
      match.groupEnd = offsets[3];
    }
    result = match;
  }
  pcre2_match_data_free(data);
  return result;
}

std::optional<TextPattern::Match> TextPattern::firstMatch(std::string_view text) const {
  return matchAt(text, 0, 0);
}

std::optional<TextPattern::Match> TextPattern::anchoredMatch(std::string_view text,
                                                             std::size_t start) const {
  return matchAt(text, start, PCRE2_ANCHORED);
}

void TextPattern::forEachMatch(std::string_view text,
                               const std::function<bool(const Match&)>& visit) const {
  // For a* on "ba" the matches are 0-0, 1-2 and 2-2; start then becomes 3, past the size of 2, and
  // matchAt ends the loop.
  std::size_t start = 0;
  while (auto match = matchAt(text, start, 0)) {
    if (!visit(*match)) return;
    // An empty match moves on by one byte so the scan always advances.
    start = match->end > match->begin ? match->end : match->end + 1;
  }
}

}  // namespace pictova
