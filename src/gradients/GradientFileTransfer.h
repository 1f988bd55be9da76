#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/IconGradient.h"

namespace pictova {

// Reading and writing gradient files for the designer, on the core's gradient
// transfer document.
struct GradientFileTransfer {
  // More stops than this make a file unreadable rather than a designer that
  // cannot keep up.
  static constexpr std::size_t maxImportedStops = 1024;

  // The gradient of a file's bytes, ready to become the draft: normalised,
  // with the draft's id, fresh ids for stops that repeat an earlier stop's id,
  // and opaque stops where opacity is not supported. Throws pictova::Error
  // (the core's decoding and file errors, or a stop count beyond the limit).
  static IconGradient importedGradient(std::string_view bytes, const Uuid& draftId,
                                       bool supportsOpacity);
  // The same for the file at `path` (a regular file within the size limit).
  static IconGradient importFile(const std::filesystem::path& path, const Uuid& draftId,
                                 bool supportsOpacity);

  // Writes the normalised gradient to `path` atomically. Throws pictova::Error.
  static void exportFile(const IconGradient& gradient, const std::filesystem::path& path);

  // The exporter's default name: the trimmed name (or "Gradient") without "/"
  // or control characters, with the gradient file extension.
  static std::string exportFileName(const IconGradient& draft);
};

}  // namespace pictova
