/*
 * Builds the lists of file names and pixel sizes for the square and wide package images, without
 * drawing or writing anything. assetList() joins a fixed table with computed names, which can name
 * the same file twice, so distinctAssets() groups the entries by name and keeps one for each.
 * wideImages() makes its own list. Both lists take their scaled sizes from scaled() and share the
 * scales array, and no state is kept between calls.
 */
#include "export/WindowsPackageAssets.h"

#include <cmath>
#include <string_view>

namespace pictova {

namespace {

struct ScaledFamily {
  std::string_view prefix;
  std::int64_t base;
};

constexpr std::array<ScaledFamily, 5> scaledFamilies{{
    {"Square44x44Logo.scale-", 44},
    {"Square71x71Logo.scale-", 71},
    {"Square150x150Logo.scale-", 150},
    {"Square310x310Logo.scale-", 310},
    {"StoreLogo.scale-", 50},
}};

std::string scaledName(std::string_view prefix, std::int64_t scale) {
  return std::string(prefix) + std::to_string(scale) + ".png";
}

}  // namespace

// The product is taken in double because integer division would drop the fraction: 71 at 125 gives
// 88.75 and so 89, and 150 at 125 gives 187.5 and so 188.
std::int64_t WindowsPackageAssets::scaled(std::int64_t base, std::int64_t scale) {
  // std::llround rounds halves away from zero.
  return std::llround(static_cast<double>(base) * (static_cast<double>(scale) / 100.0));
}

std::vector<WindowsPackageAssets::Asset> WindowsPackageAssets::assetList() {
  std::vector<Asset> assets{
      {"Square44x44Logo.png", 44},
      {"Square71x71Logo.png", 71},
      {"Square44x44Logo.targetsize-16.png", 16},
      {"Square44x44Logo.targetsize-24.png", 24},
      {"Square44x44Logo.targetsize-32.png", 32},
      {"Square44x44Logo.targetsize-48.png", 48},
      {"Square44x44Logo.targetsize-256.png", 256},
      {"StoreLogo.png", 50},
      {"Square150x150Logo.scale-100.png", 150},
      {"Square150x150Logo.scale-200.png", 300},
      {"Square310x310Logo.scale-100.png", 310},
  };
  // The computed names repeat three fixed ones, such as Square150x150Logo.scale-200.png, with the
  // same pixel size: 150 x 200 / 100 = 300.
  for (const auto scale : scales)
    for (const auto& family : scaledFamilies)
      assets.push_back({scaledName(family.prefix, scale), scaled(family.base, scale)});
  for (const auto size : icoFrameSizes)
    assets.push_back(
        {"Square44x44Logo.targetsize-" + std::to_string(size) + "_altform-unplated.png", size});
  return assets;
}

std::map<std::string, std::vector<WindowsPackageAssets::Asset>>
WindowsPackageAssets::groupAssetsByFileName(const std::vector<Asset>& assets) {
  std::map<std::string, std::vector<Asset>> groups;
  // operator[] creates a group at a name's first entry and fills it at once, so no group is empty
  // and front() in distinctAssets() has an element to return.
  for (const auto& asset : assets) groups[asset.fileName].push_back(asset);
  return groups;
}

std::vector<WindowsPackageAssets::Asset> WindowsPackageAssets::distinctAssets() {
  std::vector<Asset> distinct;
  // std::map keeps its keys in byte order.
  for (const auto& [name, group] : groupAssetsByFileName(assetList()))
    distinct.push_back(group.front());
  return distinct;
}

std::vector<WindowsPackageAssets::WideImage> WindowsPackageAssets::wideImages() {
  constexpr std::int64_t tileWidth = 310, tileHeight = 150, splashWidth = 620, splashHeight = 300;
  std::vector<WideImage> images{{"Wide310x150Logo.png", tileWidth, tileHeight},
                                {"SplashScreen.png", splashWidth, splashHeight}};
  for (const auto scale : scales) {
    // Width and height are rounded separately: the tile at 125 is 388 x 188, from 387.5 and 187.5.
    images.push_back({scaledName("Wide310x150Logo.scale-", scale), scaled(tileWidth, scale),
                      scaled(tileHeight, scale)});
    images.push_back({scaledName("SplashScreen.scale-", scale), scaled(splashWidth, scale),
                      scaled(splashHeight, scale)});
  }
  return images;
}

}  // namespace pictova
