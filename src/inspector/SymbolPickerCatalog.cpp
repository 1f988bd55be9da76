/*
 * Builds the list of symbol names once and answers searches over it. The constructor merges the
 * alias and installed names without duplicates and stores a lower-cased copy of each at the same
 * index. A search splits its query into lower-cased words, tests them against the copies and
 * returns the original spelling.
 */
#include "inspector/SymbolPickerCatalog.h"

#include <QString>
#include <set>

#include "render/SymbolCatalog.h"

namespace pictova {

SymbolPickerCatalog::SymbolPickerCatalog(const SymbolCatalog& symbols) {
  const auto installed = symbols.installedSymbolNames();
  if (!installed || installed->empty()) {
    names_.assign(fallbackNames.begin(), fallbackNames.end());
  } else {
    std::set<std::string> listed;
    // Aliases come first, so a name in both lists keeps its alias position; insert reports false
    // for the second occurrence.
    for (const auto& list : {symbols.aliasNames(), *installed})
      for (const auto& name : list)
        if (listed.insert(name).second) names_.push_back(name);
  }
  lowercased_.reserve(names_.size());
  // Entry i here must stay the lower-cased form of names_[i], because filtered matches on one and
  // returns the other.
  for (const auto& name : names_)
    lowercased_.push_back(QString::fromStdString(name).toLower().toStdString());
}

const SymbolPickerCatalog& SymbolPickerCatalog::shared() {
  static const SymbolPickerCatalog catalog{SymbolCatalog::shared()};
  return catalog;
}

std::vector<std::string> SymbolPickerCatalog::filtered(std::string_view query) const {
  // Words of the lower-cased query between runs of any Unicode white space.
  std::vector<std::string> tokens;
  const QString lowered = QString::fromUtf8(query.data(), qsizetype(query.size())).toLower();
  QString token;
  for (const QChar c : lowered) {
    if (!c.isSpace()) {
      token += c;
    } else if (!token.isEmpty()) {
      tokens.push_back(token.toStdString());
      token.clear();
    }
  }
  // A query that does not end in white space leaves its last word here.
  if (!token.isEmpty()) tokens.push_back(token.toStdString());
  if (tokens.empty()) return names_;
  std::vector<std::string> matches;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const std::string& lowered = lowercased_[i];
    bool holdsAll = true;
    // Words may match in any order and anywhere in the name: "fill cir" finds "circle.fill".
    for (const auto& token : tokens) {
      if (lowered.find(token) == std::string::npos) {
        holdsAll = false;
        break;
      }
    }
    if (holdsAll) matches.push_back(names_[i]);
  }
  return matches;
}

}  // namespace pictova
