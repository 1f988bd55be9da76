#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pictova {

// One titled block of a help topic: paragraphs, then bullet items.
struct HelpSection {
  std::string heading;
  std::vector<std::string> paragraphs;
  std::vector<std::string> bullets;

  bool operator==(const HelpSection&) const = default;
};

// One page of the offline manual. `id` identifies it (selection, lookups);
// `keywords` are searched but never shown.
struct HelpTopic {
  std::string id;
  std::string category;
  std::string title;
  std::string summary;
  std::string icon;  // a symbol name
  std::vector<std::string> keywords;
  std::vector<HelpSection> sections;

  // Category, title, summary, keywords, then every section's heading,
  // paragraphs and bullets, joined by line feeds. Not the id or the icon.
  std::string searchText() const;

  // Whether the query, trimmed, occurs in searchText() as one contiguous piece,
  // ignoring case and accents. A blank query matches every topic.
  bool matches(std::string_view query) const;

  bool operator==(const HelpTopic&) const = default;
};

// The offline manual shipped as "HelpManual.json", one per language.
struct HelpManual {
  std::int64_t version = 1;
  std::string title;
  std::string subtitle;
  std::vector<HelpTopic> topics;

  // Shown whenever the manual cannot be found or read: no topics.
  static const HelpManual& fallback();

  // Reads a manual document. Every key is required at every level, null is
  // never accepted and every value must have its exact type; unknown keys are
  // ignored. Nothing when the document breaks any of these rules.
  static std::optional<HelpManual> decode(std::string_view json);

  bool operator==(const HelpManual&) const = default;
};

}  // namespace pictova
