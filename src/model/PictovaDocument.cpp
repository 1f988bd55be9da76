#include "model/PictovaDocument.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

#include "model/AtomicFile.h"
#include "model/DirectoryReader.h"
#include "model/FileError.h"
#include "model/JsonRecord.h"
#include "model/ProjectFormatError.h"
#include "model/ProjectJson.h"
#include "model/SizeLimit.h"
#include "model/WorkFolderLock.h"

namespace pictova {

namespace {

constexpr char kDocumentJson[] = "document.json";
constexpr char kAssets[] = "Assets";

// Base layers first, then each variant's layers, in order.
template <class Project, class Visit>
void forEachLayer(Project& project, Visit visit) {
  for (auto& layer : project.layers) visit(layer);
  for (auto& variant : project.variants)
    for (auto& layer : variant.layers) visit(layer);
}

// Only a short run of ASCII letters and digits is kept: anything else in a
// name taken from a document could leave "Assets" or fail the save.
std::string assetExtension(const std::optional<std::string>& sourceFilename) {
  if (!sourceFilename) return "bin";
  const std::string_view name = *sourceFilename;
  const std::string_view lastComponent = name.substr(name.rfind('/') + 1);
  const auto dot = lastComponent.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return "bin";
  const std::string_view extension = lastComponent.substr(dot + 1);
  if (extension.empty() || extension.size() > 16) return "bin";
  std::string lower;
  for (char c : extension) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9')) return "bin";
    lower += letter ? static_cast<char>(c | 0x20) : c;
  }
  return lower;
}

// A variant's own asset: "<layer id>-<variant id>.<extension>". It never
// begins with "<id>.", so the look-up of a layer by its id alone never finds it.
std::string variantAssetPrefix(const IconLayer& layer, const IconDesignVariant& variant) {
  return layer.id.text() + "-" + variant.id.text() + ".";
}

void restoreAssets(IconProject& project, const std::optional<DirectoryReader>& assets) {
  const std::vector<std::string> names =
      assets ? assets->regularFileNames() : std::vector<std::string>();
  std::map<std::string, Bytes> loaded;  // variants share the bytes of the base layer
  const auto restore = [&](IconLayer& layer, const IconDesignVariant* variant) {
    if (layer.kind != LayerKind::image) return;
    auto match = names.end();
    for (const std::string& prefix :
         {variant ? variantAssetPrefix(layer, *variant) : std::string(), layer.id.text() + "."}) {
      if (prefix.empty() || match != names.end()) continue;
      match = std::find_if(names.begin(), names.end(),
                           [&](const std::string& name) { return name.starts_with(prefix); });
    }
    if (match == names.end()) throw ProjectFormatError::missingAsset(layer.name);
    auto cached = loaded.find(*match);
    if (cached == loaded.end()) {
      auto bytes = assets->readRegularFile(*match, PictovaDocument::maxAssetBytes);
      if (!bytes) throw ProjectFormatError::missingAsset(layer.name);
      cached = loaded.emplace(*match, Bytes(std::move(*bytes))).first;
    }
    // An empty asset stands for an image layer saved without bytes.
    if (cached->second.empty())
      layer.imageData.reset();
    else
      layer.imageData = cached->second;
  };
  for (auto& layer : project.layers) restore(layer, nullptr);
  for (auto& variant : project.variants)
    for (auto& layer : variant.layers) restore(layer, &variant);
}

std::string_view asText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A short hidden name for a folder beside the package: its length does not
// depend on the package's name, so every name the file system allows saves.
std::string hiddenSiblingName(const std::string& purpose) {
  return "." + purpose + "-" + Uuid::generate().text().substr(0, 13);
}

// A package reached through symbolic links is saved where the links lead;
// the links stay. Relative targets are taken from the link's folder.
std::filesystem::path linkTarget(std::filesystem::path location) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(location, error))) break;
    const auto target = std::filesystem::read_symlink(location, error);
    if (error) break;
    location = target.is_absolute() ? target : location.parent_path() / target;
  }
  return location;
}

// Puts the finished package `staging` at `location` in one step where the
// file system allows it; the earlier package is removed only afterwards.
void swapIntoPlace(const std::filesystem::path& staging, const std::filesystem::path& location) {
  std::error_code ignored;
  if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, location.c_str(), RENAME_EXCHANGE) == 0) {
    std::filesystem::remove_all(staging, ignored);  // now the earlier package
    return;
  }
  const int error = errno;
  const std::string name = location.filename().string();
  if (error == ENOENT) {
    if (::rename(staging.c_str(), location.c_str()) == 0) return;
    throw FileError(FileError::Code::writeUnknown, name, errno);
  }
  if (error != EINVAL && error != ENOSYS)
    throw FileError(FileError::Code::writeUnknown, name, error);

  // No atomic exchange here: move the earlier package aside, then back on failure.
  const auto previous = location.parent_path() / hiddenSiblingName("previous");
  if (::rename(location.c_str(), previous.c_str()) != 0)
    throw FileError(FileError::Code::writeUnknown, name, errno);
  if (::rename(staging.c_str(), location.c_str()) != 0) {
    const int renameError = errno;
    ::rename(previous.c_str(), location.c_str());
    throw FileError(FileError::Code::writeUnknown, name, renameError);
  }
  std::filesystem::remove_all(previous, ignored);
}

// The one key read before the rest of a project.
struct DocumentVersion {
  std::optional<std::int64_t> schemaVersion;
};

constexpr JsonRecord documentVersionRecord{
    optionalKey("schemaVersion", &DocumentVersion::schemaVersion),
};

}  // namespace

std::string PictovaDocument::assetFileName(const IconLayer& layer) {
  return layer.id.text() + "." + assetExtension(layer.sourceFilename);
}

PictovaDocument::Package PictovaDocument::packageContents(const IconProject& project) {
  if (!projectWithinLimits(project)) throw FileError(FileError::Code::writeTooLarge, kDocumentJson);
  Package package;
  IconProject stripped = project;
  forEachLayer(stripped, [](IconLayer& layer) { layer.imageData.reset(); });
  package.documentJson = encodeProjectJson(stripped, JsonStyle::pretty);
  requireReadableSize(package.documentJson.size(), maxDocumentJsonBytes, kDocumentJson);

  // One asset per image-layer identifier, from its first layer. A layer
  // without bytes gets an empty file, so the package still opens. A variant's
  // layer whose bytes differ from those stored for its identifier gets an
  // asset of its own, which earlier readers pass over.
  std::map<Uuid, Bytes> written;
  std::set<std::string> variantAssets;
  const auto add = [&](const IconLayer& layer, const IconDesignVariant* variant) {
    if (layer.kind != LayerKind::image) return;
    const Bytes bytes = layer.imageData.value_or(Bytes());
    const auto [first, isNew] = written.emplace(layer.id, bytes);
    std::string name;
    if (isNew)
      name = assetFileName(layer);
    else if (variant && !(first->second == bytes))
      name = variantAssetPrefix(layer, *variant) + assetExtension(layer.sourceFilename);
    // A repeated layer and variant identifier pair has no name of its own:
    // its first layer's bytes stand.
    if (name.empty() || (!isNew && !variantAssets.insert(name).second)) return;
    requireReadableSize(bytes.size(), maxAssetBytes, name);
    package.assets.emplace_back(std::move(name), bytes);
  };
  for (const auto& layer : project.layers) add(layer, nullptr);
  for (const auto& variant : project.variants)
    for (const auto& layer : variant.layers) add(layer, &variant);
  return package;
}

IconProject PictovaDocument::decodeProject(std::string_view json) {
  const auto document = parseJson(json);
  // The version first: a newer file may use texts this version cannot decode.
  if (document.is_object()) {
    DocumentVersion version;
    documentVersionRecord.read(document, JsonPath(), version);
    if (version.schemaVersion && *version.schemaVersion > IconProject::currentSchemaVersion)
      throw ProjectFormatError::newerVersion(*version.schemaVersion);
  }
  IconProject project;
  decodeJson(document, JsonPath(), project);
  if (!projectWithinLimits(project)) throw FileError(FileError::Code::readTooLarge);
  return project;
}

IconProject PictovaDocument::readProject(const std::filesystem::path& location) {
  const std::string name = location.filename().string();
  auto fd = FileDescriptor::openForReading(AT_FDCWD, location.string(), true);
  if (!fd.isOpen()) {
    if (errno == ENOENT || errno == ENOTDIR) throw FileError(FileError::Code::noSuchFile);
    throw FileError(FileError::Code::readUnknown, name, errno);
  }
  const auto info = fd.status();
  if (info && S_ISREG(info->st_mode)) {
    const auto bytes = fd.readAll(maxSingleFileBytes, name);
    if (bytes.empty()) throw FileError(FileError::Code::readCorruptFile);
    return decodeProject(asText(bytes));
  }
  if (!info || !S_ISDIR(info->st_mode)) throw FileError(FileError::Code::readCorruptFile);

  const DirectoryReader package(std::move(fd));
  const auto documentJson = package.readRegularFile(kDocumentJson, maxDocumentJsonBytes);
  if (!documentJson || documentJson->empty()) throw FileError(FileError::Code::readCorruptFile);
  IconProject project = decodeProject(asText(*documentJson));
  restoreAssets(project, package.directory(kAssets));
  return project;
}

void PictovaDocument::writePackage(const IconProject& project,
                                   const std::filesystem::path& requestedLocation) {
  // "Name.pictova/" names the package itself, never a place inside it.
  const auto requested =
      requestedLocation.has_filename() ? requestedLocation : requestedLocation.parent_path();
  // The user saved the package, not the hidden folder or one asset: errors name the package.
  const std::string packageName = requested.filename().string();

  // Encoding and the size limits fail before anything is written.
  const Package package = [&] {
    try {
      return packageContents(project);
    } catch (const FileError& error) {
      throw FileError(error.code(), packageName, error.systemError());
    }
  }();

  const auto location = linkTarget(requested);
  const auto staging = location.parent_path() / hiddenSiblingName("saving");
  WorkFolderLock::removeAbandoned(location.parent_path(), ".saving-");
  const auto removeStaging = [&staging] {
    std::error_code ignored;
    std::filesystem::remove_all(staging, ignored);
  };
  try {
    const auto owner = WorkFolderLock::create(staging);
    writeNewFile(staging / kDocumentJson, package.documentJson);
    createDirectory(staging / kAssets);
    for (const auto& [fileName, bytes] : package.assets)
      writeNewFile(staging / kAssets / fileName,
                   {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    swapIntoPlace(staging, location);
  } catch (const FileError& error) {
    removeStaging();
    throw FileError(error.code(), packageName, error.systemError());
  } catch (...) {
    removeStaging();
    throw;
  }
}

}  // namespace pictova
