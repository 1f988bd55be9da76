#include "render/SymbolCatalog.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "render/EmbeddedSymbols.h"

namespace pictova {

namespace {

// Bootstrap Icons are a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t maximumIconBytes = 256 * 1024;

// The (name, icon) lines of the alias table, in table order.
std::vector<std::pair<std::string, std::string>> parseAliases(std::string_view table) {
  std::vector<std::pair<std::string, std::string>> aliases;
  std::istringstream lines{std::string(table)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name, icon;
    if (!(words >> name >> icon) || name.front() == '#') continue;
    aliases.emplace_back(name, icon);
  }
  return aliases;
}

bool isIconNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

Bytes bytesOf(std::string_view text) {
  return Bytes(std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace

const SymbolCatalog& SymbolCatalog::shared() {
  // Never destroyed: the preview render thread may use it until the process ends.
  static const auto* catalog = new SymbolCatalog(PICTOVA_BOOTSTRAP_ICONS_DIR);
  return *catalog;
}

SymbolCatalog::SymbolCatalog(std::filesystem::path iconDirectory)
    : iconDirectory_(std::move(iconDirectory)) {
  for (auto& [name, icon] : parseAliases(EmbeddedSymbols::aliasTable())) {
    if (aliases_.emplace(name, icon).second) aliasNames_.push_back(name);
  }
}

std::optional<std::vector<std::string>> SymbolCatalog::installedSymbolNames() const {
  std::error_code error;
  std::filesystem::directory_iterator entries(iconDirectory_, error);
  if (error) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& entry : entries) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() != ".svg" || !entry.is_regular_file(error)) continue;
    std::string name = path.stem().string();
    std::replace(name.begin(), name.end(), '-', '.');
    // Only names that resolve back to this very file.
    if (iconName(name) == path.stem().string()) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> SymbolCatalog::iconName(std::string_view symbolName) const {
  if (auto alias = aliases_.find(symbolName); alias != aliases_.end()) return alias->second;
  // Lower-case words joined by single dots: never a path, never hidden.
  std::string icon;
  bool wordStart = true;
  for (char c : symbolName) {
    if (c == '.') {
      if (wordStart) return std::nullopt;
      icon += '-';
      wordStart = true;
    } else if (isIconNameCharacter(c)) {
      icon += c;
      wordStart = false;
    } else {
      return std::nullopt;
    }
  }
  if (wordStart) return std::nullopt;
  return icon;
}

std::optional<Bytes> SymbolCatalog::svgData(std::string_view symbolName) const {
  const auto icon = iconName(symbolName);
  if (!icon) return std::nullopt;
  if (auto embedded = EmbeddedSymbols::svg(*icon)) return bytesOf(*embedded);
  {
    std::lock_guard guard(lock_);
    if (auto found = readIcons_.find(*icon); found != readIcons_.end()) return found->second;
  }
  // Only icons that exist are kept, so names from documents cannot grow the map.
  auto read = readIcon(*icon);
  if (read) {
    std::lock_guard guard(lock_);
    readIcons_.emplace(*icon, *read);
  }
  return read;
}

std::optional<Bytes> SymbolCatalog::readIcon(const std::string& icon) const {
  const auto path = iconDirectory_ / (icon + ".svg");
  std::error_code error;
  // A regular file of reasonable size only: no links, pipes or devices.
  const auto status = std::filesystem::symlink_status(path, error);
  if (error || !std::filesystem::is_regular_file(status)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > maximumIconBytes) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> data(size);
  if (!file.read(reinterpret_cast<char*>(data.data()), std::streamsize(size))) return std::nullopt;
  return Bytes(std::move(data));
}

}  // namespace pictova
