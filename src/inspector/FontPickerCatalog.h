#pragma once

#include <QString>
#include <vector>

#include "inspector/InstalledFont.h"
#include "render/FontCatalog.h"

namespace pictova {

// The faces the font picker offers, in family order: each face of each
// installed family, and a family without faces once, as a "Regular" face
// named after the family.
class FontPickerCatalog {
 public:
  explicit FontPickerCatalog(const std::vector<FontFamily>& families);
  // The installed fonts, read on first use and kept while the program runs:
  // fonts installed later are listed after a restart.
  static const FontPickerCatalog& shared();

  const std::vector<InstalledFont>& fonts() const { return fonts_; }

  // The entries whose family, face or PostScript name holds `query` as
  // typed (not trimmed), ignoring letter case; all entries for an empty query.
  std::vector<InstalledFont> filtered(const QString& query) const;

 private:
  std::vector<InstalledFont> fonts_;
};

}  // namespace pictova
