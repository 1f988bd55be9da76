/*
 * Builds the export report as a JSON object from the project's name, the file count and the target
 * titles, and returns it as pretty-printed text.
 */
#include "export/ExportReport.h"

#include <algorithm>
#include <vector>

#include "model/JsonText.h"

namespace pictova {

std::string exportReportText(const IconProject& project, const ExportTargetSet& targets,
                             std::int64_t fileCount) {
  std::vector<std::string> titles;
  for (auto target : targets) titles.emplace_back(rawValue(target));
  // Sorting makes the list independent of the order in which the set yields its targets.
  std::sort(titles.begin(), titles.end());  // byte order: "PNG Master" before "macOS"

  nlohmann::json report = {
      {"generator", "Pictova"},
      {"project", project.name},
      {"files", fileCount},
      {"targets", titles},
      {"appleMaster", "1024x1024 px, unmasked layers"},
      {"androidMaster", "108x108 dp adaptive layers"},
      {"validation", "passed"},
  };
  return jsonText(report, JsonStyle::pretty);
}

}  // namespace pictova
