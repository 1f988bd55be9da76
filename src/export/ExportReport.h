#pragma once

#include <cstdint>
#include <string>

#include "model/ExportTarget.h"
#include "model/IconProject.h"

namespace pictova {

// "Export Report.json": what was exported, for whom, and how many files the
// packages hold (the report itself not counted). Pretty JSON, keys sorted.
std::string exportReportText(const IconProject& project, const ExportTargetSet& targets,
                             std::int64_t fileCount);

}  // namespace pictova
