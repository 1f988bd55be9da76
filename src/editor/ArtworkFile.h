#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/Bytes.h"
#include "model/IconLayer.h"

namespace pictova {

// An artwork file read for import: its bytes and the size of its image in
// points, checked with the same decoders and limits the renderer uses.
struct ArtworkFile {
  // The long side of an imported layer, in artboard units.
  static constexpr double layerSide = 600;

  Bytes data;
  double width = 0;
  double height = 0;

  // Reads a local regular file of at most the package asset limit and checks
  // that it is a PNG, JPEG or PDF, or an SVG named so, whose image has a
  // width and height above 0 within the decoders' limits (an SVG must declare
  // its size or a view box). None otherwise.
  // Blocking: runs away from the UI thread.
  static std::optional<ArtworkFile> read(const std::filesystem::path& path);

  // The size of the image in `data`, as above; `fileName` tells whether the
  // bytes may be read as SVG.
  static std::optional<ArtworkFile> checked(Bytes data, const std::string& fileName);

  // The image layer for this artwork, named by `fileName` without its
  // extension, centred on the artboard, 600 units on its long side.
  IconLayer layer(const std::string& fileName) const;
};

}  // namespace pictova
