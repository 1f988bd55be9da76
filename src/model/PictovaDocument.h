#pragma once

#include <filesystem>

#include "model/IconProject.h"

namespace pictova {

// The application's document: one project, stored as a package folder
// ("document.json" beside "Assets") or read from a single JSON file.
struct PictovaDocument {
  IconProject project;  // a new document holds the default project

  // Reads a project package folder or a single-file JSON project. Throws
  // pictova::Error subclasses (ProjectFormatError, FileError, JSON decoding
  // errors) with user-facing descriptions.
  static IconProject readProject(const std::filesystem::path& location);

  // Writes `project` as a package at `location`: builds a sibling folder and
  // swaps it in by rename, so a failed save leaves the earlier package intact.
  // Throws pictova::Error on failure.
  static void writePackage(const IconProject& project, const std::filesystem::path& location);
};

}  // namespace pictova
