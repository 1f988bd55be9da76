#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Bytes.h"
#include "model/IconProject.h"

namespace pictova {

// The application's document: one project, stored as a package folder
// ("document.json" beside "Assets") or read from a single JSON file.
struct PictovaDocument {
  IconProject project;  // a new document holds the default project

  // Read limits for outside files.
  static constexpr std::size_t maxDocumentJsonBytes = 64u << 20;  // "document.json": no image bytes
  static constexpr std::size_t maxAssetBytes = 256u << 20;        // one file in "Assets"
  static constexpr std::size_t maxSingleFileBytes = 256u << 20;   // JSON with inline image bytes

  // What a package holds, built in memory before anything touches the disk.
  struct Package {
    std::string documentJson;                           // pretty, sorted, no "imageData"
    std::vector<std::pair<std::string, Bytes>> assets;  // file names in "Assets" and their bytes
  };

  // Reads a project package folder or a single-file JSON project. Throws
  // pictova::Error subclasses (ProjectFormatError, FileError, JSON decoding
  // errors) with user-facing descriptions.
  static IconProject readProject(const std::filesystem::path& location);

  // Writes `project` as a package at `location`: builds a sibling folder and
  // swaps it in by rename, so a failed save leaves the earlier package intact.
  // Throws pictova::Error on failure.
  static void writePackage(const IconProject& project, const std::filesystem::path& location);

  // The package contents of `project`. Throws JsonEncodingError.
  static Package packageContents(const IconProject& project);

  // Decodes project JSON (a single file, or a package's "document.json"),
  // refusing a newer schema version before looking at anything else.
  static IconProject decodeProject(std::string_view json);

  // The name of a layer's file in "Assets": upper-case UUID text, a dot and
  // the lower-cased extension of its source file name, or "bin".
  static std::string assetFileName(const IconLayer& layer);
};

}  // namespace pictova
