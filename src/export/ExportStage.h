#pragma once

#include <string>

#include "model/EnumText.h"

namespace pictova {

// The steps an export passes through, in this order; the stages of targets
// that are not exported are skipped.
enum class ExportStage {
  preparing,
  pngMaster,
  appleSources,
  appleIOS,
  appleMac,
  appleWatch,
  android,
  windows,
  website,
  validating,
  finishing
};

template <>
struct EnumTable<ExportStage> {
  static constexpr std::array<std::pair<ExportStage, std::string_view>, 11> entries{{
      {ExportStage::preparing, "preparing"},
      {ExportStage::pngMaster, "pngMaster"},
      {ExportStage::appleSources, "appleSources"},
      {ExportStage::appleIOS, "appleIOS"},
      {ExportStage::appleMac, "appleMac"},
      {ExportStage::appleWatch, "appleWatch"},
      {ExportStage::android, "android"},
      {ExportStage::windows, "windows"},
      {ExportStage::website, "website"},
      {ExportStage::validating, "validating"},
      {ExportStage::finishing, "finishing"},
  }};
};

// The stage's title as the export sheet shows it.
std::string localizedTitle(ExportStage stage);

}  // namespace pictova
