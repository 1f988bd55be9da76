#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pictova {

// One installed font face as fontconfig lists it.
struct FontFace {
  std::string family;
  std::string face;  // the style name, e.g. "Bold Oblique"
  std::string postScriptName;
  int weight = 400;  // OpenType scale, 100...900
  int slant = 0;     // fontconfig FC_SLANT_* value
  int width = 100;   // fontconfig FC_WIDTH_* value, percent of normal

  bool operator==(const FontFace&) const = default;
};

// The installed fonts, read from fontconfig on every call. Lookups by name
// are exact: a face that is not installed is not found, never replaced by
// fontconfig's nearest match.
class FontCatalog {
 public:
  FontCatalog() = delete;

  // Every installed face with a PostScript name, by family then face
  // (byte order), one entry per PostScript name.
  static std::vector<FontFace> faces();

  // The face whose PostScript name is exactly `postScriptName`.
  static std::optional<FontFace> face(std::string_view postScriptName);
};

}  // namespace pictova
