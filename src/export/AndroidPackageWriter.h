#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "export/ExportPlan.h"
#include "model/IconProject.h"

namespace pictova {

// "Android": per density a legacy and a round launcher icon and the three
// adaptive-icon layers, the adaptive-icon XML for API 26 and 33, and the
// size-limited Play Store icon.
class AndroidPackageWriter {
 public:
  AndroidPackageWriter() = delete;

  struct Density {
    std::string_view name;
    std::int64_t legacyPixels;    // 48 dp
    std::int64_t adaptivePixels;  // 108 dp
  };
  static constexpr std::array<Density, 6> densities{{
      {"ldpi", 36, 81},
      {"mdpi", 48, 108},
      {"hdpi", 72, 162},
      {"xhdpi", 96, 216},
      {"xxhdpi", 144, 324},
      {"xxxhdpi", 192, 432},
  }};

  static constexpr std::string_view resourceFolder = "Android/app/src/main/res";
  static constexpr std::string_view playStoreFolder = "Android/Play Store";
  static constexpr std::string_view playStoreFile = "icon-512.png";
  static constexpr std::int64_t playStoreMaximumBytes = 1'048'576;

  // What the adaptive icon's monochrome layer draws of a design resolved for
  // the monochrome appearance, and how.
  struct MonochromeLayer {
    std::set<Uuid> layerIDs;
    RenderFlags flags;
  };
  static MonochromeLayer monochromeLayer(const IconProject& monochromeDesign);

  // The adaptive-icon resource; API 33 adds the monochrome layer.
  static std::string adaptiveIconXML(bool withMonochrome);

  // Fails with ExportError::playStoreIconTooLarge when the written Play Store
  // icon is above the limit.
  static void checkPlayStoreIcon(const std::filesystem::path& packageFolder);

  // Appends the package's folders, images, XML files and the Play Store size
  // check to the plan. 35 files.
  static void plan(const IconProject& project, ExportPlan& plan);
};

}  // namespace pictova
