#include "model/ProjectRecoverySnapshot.h"

#include "model/ProjectJson.h"

namespace pictova {

namespace {

template <class Coder, class Record>
void snapshotFields(Coder& c, Record& r) {
  c("id", r.id);
  c("savedAt", r.savedAt);
  c("project", r.project);
  c("documentLocation", r.documentLocation);
}

}  // namespace

void decodeJson(const nlohmann::json& value, const JsonPath& path, ProjectRecoverySnapshot& out) {
  decodeRecord(value, path, out, [](auto& c, ProjectRecoverySnapshot& r) { snapshotFields(c, r); });
}

nlohmann::json encodeJson(const ProjectRecoverySnapshot& value) {
  return encodeRecord(value,
                      [](auto& c, const ProjectRecoverySnapshot& r) { snapshotFields(c, r); });
}

}  // namespace pictova
