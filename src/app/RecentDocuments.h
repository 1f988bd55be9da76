#pragma once

#include <filesystem>
#include <memory>
#include <vector>

class QSettings;

namespace pictova {

// The documents last opened or saved, most recent first, kept in the
// settings: the File menu's Open Recent lists them in every window and
// after the next start.
class RecentDocuments {
 public:
  static constexpr int limit = 10;
  static constexpr const char* settingsKey = "RecentDocuments";

  // `settings` none: the application's own, wherever they are when read.
  explicit RecentDocuments(std::shared_ptr<QSettings> settings = nullptr);

  // The remembered documents that still exist, most recent first.
  std::vector<std::filesystem::path> documents() const;
  // Puts `document` first; the oldest beyond the limit, and missing ones, go.
  void add(const std::filesystem::path& document);
  void clear();

 private:
  void store(const std::vector<std::filesystem::path>& documents);
  std::shared_ptr<QSettings> settings() const;

  std::shared_ptr<QSettings> settings_;
};

}  // namespace pictova
