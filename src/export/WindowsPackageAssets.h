#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pictova {

// The images of the Windows package: the ICO frame sizes and the visual
// assets of an MSIX package, square and wide.
class WindowsPackageAssets {
 public:
  WindowsPackageAssets() = delete;

  static constexpr std::array<std::int64_t, 15> icoFrameSizes{16, 20, 24, 30, 32, 36,  40, 48,
                                                              60, 64, 72, 80, 96, 128, 256};
  // Percentages of the scale-qualified variants.
  static constexpr std::array<std::int64_t, 5> scales{100, 125, 150, 200, 400};

  // A square package asset.
  struct Asset {
    std::string fileName;
    std::int64_t pixels = 0;
    bool operator==(const Asset&) const = default;
  };
  // A wide image: the square icon centred on a transparent canvas.
  struct WideImage {
    std::string fileName;
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool operator==(const WideImage&) const = default;
  };

  // base x scale / 100 to the nearest pixel, halves away from zero.
  static std::int64_t scaled(std::int64_t base, std::int64_t scale);

  // The fixed assets, then five per scale, then the unplated target sizes:
  // 51 entries, three names among them twice.
  static std::vector<Asset> assetList();
  // Each name with its entries, in list order.
  static std::map<std::string, std::vector<Asset>> groupAssetsByFileName(
      const std::vector<Asset>& assets);
  // The first entry of every name, in byte order of the names: what is written.
  static std::vector<Asset> distinctAssets();

  // The base wide tile and splash screen, then both for each scale.
  static std::vector<WideImage> wideImages();
};

}  // namespace pictova
