#include "inspector/InstalledFont.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace pictova {

void sortInstalledFonts(std::vector<InstalledFont>& fonts) {
  // Qt's collation for the C locale compares code points and ignores the
  // numeric mode: collate as English there.
  QLocale locale;
  if (locale.language() == QLocale::C) locale = QLocale(QLocale::English);
  QCollator collator(locale);
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(fonts.begin(), fonts.end(), [&collator](const auto& a, const auto& b) {
    if (const int order = collator.compare(a.family, b.family)) return order < 0;
    // Families that differ only in what the collator ignores stay apart, so
    // the faces of one family are listed together.
    if (a.family != b.family) return a.family < b.family;
    return collator.compare(a.face, b.face) < 0;
  });
}

}  // namespace pictova
