#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "model/IconProject.h"

namespace pictova::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Everything below a folder, hidden entries included: relative path to file
// bytes, "<dir>" or "-> target" for symlinks. Equal snapshots mean an
// unchanged tree.
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder);

// The regular files below a folder, relative and sorted.
std::vector<std::string> sortedFiles(const std::filesystem::path& folder);

std::string readText(const std::filesystem::path& file);

// A shape layer: a circle of the given diameter centred on the artboard.
IconLayer circleLayer(const std::string& name, double diameter, RGBAColor fill);

// "Sunrise": an opaque background and two circles, the big one red.
IconProject sampleProject();

// A design variant copying the project's base design.
IconDesignVariant variantOf(const IconProject& project, PreviewPlatform platform,
                            IconAppearance appearance);

// A decoded PNG, un-premultiplied pixels read through Cairo.
struct DecodedPNG {
  int width = 0;
  int height = 0;
  int colorType = -1;               // from the header: 2 RGB, 6 RGBA
  std::vector<std::uint32_t> argb;  // premultiplied 0xAARRGGBB, row 0 at the top
  std::uint32_t pixel(int x, int y) const { return argb[y * width + x]; }
};
DecodedPNG decodePNG(const std::filesystem::path& file);

}  // namespace pictova::testing
