#include "model/ProjectRecoverySnapshot.h"

#include "model/JsonRecord.h"
#include "model/ProjectJson.h"

namespace pictova {

namespace {

constexpr JsonRecord snapshotRecord{
    requiredKey("id", &ProjectRecoverySnapshot::id),
    requiredKey("savedAt", &ProjectRecoverySnapshot::savedAt),
    requiredKey("project", &ProjectRecoverySnapshot::project),
    optionalKey("documentLocation", &ProjectRecoverySnapshot::documentLocation),
};

}  // namespace

void decodeJson(const nlohmann::json& value, const JsonPath& path, ProjectRecoverySnapshot& out) {
  snapshotRecord.read(value, path, out);
}

nlohmann::json encodeJson(const ProjectRecoverySnapshot& value) {
  return snapshotRecord.write(value);
}

}  // namespace pictova
