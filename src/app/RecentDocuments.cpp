/*
 * Keeps the list of documents in the settings alone, with no copy in memory: a read parses and
 * filters the stored strings, and add() reads the list, changes it and writes the whole of it back
 * through store(). Objects that use the same settings therefore see each other's changes.
 */
#include "app/RecentDocuments.h"

#include <QSettings>
#include <QStringList>
#include <algorithm>

#include "app/QtText.h"

namespace pictova {

namespace fs = std::filesystem;

namespace {

fs::path normalizedAbsolute(const fs::path& path) {
  std::error_code error;
  fs::path full = fs::absolute(path, error);
  // Works on the text alone: "/a/./b/../c" becomes "/a/c", but symbolic links are not resolved.
  // When no absolute path can be made, the given one is normalized instead.
  return (error ? path : full).lexically_normal();
}

}  // namespace

RecentDocuments::RecentDocuments(std::shared_ptr<QSettings> settings)
    : settings_(std::move(settings)) {}

std::shared_ptr<QSettings> RecentDocuments::settings() const {
  // The application's settings are opened afresh each time: where they live
  // may change after this is made (a test run moves them apart).
  return settings_ ? settings_ : std::make_shared<QSettings>();
}

std::vector<fs::path> RecentDocuments::documents() const {
  std::vector<fs::path> documents;
  for (const QString& text : settings()->value(settingsKey).toStringList()) {
    const fs::path document = toPath(text);
    std::error_code error;
    // With the error argument a failed check counts as missing instead of throwing.
    if (document.is_absolute() && fs::exists(document, error)) documents.push_back(document);
  }
  return documents;
}

void RecentDocuments::add(const fs::path& document) {
  const fs::path added = normalizedAbsolute(document);
  std::vector<fs::path> documents = this->documents();
  // Erasing first moves a document already listed to the front instead of listing it twice. A new
  // one on a full list makes 11 entries, and the last is cut.
  std::erase(documents, added);
  documents.insert(documents.begin(), added);
  if (documents.size() > std::size_t(limit)) documents.resize(limit);
  store(documents);
}

void RecentDocuments::clear() { store({}); }

void RecentDocuments::store(const std::vector<fs::path>& documents) {
  QStringList texts;
  for (const fs::path& document : documents) texts.append(toQString(document));
  settings()->setValue(settingsKey, texts);
}

}  // namespace pictova
