#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/IconGradient.h"

namespace pictova {

// A gradient exchange file: one gradient carried between projects.
struct GradientTransferDocument {
  static constexpr std::string_view formatMarker = "Pictova Gradient";
  static constexpr std::int64_t schemaVersion = 1;
  static constexpr std::size_t maxFileBytes = 16u << 20;

  IconGradient gradient;

  // The file's contents: the normalised gradient as pretty JSON with sorted
  // keys. Throws JsonEncodingError, or FileError writeTooLarge beyond maxFileBytes.
  std::string fileData() const;

  // The normalised gradient. Throws the decoder's JsonDecodingError for a body
  // that does not decode, FileError readCorruptFile for another marker or a
  // version above 1, FileError readTooLarge beyond maxFileBytes.
  static IconGradient decodeGradient(std::string_view bytes);

  // Reads the file at `path`; anything but a regular file is a corrupt file.
  static IconGradient readFile(const std::filesystem::path& path);

  // The trimmed name ("Gradient" when empty) without "/" or control
  // characters, followed by ".icongradient".
  static std::string suggestedFileName(const IconGradient& gradient);
};

}  // namespace pictova
