/*
 * Recognises packages from their name and contents on disk and turns a chosen path into a package
 * location, using error codes so that a failed file system query gives a fallback answer.
 */
#include "app/PackagePaths.h"

#include <system_error>

#include "app/OpenDocument.h"

namespace pictova {

namespace fs = std::filesystem;

bool PackagePaths::isPackage(const fs::path& path) {
  std::error_code error;
  if (!fs::is_directory(path, error)) return false;
  // "a.pictova/" has an empty file name and so no extension; its parent path "a.pictova" has one.
  fs::path folder = path.has_filename() ? path : path.parent_path();
  return folder.extension() == OpenDocument::packageExtension() ||
         fs::exists(folder / "document.json", error);
}

std::optional<fs::path> PackagePaths::enclosingPackage(const fs::path& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error).lexically_normal();
  if (error) return std::nullopt;
  if (!absolute.has_filename()) absolute = absolute.parent_path();
  // For "/a/b.pictova/c/d.png" this tests "/a/b.pictova/c", then returns "/a/b.pictova". The root
  // itself is not tested.
  for (fs::path folder = absolute.parent_path(); folder != folder.root_path();
       folder = folder.parent_path())
    if (isPackage(folder)) return folder;
  return std::nullopt;
}

fs::path PackagePaths::saveLocation(const fs::path& chosen) {
  fs::path location = chosen.lexically_normal();
  if (!location.has_filename()) location = location.parent_path();
  // The extension is appended, not swapped: "icon.v2" becomes "icon.v2.pictova" and keeps its
  // whole name.
  if (location.extension() != OpenDocument::packageExtension())
    location += OpenDocument::packageExtension();
  std::error_code error;
  fs::path absolute = fs::absolute(location, error);
  return error ? location : absolute;
}

}  // namespace pictova
