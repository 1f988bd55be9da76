/*
 * Maps a target set to the header and rows of the output tree, with each row tied to a condition
 * on the set.
 */
#include "export-ui/OutputTreeRows.h"

#include "model/LocalizedText.h"

namespace pictova {

std::string OutputTreeRows::header(const ExportTargetSet& targets) {
  return localizedFormat("%@ output packages", {std::to_string(targets.size())});
}

std::vector<OutputTreeRow> OutputTreeRows::rows(const ExportTargetSet& targets) {
  std::vector<OutputTreeRow> rows;
  // Rows appear in the order of these calls. The note is translated here, while the path stays
  // untranslated because it names a real folder or file.
  auto addIf = [&](bool shown, const char* path, const char* note) {
    if (shown) rows.push_back({path, localizedText(note)});
  };
  auto has = [&](ExportTarget target) { return targets.contains(target); };
  addIf(has(ExportTarget::png), "PNG", localizable("1024 px RGBA master"));
  // The three Apple targets share one sources row: {iOS, macOS} gives this row, one for each of
  // the two and the report, four rows under a header that says 2.
  addIf(has(ExportTarget::iOS) || has(ExportTarget::macOS) || has(ExportTarget::watchOS),
        "Apple/Icon Composer Sources", localizable("Layered sources"));
  addIf(has(ExportTarget::iOS), "Apple/iOS Current + Legacy", localizable("Xcode catalogs"));
  addIf(has(ExportTarget::macOS), "Apple/macOS Fallback", localizable("Catalog + ICNS"));
  addIf(has(ExportTarget::watchOS), "Apple/Apple Watch", localizable("1088 px layers + catalog"));
  addIf(has(ExportTarget::android), "Android/app/src/main/res", localizable("Adaptive + legacy"));
  addIf(has(ExportTarget::windows), "Windows", localizable("ICO + MSIX visual assets"));
  addIf(has(ExportTarget::website), "Website", localizable("Favicon ICO + browser assets"));
  addIf(true, "Export Report.json", localizable("Preflight summary"));
  return rows;
}

}  // namespace pictova
