#pragma once

#include <optional>
#include <string>

#include "export/ValidationSeverity.h"
#include "model/Uuid.h"

namespace pictova {

// One preflight finding. `id` is new for every issue made, so two runs over
// the same project give equal findings with different identities.
struct ValidationIssue {
  Uuid id = Uuid::generate();
  ValidationSeverity severity = ValidationSeverity::info;
  std::string title;            // localized
  std::string detail;           // localized
  std::optional<Uuid> layerID;  // absent for project-wide findings

  bool operator==(const ValidationIssue&) const = default;
};

}  // namespace pictova
