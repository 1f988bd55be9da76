// Runs under the fontconfig configuration of tests/fixtures/fonts/picker (see
// CMakeLists.txt): three DejaVu faces, one of them also named in Dutch.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "inspector/AppearanceSection.h"
#include "inspector/FontListModel.h"
#include "inspector/FontPicker.h"
#include "inspector/FontPickerCatalog.h"
#include "inspector/InstalledFont.h"
#include "inspector/LayerSectionFixture.h"
#include "render/FontCatalog.h"

namespace pictova {
namespace {

// fontconfig lists a font's names in the order of the user's languages, read
// once when it starts: with Dutch first, "DejaVu Schreef" leads.
const bool dutchFirst = setenv("FC_LANG", "nl", 1) == 0;

using Fonts = std::vector<InstalledFont>;

const InstalledFont sansBold{"DejaVuSans-Bold", "DejaVu Sans", "Bold"};
const InstalledFont sansBook{"DejaVuSans", "DejaVu Sans", "Book"};
const InstalledFont serifBook{"DejaVuSerif", "DejaVu Serif", "Book"};

std::vector<QString> postScriptNames(const Fonts& fonts) {
  std::vector<QString> names;
  for (const auto& font : fonts) names.push_back(font.postScriptName);
  return names;
}

TEST(InstalledFont, SortsFamiliesLikeFileNamesAndFacesWithinOneFamily) {
  Fonts fonts = {
      {"Face10", "Face 10", "Regular"}, {"face2-b", "face 2", "Bold"},
      {"Face2-R", "Face 2", "Regular"}, {"Face2-B", "Face 2", "Bold"},
      {"Zeta", "zeta", "Regular"},      {"Alpha-I", "Alpha", "italic"},
      {"Alpha-B", "Alpha", "Black"},    {"Face9", "Face 9", "Regular"},
  };
  sortInstalledFonts(fonts);
  // Digits by value, letter case ignored; the faces of the one family "Face 2"
  // stay together, apart from "face 2", which differs only in case.
  EXPECT_EQ(postScriptNames(fonts),
            (std::vector<QString>{"Alpha-B", "Alpha-I", "Face2-B", "Face2-R", "face2-b", "Face9",
                                  "Face10", "Zeta"}));
}

TEST(FontPickerCatalog, ListsEachFaceAndAFamilyWithoutFacesOnceAsRegular) {
  FontFace bold{.family = "Mono", .face = "Bold", .postScriptName = "Mono-Bold"};
  const FontPickerCatalog catalog({{"Mono", {bold}}, {"Bare Family", {}}});
  EXPECT_EQ(catalog.fonts(),
            (Fonts{{"Bare Family", "Bare Family", "Regular"}, {"Mono-Bold", "Mono", "Bold"}}));
}

TEST(FontPickerCatalog, ReadsTheInstalledFacesWithTheirEnglishNames) {
  ASSERT_TRUE(dutchFirst);
  EXPECT_EQ(FontPickerCatalog::shared().fonts(), (Fonts{sansBold, sansBook, serifBook}));
  const auto serif = FontCatalog::face("DejaVuSerif");
  ASSERT_TRUE(serif);
  EXPECT_EQ(serif->family, "DejaVu Serif");
  EXPECT_EQ(serif->face, "Book");
}

TEST(FontPickerCatalog, FiltersOnFamilyFaceAndPostScriptNameAsTyped) {
  const FontPickerCatalog& catalog = FontPickerCatalog::shared();
  const std::vector<std::pair<QString, Fonts>> cases = {
      {"", {sansBold, sansBook, serifBook}},
      {"bold", {sansBold}},
      {"BOOK", {sansBook, serifBook}},
      {"sans-", {sansBold}},                   // only the PostScript name has it
      {" ", {sansBold, sansBook, serifBook}},  // every family name has a space
      {" serif", {serifBook}},                 // not "DejaVuSerif" alone
      {"Sans ", {}},                           // not trimmed
      {"Schreef", {}},                         // translated names are not searched
  };
  for (const auto& [query, expected] : cases)
    EXPECT_EQ(catalog.filtered(query), expected) << query.toStdString();
}

TEST(FontCatalog, AMissingPostScriptNameFindsNothing) {
  // fontconfig would offer its nearest match for each of these.
  for (const char* name : {"Helvetica-Bold", "dejavusans-bold", "DejaVu Sans", "DejaVuSans-Bol"})
    EXPECT_FALSE(FontCatalog::face(name)) << name;
  EXPECT_EQ(FontCatalog::boldSystemFace()->postScriptName, "DejaVuSans-Bold");
}

TEST(FontPicker, TheCountLineGroupsDigitsByLocale) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(FontPicker::countText(1234), "1,234 installed font faces");
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FontPicker::countText(1234), "1.234 installed font faces");
  QLocale::setDefault(saved);
}

TEST(FontPicker, TheTriggerShowsTheBoundFaceTheSystemFontOrAMissingName) {
  const std::vector<std::pair<std::string, QString>> cases = {
      {"DejaVuSerif", "DejaVu Serif Book"},
      {"", "DejaVu Sans Bold"},  // the face of text layers without a font
      {"Missing-Font", "Missing-Font"},
  };
  for (const auto& [bound, shown] : cases) {
    FontPicker picker(Binding<std::string>::constant(bound));
    EXPECT_EQ(picker.trigger()->accessibleName(), shown) << bound;
  }
  FontPicker serif(Binding<std::string>::constant("DejaVuSerif"));
  EXPECT_EQ(serif.triggerSample()->font().family(), "DejaVu Serif");
}

TEST(FontPicker, SearchingAndChoosingARowWritesItsPostScriptName) {
  std::string chosen = "Missing-Font";
  int writes = 0;
  FontPicker picker(Binding<std::string>{[&] { return chosen; },
                                         [&](const std::string& name) {
                                           chosen = name;
                                           ++writes;
                                         }});
  picker.resize(300, 40);
  picker.setPresented(true);
  ASSERT_TRUE(picker.isPresented());
  EXPECT_EQ(picker.shownFonts(), (Fonts{sansBold, sansBook, serifBook}));
  EXPECT_EQ(picker.countLine()->text(), "3 installed font faces");
  EXPECT_EQ(picker.searchField()->placeholderText(), "Search installed fonts");
  // No row is the missing font.
  const QAbstractItemModel* model = picker.list()->model();
  for (int row = 0; row < model->rowCount(); ++row)
    EXPECT_FALSE(model->index(row, 0).data(FontListModel::IsCurrentRole).toBool());

  QTest::keyClicks(picker.searchField(), "book");
  EXPECT_EQ(picker.shownFonts(), (Fonts{sansBook, serifBook}));
  EXPECT_EQ(picker.countLine()->text(), "2 installed font faces");

  QListView* list = picker.list();
  list->doItemsLayout();
  const QRect serifRow = list->visualRect(model->index(1, 0));
  ASSERT_FALSE(serifRow.isEmpty());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, serifRow.center());
  EXPECT_EQ(chosen, "DejaVuSerif");
  EXPECT_EQ(writes, 1);
  EXPECT_FALSE(picker.isPresented());
  EXPECT_EQ(picker.trigger()->accessibleName(), "DejaVu Serif Book");

  // The search stays; the chosen face carries the checkmark.
  picker.setPresented(true);
  EXPECT_EQ(picker.searchField()->text(), "book");
  EXPECT_FALSE(model->index(0, 0).data(FontListModel::IsCurrentRole).toBool());
  EXPECT_TRUE(model->index(1, 0).data(FontListModel::IsCurrentRole).toBool());
  // Return on a row chooses it too.
  list->setCurrentIndex(model->index(0, 0));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(chosen, "DejaVuSans");
  EXPECT_FALSE(picker.isPresented());
  picker.trigger()->click();
  EXPECT_TRUE(picker.isPresented());
  picker.trigger()->click();
  EXPECT_FALSE(picker.isPresented());
}

TEST(FontPicker, IsTheFontRowOfATextLayersAppearance) {
  test::LayerSectionFixture f(test::layerOfKind(LayerKind::text));
  AppearanceSection section(f.layerBinding(), f.projectBinding(), f.gradientsBinding());
  auto* picker = section.findChild<FontPicker*>();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->trigger()->accessibleName(), "DejaVu Sans Bold");
  picker->choose("DejaVuSans");
  EXPECT_EQ(f.layer().fontName, "DejaVuSans");
  EXPECT_EQ(f.projectWrites, 1);
  // A change made elsewhere (an undo) shows on the trigger.
  f.layer().fontName.reset();
  section.refresh();
  EXPECT_EQ(section.findChild<FontPicker*>()->trigger()->accessibleName(), "DejaVu Sans Bold");
}

}  // namespace
}  // namespace pictova
