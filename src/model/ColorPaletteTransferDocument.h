#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/IconGradient.h"
#include "model/ProjectColorPalette.h"

namespace pictova {

// A palette exchange file: a project's brand palette and library gradients.
struct ColorPaletteTransferDocument {
  static constexpr std::string_view formatMarker = "Pictova Color Palette";
  static constexpr std::int64_t schemaVersion = 2;
  static constexpr std::size_t maxColors = 4096;
  static constexpr std::size_t maxFileBytes = 16u << 20;

  ProjectColorPalette palette;
  std::vector<IconGradient> gradients;

  // Stores the normalised palette and gradients.
  ColorPaletteTransferDocument(const ProjectColorPalette& palette,
                               const std::vector<IconGradient>& gradients);

  // The file's contents: pretty JSON with sorted keys. Throws JsonEncodingError,
  // ColorPaletteFormatError tooManyColors or FileError writeTooLarge for what
  // decodePalette would refuse.
  std::string fileData() const;

  // Throws ColorPaletteFormatError: invalidFile for anything that is not a
  // palette body with the right marker, newerVersion above version 2,
  // tooManyColors beyond maxColors; FileError for input beyond maxFileBytes.
  static ColorPaletteTransferDocument decodePalette(std::string_view bytes);

  // Reads the file at `path`; anything but a regular file is invalidFile.
  static ColorPaletteTransferDocument readFile(const std::filesystem::path& path);

  bool operator==(const ColorPaletteTransferDocument&) const = default;
};

}  // namespace pictova
