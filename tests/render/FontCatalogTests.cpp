/*
 * Checks that font lookup goes by exact PostScript name and that the list of installed faces
 * agrees with it. The lookup is tried directly and through the sized font built from a name. The
 * expectations need the DejaVu fonts installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "render/FontCatalog.h"
#include "render/TextFont.h"

namespace pictova {
namespace {

TEST(FontCatalog, FindsAFaceOnlyByItsExactPostScriptName) {
  const auto bold = FontCatalog::face("DejaVuSans-Bold");
  ASSERT_TRUE(bold.has_value());
  EXPECT_EQ(bold->family, "DejaVu Sans");
  EXPECT_EQ(bold->face, "Bold");
  EXPECT_EQ(bold->weight, 700);
  // fontconfig itself would accept these; nearest matches are never taken.
  for (const char* name : {"dejavusans-bold", "DejaVu Sans-Bold", "DejaVuSans-Bol", "DejaVu Sans",
                           "", "Helvetica-Bold"}) {
    // The sized font must refuse the same names, or text could be drawn in a substitute face.
    EXPECT_FALSE(FontCatalog::face(name).has_value()) << name;
    EXPECT_FALSE(TextFont::named(name, 12).has_value()) << name;
  }
  EXPECT_TRUE(TextFont::named("DejaVuSans-Bold", 12).has_value());
}

TEST(FontCatalog, ListsEveryInstalledFaceOnceInFamilyOrder) {
  const auto faces = FontCatalog::faces();
  ASSERT_FALSE(faces.empty());
  std::set<std::string> names;
  for (const FontFace& face : faces) {
    EXPECT_TRUE(names.insert(face.postScriptName).second) << face.postScriptName;
    // Compares the whole record, so the list and the lookup must describe a face alike.
    EXPECT_EQ(FontCatalog::face(face.postScriptName), face) << face.postScriptName;
  }
  EXPECT_TRUE(names.contains("DejaVuSans"));
  EXPECT_TRUE(names.contains("DejaVuSerif-Italic"));
  // Equal families pass, so the order of faces within one family is left open.
  EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end(),
                             [](const auto& a, const auto& b) { return a.family < b.family; }));
}

}  // namespace
}  // namespace pictova
