/*
 * Reads the manual from JSON and answers searches in its topics. Tables tie each JSON key to a
 * struct member, and decode() fills a whole manual through them or gives nothing. For a search,
 * the topic's joined text and the query are folded in the same way, then compared as plain
 * substrings.
 */
#include "app/help/HelpManual.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "model/JsonRecord.h"
#include "model/JsonText.h"
#include "model/TextUtilities.h"

namespace pictova {

namespace {

// A member is read only if it is listed in its record, and every key listed here must be present
// in the document.
constexpr JsonRecord sectionRecord{
    requiredKey("heading", &HelpSection::heading),
    requiredKey("paragraphs", &HelpSection::paragraphs),
    requiredKey("bullets", &HelpSection::bullets),
};

constexpr JsonRecord topicRecord{
    requiredKey("id", &HelpTopic::id),
    requiredKey("category", &HelpTopic::category),
    requiredKey("title", &HelpTopic::title),
    requiredKey("summary", &HelpTopic::summary),
    requiredKey("icon", &HelpTopic::icon),
    requiredKey("keywords", &HelpTopic::keywords),
    requiredKey("sections", &HelpTopic::sections),
};

constexpr JsonRecord manualRecord{
    requiredKey("version", &HelpManual::version),
    requiredKey("title", &HelpManual::title),
    requiredKey("subtitle", &HelpManual::subtitle),
    requiredKey("topics", &HelpManual::topics),
};

// Text folded for a search that ignores case and accents: decomposed, stripped
// of combining marks, then case-folded ("Créer" and "CREER" both give "creer").
icu::UnicodeString foldedForSearch(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  icu::UnicodeString source = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  icu::UnicodeString decomposed = U_SUCCESS(status) ? nfd->normalize(source, status) : source;
  // If ICU cannot normalize, the search goes on with the text as it was; precomposed accents then
  // still count.
  if (U_FAILURE(status)) decomposed = source;
  icu::UnicodeString folded;
  // Steps by whole code points: a character outside the basic plane takes two UTF-16 units, so i
  // advances by 2.
  for (std::int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    // Decomposed "é" is "e" followed by a combining acute, and only the accent is dropped.
    if (u_charType(c) != U_NON_SPACING_MARK) folded.append(c);
    i += U16_LENGTH(c);
  }
  return folded.foldCase();
}

}  // namespace

// The manual's records read through the model's strict JSON layer.
void decodeJson(const nlohmann::json& value, const JsonPath& path, HelpSection& out) {
  sectionRecord.read(value, path, out);
}

void decodeJson(const nlohmann::json& value, const JsonPath& path, HelpTopic& out) {
  topicRecord.read(value, path, out);
}

std::string HelpTopic::searchText() const {
  std::string text = category + '\n' + title + '\n' + summary;
  // The line feed keeps pieces apart: a title "Open" followed by a summary "files" does not match
  // "openfiles".
  const auto add = [&text](const std::string& piece) {
    text += '\n';
    text += piece;
  };
  for (const auto& keyword : keywords) add(keyword);
  for (const auto& section : sections) {
    add(section.heading);
    for (const auto& paragraph : section.paragraphs) add(paragraph);
    for (const auto& bullet : section.bullets) add(bullet);
  }
  return text;
}

bool HelpTopic::matches(std::string_view query) const {
  const std::string trimmed = trimmedWhitespace(query);
  if (trimmed.empty()) return true;
  // The query " CRÉER " is trimmed and folded to "creer", which is found in "Créer un album".
  return foldedForSearch(searchText()).indexOf(foldedForSearch(trimmed)) >= 0;
}

const HelpManual& HelpManual::fallback() {
  static const HelpManual manual{1, "Pictova Help", "Offline user manual", {}};
  return manual;
}

std::optional<HelpManual> HelpManual::decode(std::string_view json) {
  // Only Error becomes an empty result; an exception of another type passes to the caller.
  try {
    HelpManual manual;
    manualRecord.read(parseJson(json), JsonPath(), manual);
    return manual;
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace pictova
