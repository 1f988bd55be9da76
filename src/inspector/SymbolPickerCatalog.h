#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pictova {

class SymbolCatalog;

// The names the symbol picker offers, read once: first the alias table's
// dotted names (the names files from other systems carry, so projects stay
// portable), then every installed icon not already listed; the eight built-in
// names when the installed icons cannot be read. A lower-cased copy is kept
// beside the names, so a search only tests substrings.
class SymbolPickerCatalog {
 public:
  static constexpr std::array<const char*, 8> fallbackNames = {
      "app", "circle", "square", "star", "heart", "person", "gear", "wand.and.sparkles"};

  explicit SymbolPickerCatalog(const SymbolCatalog& symbols);
  // The catalogue of the installed symbols, built on first use.
  static const SymbolPickerCatalog& shared();

  const std::vector<std::string>& names() const { return names_; }

  // The names holding every word of the query (split at any Unicode white
  // space, letter case ignored), in catalogue order; all names for a query
  // without words.
  std::vector<std::string> filtered(std::string_view query) const;

 private:
  std::vector<std::string> names_;
  std::vector<std::string> lowercased_;
};

}  // namespace pictova
