/*
 * Keeps the edited project beside a copy of the one last read or written, and the dirty state is
 * the comparison of the two. read() reduces a path to the document it names before loading it.
 * save() and saveAs() write first and update the saved copy and the location afterwards, so a
 * write that throws leaves the document as it was. changed() is emitted last, when listeners can
 * already read the finished state.
 */
#include "app/OpenDocument.h"

#include <stdexcept>
#include <system_error>

#include "app/PackagePaths.h"
#include "model/PictovaDocument.h"
#include "model/TypeIdentifiers.h"

namespace pictova {

namespace fs = std::filesystem;

std::string OpenDocument::packageExtension() {
  return "." + std::string(iconProjectPackage.fileExtension);
}

OpenDocument::OpenDocument() : savedProject_(project_) {}

// The copy must come before the move. Members are initialised in declaration order, so project_
// has to stay declared ahead of savedProject_, or it would copy a moved-from project.
OpenDocument::OpenDocument(IconProject project, fs::path location)
    : project_(project), savedProject_(std::move(project)), location_(std::move(location)) {}

fs::path OpenDocument::documentLocation(const fs::path& path) {
  fs::path location = path.lexically_normal();
  // A trailing separator leaves an empty file name: "a/b.pictova/" becomes "a/b.pictova".
  if (!location.has_filename() && location.has_parent_path()) location = location.parent_path();
  // A bare "document.json" has no parent path and is kept, as its parent would be an empty path.
  if (location.filename() == "document.json" && location.has_parent_path())
    return location.parent_path();
  return location;
}

std::unique_ptr<OpenDocument> OpenDocument::read(const fs::path& path) {
  fs::path location = documentLocation(path);
  IconProject project = PictovaDocument::readProject(location);
  return std::make_unique<OpenDocument>(std::move(project), location);
}

void OpenDocument::setProject(IconProject project) {
  if (project == project_) return;
  project_ = std::move(project);
  emit changed();
}

bool OpenDocument::isAt(const fs::path& path) const {
  if (!location_) return false;
  std::error_code error;
  bool same = fs::equivalent(*location_, documentLocation(path), error);
  // A path that cannot be compared counts as a different document.
  return !error && same;
}

bool OpenDocument::canSaveInPlace() const {
  if (!location_ || location_->extension() != packageExtension()) return false;
  std::error_code error;
  // symlink_status() does not follow links, so a link to a folder is refused even when it is named
  // like a package. A location that no longer exists is accepted.
  auto status = fs::symlink_status(*location_, error);
  return status.type() == fs::file_type::not_found || status.type() == fs::file_type::directory;
}

std::string OpenDocument::displayName() const { return project_.named(location_).name; }

fs::path OpenDocument::suggestedSaveLocation() const {
  fs::path file = displayName() + packageExtension();
  return location_ ? location_->parent_path() / file : file;
}

void OpenDocument::save() {
  if (!canSaveInPlace()) throw std::logic_error("save() needs a package location");
  PictovaDocument::writePackage(project_, *location_);
  savedProject_ = project_;
  emit changed();
}

void OpenDocument::saveAs(const fs::path& chosen) {
  fs::path location = PackagePaths::saveLocation(chosen);
  PictovaDocument::writePackage(project_, location);
  savedProject_ = project_;
  location_ = std::move(location);
  emit changed();
}

void OpenDocument::revert(IconProject project) {
  savedProject_ = project;
  project_ = std::move(project);
  emit changed();
}

}  // namespace pictova
