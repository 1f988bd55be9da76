#pragma once

#include <filesystem>
#include <optional>

namespace pictova {

// Project packages as the file system shows them: folders that are one
// document each, never a place to put other files.
class PackagePaths {
 public:
  // A folder named with the package extension, or holding "document.json".
  static bool isPackage(const std::filesystem::path& path);
  // The innermost package that `path` lies inside (not `path` itself); none
  // when no folder above it is a package.
  static std::optional<std::filesystem::path> enclosingPackage(const std::filesystem::path& path);
  // The package a Save As to `chosen` writes: `chosen` with the package
  // extension added when it has another one, as an absolute path.
  static std::filesystem::path saveLocation(const std::filesystem::path& chosen);
};

}  // namespace pictova
