#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Bytes.h"

namespace pictova {

// Named symbols ("star.fill") drawn from Bootstrap Icons. A name resolves
// through the alias table, else by turning its dots into hyphens. The icons
// of the alias table are compiled in; others are read from the package's
// folder. A name that could not be a file name resolves to nothing.
class SymbolCatalog {
 public:
  // The catalogue on the installed bootstrap-icons package.
  static const SymbolCatalog& shared();

  // A catalogue reading other icons from iconDirectory (which may be absent:
  // then only the compiled-in symbols exist).
  explicit SymbolCatalog(std::filesystem::path iconDirectory);

  // The Bootstrap Icons name for a symbol name; nothing for names that are
  // not plain dotted words.
  std::optional<std::string> iconName(std::string_view symbolName) const;

  // The names of the alias table (names other systems' files carry), in the
  // table's order.
  const std::vector<std::string>& aliasNames() const { return aliasNames_; }
  // The dotted names of the icons in the icon folder ("arrow-right.svg" is
  // "arrow.right"), sorted; nothing when the folder cannot be read.
  std::optional<std::vector<std::string>> installedSymbolNames() const;

  // The symbol's SVG source; nothing for an unknown name.
  std::optional<Bytes> svgData(std::string_view symbolName) const;

 private:
  std::optional<Bytes> readIcon(const std::string& icon) const;

  std::filesystem::path iconDirectory_;
  std::map<std::string, std::string, std::less<>> aliases_;
  std::vector<std::string> aliasNames_;
  // Icons read from the folder, kept for the process.
  mutable std::mutex lock_;
  mutable std::map<std::string, Bytes> readIcons_;
};

}  // namespace pictova
