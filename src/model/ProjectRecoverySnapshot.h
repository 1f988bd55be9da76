#pragma once

#include "model/IconProject.h"
#include "model/JsonCoding.h"
#include "model/ReferenceDate.h"
#include "model/Uuid.h"

namespace pictova {

// A recent copy of an untitled window's project, kept so work survives a crash.
struct ProjectRecoverySnapshot {
  Uuid id;  // the editor window's session identifier
  ReferenceDate savedAt;
  IconProject project;  // image bytes included

  bool operator==(const ProjectRecoverySnapshot&) const = default;
};

// All three keys are required; the project carries its image bytes inline.
void decodeJson(const nlohmann::json& value, const JsonPath& path, ProjectRecoverySnapshot& out);
nlohmann::json encodeJson(const ProjectRecoverySnapshot& value);

}  // namespace pictova
