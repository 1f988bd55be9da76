/*
 * Converts recovery snapshots to and from JSON through one key table, and checks the size of the
 * project on reading.
 */
#include "model/ProjectRecoverySnapshot.h"

#include "model/FileError.h"
#include "model/JsonRecord.h"
#include "model/ProjectJson.h"
#include "model/SizeLimit.h"

namespace pictova {

namespace {

// The project entry nests a whole project, which is decoded by its own rules: its missing keys
// take defaults, though the "project" key itself is required.
constexpr JsonRecord snapshotRecord{
    requiredKey("id", &ProjectRecoverySnapshot::id),
    requiredKey("savedAt", &ProjectRecoverySnapshot::savedAt),
    requiredKey("project", &ProjectRecoverySnapshot::project),
    optionalKey("documentLocation", &ProjectRecoverySnapshot::documentLocation),
};

}  // namespace

void decodeJson(const nlohmann::json& value, const JsonPath& path, ProjectRecoverySnapshot& out) {
  // The limits can be checked only once the project is decoded, so `out` is already filled when
  // the check throws.
  snapshotRecord.read(value, path, out);
  // Recovering a snapshot opens its project: it holds no more than a project file may.
  if (!projectWithinLimits(out.project)) throw FileError(FileError::Code::readTooLarge);
}

nlohmann::json encodeJson(const ProjectRecoverySnapshot& value) {
  return snapshotRecord.write(value);
}

void writeJson(JsonWriter& out, const ProjectRecoverySnapshot& value) {
  snapshotRecord.write(out, value);
}

}  // namespace pictova
