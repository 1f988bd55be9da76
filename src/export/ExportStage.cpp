/*
 * Turns an export stage into a user-facing title by passing that stage's English text to
 * localizedText.
 */
#include "export/ExportStage.h"

#include "model/LocalizedText.h"

namespace pictova {

std::string localizedTitle(ExportStage stage) {
  // The switch has no default, so a compiler that warns about unhandled enumerators can point out
  // a new stage that still lacks a title.
  switch (stage) {
    case ExportStage::preparing:
      return localizedText("Preparing");
    case ExportStage::pngMaster:
      return localizedText("PNG master");
    case ExportStage::appleSources:
      return localizedText("Apple · Icon Composer layer sources");
    case ExportStage::appleIOS:
      return localizedText("Apple · iOS & iPadOS catalogs");
    case ExportStage::appleMac:
      return localizedText("Apple · macOS catalog and ICNS");
    case ExportStage::appleWatch:
      return localizedText("Apple · Apple Watch sources");
    case ExportStage::android:
      return localizedText("Android · adaptive and legacy densities");
    case ExportStage::windows:
      return localizedText("Windows · ICO and package assets");
    case ExportStage::website:
      return localizedText("Website · favicons and manifest");
    case ExportStage::validating:
      return localizedText("Validating exported packages");
    case ExportStage::finishing:
      return localizedText("Writing export report");
  }
  // Reached only by a value that matches no case, such as an integer cast to the enum; the title
  // is then empty.
  return {};
}

}  // namespace pictova
