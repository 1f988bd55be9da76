#pragma once

#include <optional>
#include <vector>

#include "export/ValidationIssue.h"
#include "model/ExportTarget.h"
#include "model/IconProject.h"

namespace pictova {

// Checks a project before export and returns its findings in rule order:
// project-wide artwork rules, the background rule, then each layer that a
// chosen target draws, then the Android monochrome note. Never throws and
// changes nothing.
//
// `targets`: the given set, even an empty one; without it the project's
// targetOutputs, or all seven targets when those are empty.
std::vector<ValidationIssue> validateProject(
    const IconProject& project, const std::optional<ExportTargetSet>& targets = std::nullopt);

}  // namespace pictova
