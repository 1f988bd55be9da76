#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/IconProject.h"
#include "model/JsonCoding.h"
#include "model/ReferenceDate.h"
#include "model/Uuid.h"

namespace pictova {

// A recent copy of a window's unsaved project, kept so work survives a crash.
struct ProjectRecoverySnapshot {
  Uuid id;  // the editor window's session identifier
  ReferenceDate savedAt;
  IconProject project;  // image bytes included
  // The file of the document whose unsaved changes these are; none for an
  // untitled document (and in snapshots written before files had any).
  std::optional<std::string> documentLocation;

  std::optional<std::filesystem::path> documentFile() const {
    if (!documentLocation) return std::nullopt;
    return std::filesystem::path(*documentLocation);
  }

  bool operator==(const ProjectRecoverySnapshot&) const = default;
};

// "id", "savedAt" and "project" are required, "documentLocation" optional;
// the project carries its image bytes inline. Decoding throws FileError
// readTooLarge for a project beyond the layer and text limits.
void decodeJson(const nlohmann::json& value, const JsonPath& path, ProjectRecoverySnapshot& out);
nlohmann::json encodeJson(const ProjectRecoverySnapshot& value);
void writeJson(JsonWriter& out, const ProjectRecoverySnapshot& value);

}  // namespace pictova
