/*
 * Reads the installed fonts from fontconfig and turns its patterns into FontFace values.
 * families() lists everything, groups it by family name and drops repeated PostScript names;
 * faces() flattens that result, so both share one order. face() runs the same listing narrowed to
 * one name, while boldSystemFace() uses fontconfig's matching, which may substitute. Strings are
 * copied out of the patterns, so results outlive them.
 */
#include "render/FontCatalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace pictova {

namespace {

using FontSetPtr = std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)>;

// Faces matching `query` (every face when it is empty). FcFontList never
// substitutes a similar font.
FontSetPtr listFaces(FcPattern* query) {
  // The listed patterns carry just the properties named here: one that faceOf is to read must be
  // added to this set.
  FcObjectSet* objects = FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FAMILY, FC_FAMILYLANG, FC_STYLE,
                                          FC_STYLELANG, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr);
  FcFontSet* found = FcFontList(nullptr, query, objects);
  FcObjectSetDestroy(objects);
  return FontSetPtr(found, FcFontSetDestroy);
}

std::optional<std::string> stringOf(const FcPattern* pattern, const char* object, int index = 0) {
  FcChar8* value = nullptr;
  // An index past the last value ends here too, which is how englishNameOf finds the end of its
  // list.
  if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || !value)
    return std::nullopt;
  return std::string(reinterpret_cast<const char*>(value));
}

// The English one of a font's names (family or style), else the first.
// fontconfig lists the names in the order of the user's languages, so the
// first is often a translation.
std::optional<std::string> englishNameOf(const FcPattern* pattern, const char* object,
                                         const char* langObject) {
  // Names and languages are parallel lists: with languages "ja", "en" the name at index 1 is
  // returned.
  for (int i = 0;; ++i) {
    const auto lang = stringOf(pattern, langObject, i);
    if (!lang) break;
    if (*lang == "en" || lang->starts_with("en-")) {
      if (auto name = stringOf(pattern, object, i)) return name;
    }
  }
  return stringOf(pattern, object);
}

std::optional<std::string> familyOf(const FcPattern* pattern) {
  return englishNameOf(pattern, FC_FAMILY, FC_FAMILYLANG);
}

std::optional<FontFace> faceOf(const FcPattern* pattern) {
  auto postScriptName = stringOf(pattern, FC_POSTSCRIPT_NAME);
  auto family = familyOf(pattern);
  // Faces are identified by PostScript name, so one without it yields no face; a missing style
  // merely becomes "Regular".
  if (!postScriptName || !family) return std::nullopt;
  FontFace face;
  face.family = std::move(*family);
  face.face = englishNameOf(pattern, FC_STYLE, FC_STYLELANG).value_or("Regular");
  face.postScriptName = std::move(*postScriptName);
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, width = FC_WIDTH_NORMAL;
  // A failed lookup leaves its variable untouched, so the regular, roman and normal defaults above
  // stand.
  FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
  FcPatternGetInteger(pattern, FC_WIDTH, 0, &width);
  // Weight alone changes scale, e.g. FC_WEIGHT_BOLD (200) becomes 700; slant and width stay in
  // fontconfig's values.
  face.weight = FcWeightToOpenType(weight);
  face.slant = slant;
  face.width = width;
  return face;
}

}  // namespace

std::vector<FontFace> FontCatalog::faces() {
  std::vector<FontFace> out;
  for (FontFamily& family : families())
    for (FontFace& face : family.faces) out.push_back(std::move(face));
  return out;
}

std::vector<FontFamily> FontCatalog::families() {
  FcPattern* everything = FcPatternCreate();
  const FontSetPtr found = listFaces(everything);
  FcPatternDestroy(everything);

  std::map<std::string, std::vector<FontFace>> byFamily;
  for (int i = 0; found && i < found->nfont; ++i) {
    const auto family = familyOf(found->fonts[i]);
    if (!family) continue;
    // Creates the family's entry before its face is known to be usable, so a family without
    // PostScript names is still listed, with no faces.
    auto& faces = byFamily[*family];
    if (auto face = faceOf(found->fonts[i])) faces.push_back(std::move(*face));
  }
  std::vector<FontFamily> out;
  // The same face installed twice (two formats, two folders) is listed once.
  std::set<std::string> seen;
  for (auto& [name, faces] : byFamily) {
    // Tells a family that never had a usable face, which is kept, from one emptied by the
    // duplicate check below, which is dropped.
    const bool hadFaces = !faces.empty();
    std::sort(faces.begin(), faces.end(), [](const FontFace& a, const FontFace& b) {
      return std::tie(a.face, a.postScriptName) < std::tie(b.face, b.postScriptName);
    });
    // `seen` spans all families: a PostScript name found under both "A" and "B" stays with "A",
    // the first in the map's order.
    std::erase_if(faces,
                  [&seen](const FontFace& f) { return !seen.insert(f.postScriptName).second; });
    if (hadFaces && faces.empty()) continue;  // all listed under another family
    out.push_back({name, std::move(faces)});
  }
  return out;
}

std::optional<FontFace> FontCatalog::face(std::string_view postScriptName) {
  // A string_view need not end in a zero byte, which fontconfig's C strings require.
  const std::string name(postScriptName);
  FcPattern* query = FcPatternCreate();
  FcPatternAddString(query, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(name.c_str()));
  const FontSetPtr found = listFaces(query);
  FcPatternDestroy(query);
  // fontconfig compares names ignoring case and blanks: check byte for byte.
  for (int i = 0; found && i < found->nfont; ++i) {
    auto face = faceOf(found->fonts[i]);
    if (face && face->postScriptName == name) return face;
  }
  return std::nullopt;
}

std::optional<FontFace> FontCatalog::boldSystemFace() {
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:bold"));
  // FcFontMatch expects a query completed by both substitutions: the configuration's rules first,
  // then defaults for whatever is still unset.
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, query, &result);
  FcPatternDestroy(query);
  if (!match) return std::nullopt;
  auto face = faceOf(match);
  FcPatternDestroy(match);
  return face;
}

}  // namespace pictova
