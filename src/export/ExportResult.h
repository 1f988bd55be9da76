#pragma once

#include <cstdint>
#include <filesystem>

namespace pictova {

// What a successful export produced.
struct ExportResult {
  std::int64_t files = 0;          // files in the package, the export report included
  std::filesystem::path location;  // the package folder at its final place

  bool operator==(const ExportResult&) const = default;
};

}  // namespace pictova
