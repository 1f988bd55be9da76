#pragma once

#include <QString>
#include <vector>

namespace pictova {

// One installed face as the font picker lists it. A text layer stores the
// PostScript name, which also identifies the entry in lists.
struct InstalledFont {
  QString postScriptName;
  QString family;
  QString face;  // the style name within the family, e.g. "Bold"

  bool operator==(const InstalledFont&) const = default;
};

// Orders the entries by family, and the faces of one family by face, both
// compared as a file manager compares file names: ignoring letter case, with
// runs of digits by their value ("Font 2" before "Font 10").
void sortInstalledFonts(std::vector<InstalledFont>& fonts);

}  // namespace pictova
