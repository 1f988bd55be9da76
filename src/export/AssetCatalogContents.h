#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pictova {

// The "Contents.json" of an Xcode icon set: the images it lists and who wrote
// it. Optional fields are left out of the file when they hold nothing.
struct AssetCatalogContents {
  // An appearance qualifier of one image.
  struct Appearance {
    std::string appearance;
    std::string value;

    bool operator==(const Appearance&) const = default;
  };

  // One image of the set.
  struct AppleEntry {
    std::string size;  // in points: "20x20", "83.5x83.5"
    std::string idiom;
    std::string filename;
    std::optional<std::string> scale = std::nullopt;  // "1x", "2x", "3x"
    std::optional<std::string> platform = std::nullopt;
    std::optional<std::vector<Appearance>> appearances = std::nullopt;

    bool operator==(const AppleEntry&) const = default;
  };

  struct AppleInfo {
    std::string author = "xcode";
    std::int64_t version = 1;

    bool operator==(const AppleInfo&) const = default;
  };

  std::vector<AppleEntry> images;
  AppleInfo info;

  // Pretty-printed with every object's keys sorted.
  std::string jsonText() const;

  bool operator==(const AssetCatalogContents&) const = default;

  // The "Contents.json" at the root of an "Assets.xcassets" folder, exactly as
  // Xcode writes it.
  static constexpr std::string_view catalogRootText =
      "{\n  \"info\" : { \"author\" : \"xcode\", \"version\" : 1 }\n}\n";
};

}  // namespace pictova
