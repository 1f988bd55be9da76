/*
 * Flattens font families into one sorted list of faces and searches it by text.
 */
#include "inspector/FontPickerCatalog.h"

#include "model/LocalizedText.h"

namespace pictova {

FontPickerCatalog::FontPickerCatalog(const std::vector<FontFamily>& families) {
  for (const FontFamily& family : families) {
    const QString name = QString::fromStdString(family.name);
    if (family.faces.empty())
      fonts_.push_back({name, name, QString::fromStdString(localizedText("Regular"))});
    for (const FontFace& face : family.faces)
      fonts_.push_back(
          {QString::fromStdString(face.postScriptName), name, QString::fromStdString(face.face)});
  }
  sortInstalledFonts(fonts_);
}

const FontPickerCatalog& FontPickerCatalog::shared() {
  static const FontPickerCatalog catalog{FontCatalog::families()};
  return catalog;
}

// Each field is tested on its own and the sorted order is kept. For family "Helvetica", face
// "Bold" and name "Helvetica-Bold", the query "helvetica-b" matches, but "helvetica bold" does
// not, because no single field contains it.
std::vector<InstalledFont> FontPickerCatalog::filtered(const QString& query) const {
  if (query.isEmpty()) return fonts_;
  std::vector<InstalledFont> matches;
  for (const InstalledFont& font : fonts_)
    if (font.family.contains(query, Qt::CaseInsensitive) ||
        font.face.contains(query, Qt::CaseInsensitive) ||
        font.postScriptName.contains(query, Qt::CaseInsensitive))
      matches.push_back(font);
  return matches;
}

}  // namespace pictova
