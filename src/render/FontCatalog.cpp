#include "render/FontCatalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

namespace pictova {

namespace {

using FontSetPtr = std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)>;

// Faces matching `query` (every face when it is empty). FcFontList never
// substitutes a similar font.
FontSetPtr listFaces(FcPattern* query) {
  FcObjectSet* objects = FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FAMILY, FC_STYLE, FC_WEIGHT,
                                          FC_SLANT, FC_WIDTH, nullptr);
  FcFontSet* found = FcFontList(nullptr, query, objects);
  FcObjectSetDestroy(objects);
  return FontSetPtr(found, FcFontSetDestroy);
}

std::optional<std::string> stringOf(const FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
    return std::nullopt;
  return std::string(reinterpret_cast<const char*>(value));
}

std::optional<FontFace> faceOf(const FcPattern* pattern) {
  auto postScriptName = stringOf(pattern, FC_POSTSCRIPT_NAME);
  auto family = stringOf(pattern, FC_FAMILY);
  if (!postScriptName || !family) return std::nullopt;
  FontFace face;
  face.family = std::move(*family);
  face.face = stringOf(pattern, FC_STYLE).value_or("Regular");
  face.postScriptName = std::move(*postScriptName);
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, width = FC_WIDTH_NORMAL;
  FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
  FcPatternGetInteger(pattern, FC_WIDTH, 0, &width);
  face.weight = FcWeightToOpenType(weight);
  face.slant = slant;
  face.width = width;
  return face;
}

}  // namespace

std::vector<FontFace> FontCatalog::faces() {
  FcPattern* everything = FcPatternCreate();
  const FontSetPtr found = listFaces(everything);
  FcPatternDestroy(everything);

  std::vector<FontFace> out;
  for (int i = 0; found && i < found->nfont; ++i)
    if (auto face = faceOf(found->fonts[i])) out.push_back(std::move(*face));
  std::sort(out.begin(), out.end(), [](const FontFace& a, const FontFace& b) {
    return std::tie(a.family, a.face, a.postScriptName) <
           std::tie(b.family, b.face, b.postScriptName);
  });
  // The same face installed twice (two formats, two folders) is listed once.
  std::set<std::string> seen;
  std::erase_if(out, [&seen](const FontFace& f) { return !seen.insert(f.postScriptName).second; });
  return out;
}

std::optional<FontFace> FontCatalog::face(std::string_view postScriptName) {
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

}  // namespace pictova
