#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "export/ExportPlan.h"
#include "model/IconProject.h"
#include "model/ModelEnums.h"

namespace pictova {

// Multi-size Windows icons (ICO) whose frames are PNG files, assembled in
// memory by our own writer.
class ICOWriter {
 public:
  ICOWriter() = delete;

  struct Frame {
    std::int64_t size = 0;  // square, 1...256 px
    std::span<const std::uint8_t> png;
  };

  // The file: header, one directory entry per frame, then the PNG data back
  // to back, in frame order. A 256 px frame is recorded as 0. Throws
  // ExportError::renderFailed naming `fileName` when a size is outside
  // 1...256 or the file would not fit the format's counts and offsets.
  static std::vector<std::uint8_t> makeICO(std::span<const Frame> frames,
                                           const std::string& fileName);

  // Adds `file` (relative to the package folder) to the plan: one frame per
  // size, in the order given, each drawn from the design resolved for the
  // platform, the standard appearance and that size, with the visible layers
  // of the given roles. Each frame reports zero units as "«file» · N px"; the
  // written file reports one. A size outside 1...256 throws
  // ExportError::renderFailed naming the file before anything is planned.
  static void plan(const IconProject& project, std::span<const std::int64_t> sizes,
                   std::initializer_list<LayerExportRole> roles, PreviewPlatform platform,
                   const std::filesystem::path& file, ExportPlan& plan);
};

}  // namespace pictova
