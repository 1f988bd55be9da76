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

// One installed family with those of its faces that have a PostScript name
// (possibly none).
struct FontFamily {
  std::string name;
  std::vector<FontFace> faces;

  bool operator==(const FontFamily&) const = default;
};

// The installed fonts, read from fontconfig on every call. Family and style
// names are the English ones where a font has several, whatever the locale. Lookups by name
// are exact: a face that is not installed is not found, never replaced by
// fontconfig's nearest match.
class FontCatalog {
 public:
  FontCatalog() = delete;

  // Every installed face with a PostScript name, by family then face
  // (byte order), one entry per PostScript name.
  static std::vector<FontFace> faces();

  // Every installed family by name (byte order), its faces as faces() lists
  // them.
  static std::vector<FontFamily> families();

  // The face whose PostScript name is exactly `postScriptName`.
  static std::optional<FontFace> face(std::string_view postScriptName);

  // The face fontconfig chooses for bold sans-serif text: the one a text
  // layer without a font name is drawn in.
  static std::optional<FontFace> boldSystemFace();
};

}  // namespace pictova
