#pragma once

#include <QObject>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "model/IconProject.h"

namespace pictova {

// One open document: the project being edited, the project as it was last
// saved (or created) and the file location it was read from or saved to.
class OpenDocument : public QObject {
  Q_OBJECT

 public:
  // The extension of package folders (".pictova"); Save As always writes one.
  static std::string packageExtension();

  // A new untitled document holding the default project.
  OpenDocument();
  // The document at `location`, whose file holds `project`.
  OpenDocument(IconProject project, std::filesystem::path location);

  // Reads the project at `location`: a package folder, the "document.json"
  // inside one, or a single-file JSON project. Throws pictova::Error.
  static std::unique_ptr<OpenDocument> read(const std::filesystem::path& location);

  // The document a path names: the package folder for its "document.json",
  // the path itself (without a trailing separator) otherwise.
  static std::filesystem::path documentLocation(const std::filesystem::path& path);

  const IconProject& project() const { return project_; }
  // Replaces the project; emits changed() when it differs.
  void setProject(IconProject project);

  const std::optional<std::filesystem::path>& location() const { return location_; }
  // True when the document lives at `path` (compared as files, not as text).
  bool isAt(const std::filesystem::path& path) const;

  // The project differs from the one last saved.
  bool isDirty() const { return project_ != savedProject_; }

  // Save writes back in place only to a package folder. A single-file JSON
  // project, or a folder without the package extension, is saved through
  // Save As instead: the package writer replaces its whole target folder,
  // which must never be a folder of other files.
  bool canSaveInPlace() const;

  // The title: the file's base name, else the project's name.
  std::string displayName() const;

  // A package location for Save As, next to the current file when there is one.
  std::filesystem::path suggestedSaveLocation() const;

  // Each throws pictova::Error and changes nothing when writing fails.
  void save();
  void saveAs(const std::filesystem::path& chosen);
  // Takes `project`, read back from the document's file, as both the project
  // being edited and the one last saved.
  void revert(IconProject project);

 signals:
  // The project, the dirty state or the location changed.
  void changed();

 private:
  IconProject project_;
  IconProject savedProject_;
  std::optional<std::filesystem::path> location_;
};

}  // namespace pictova
