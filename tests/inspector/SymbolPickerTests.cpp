/*
 * Checks the symbol picker from its list of names up to the widget. A temporary icon folder feeds
 * a symbol catalogue, the picker's catalogue merges and filters its names, and the picker shows
 * the result and writes the chosen name through a binding. The last test instead draws the names
 * of the shared catalogue and looks for blank images.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "inspector/SymbolGridModel.h"
#include "inspector/SymbolPicker.h"
#include "inspector/SymbolPickerCatalog.h"
#include "model/Uuid.h"
#include "render/SymbolCatalog.h"
#include "ui/AppSymbol.h"

namespace pictova {
namespace {

// An icon folder holding a few icons and things that are no icons.
struct IconFolder {
  // The fresh UUID gives each instance a folder of its own, so tests running at the same time do
  // not see or delete each other's files.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("pictova-symbols-" + Uuid::generate().text());
  IconFolder() {
    std::filesystem::create_directories(path);
    for (const char* file : {"arrow-right-circle.svg", "circle.svg", "Bad Name.svg", "notes.txt",
                             "arrow-up.svg", "zzz-circle-arrow.svg"})
      std::ofstream(path / file) << "<svg/>";
  }
  // Runs at the end of the test's scope, also when a failed ASSERT returns early.
  ~IconFolder() { std::filesystem::remove_all(path); }
};

TEST(SymbolPickerCatalog, WithoutInstalledIconsItOffersTheEightBuiltInNames) {
  // The path does not exist, so no icon is found and the catalogue falls back to its fixed names.
  const SymbolPickerCatalog catalog{SymbolCatalog("/nonexistent/pictova-icons")};
  EXPECT_EQ(catalog.names(), (std::vector<std::string>{"app", "circle", "square", "star", "heart",
                                                       "person", "gear", "wand.and.sparkles"}));
  SymbolPicker picker(Binding<std::string>::constant("star"), catalog);
  picker.setQuery({});
  EXPECT_EQ(picker.countLine()->text(), "8 symbols");
  EXPECT_EQ(picker.searchField()->placeholderText(), "Search 8 symbols");
}

TEST(SymbolPickerCatalog, AliasNamesComeFirstThenTheInstalledIconsOnce) {
  IconFolder folder;
  const SymbolCatalog symbols(folder.path);
  const SymbolPickerCatalog catalog{symbols};
  std::vector<std::string> expected = symbols.aliasNames();
  // With no aliases the check that they come first would prove nothing, so the test stops here.
  ASSERT_FALSE(expected.empty());
  // "circle" is an alias already; "Bad Name" and notes.txt are no symbols.
  for (const char* installed : {"arrow.right.circle", "arrow.up", "zzz.circle.arrow"})
    expected.push_back(installed);
  // Comparing whole vectors checks order and duplicates too: a second "circle" from circle.svg
  // would add an element and fail. File names turn their dashes into dots, as
  // arrow-right-circle.svg becomes "arrow.right.circle".
  EXPECT_EQ(catalog.names(), expected);
}

TEST(SymbolPickerCatalog, EveryWordOfTheQueryMustOccurInAnyOrderAndCase) {
  IconFolder folder;
  const SymbolPickerCatalog catalog{SymbolCatalog(folder.path)};
  using Names = std::vector<std::string>;
  // The alias names come first; the icons of the folder follow.
  Names arrowCircles;
  // Aliases may contain both words as well, so the expected list is worked out from the catalogue,
  // in its order. Only the last two entries are known beforehand, because the folder's icons
  // follow the aliases; "arrow.up" lacks "circle" and drops out.
  for (const auto& name : catalog.names())
    if (name.find("arrow") != std::string::npos && name.find("circle") != std::string::npos)
      arrowCircles.push_back(name);
  EXPECT_EQ(catalog.filtered("Arrow Circle"), arrowCircles);
  EXPECT_EQ(Names(arrowCircles.end() - 2, arrowCircles.end()),
            (Names{"arrow.right.circle", "zzz.circle.arrow"}));
  EXPECT_EQ(catalog.filtered("circle ARROW"), catalog.filtered("Arrow Circle"));
  // A dot does not split the query. "arrow.right" is one word that must occur as it stands, which
  // rules out "arrow.up" and "zzz.circle.arrow".
  EXPECT_EQ(catalog.filtered("arrow.right"), (Names{"arrow.right.circle"}));
  // Any Unicode white space separates words: an em space, a tab, a newline.
  EXPECT_EQ(catalog.filtered("\u2003arrow\tcircle\n"), catalog.filtered("Arrow Circle"));
  EXPECT_EQ(catalog.filtered("   "), catalog.names());
  EXPECT_EQ(catalog.filtered(""), catalog.names());
  EXPECT_TRUE(catalog.filtered("no-such-symbol-anywhere").empty());
}

TEST(SymbolPicker, TheCountLineGroupsDigitsByLocale) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(SymbolPicker::countText(1234), "1,234 symbols");
  EXPECT_EQ(SymbolPicker::countText(0), "0 symbols");
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(SymbolPicker::countText(1234), "1.234 symbols");
  QLocale::setDefault(saved);
}

TEST(SymbolPicker, SearchingClearingAndChoosingACell) {
  IconFolder folder;
  const SymbolPickerCatalog catalog{SymbolCatalog(folder.path)};
  std::string chosen = "circle";
  // The binding reads and writes the local string, which is declared first so that it outlives the
  // picker.
  SymbolPicker picker(Binding<std::string>::of(chosen), catalog);
  picker.setPresented(true);
  ASSERT_TRUE(picker.isPresented());

  picker.setQuery("nothing matches this");
  EXPECT_TRUE(picker.grid()->isHidden());
  EXPECT_FALSE(picker.emptyState()->isHidden());
  EXPECT_EQ(picker.countLine()->text(), "0 symbols");

  picker.setQuery("arrow circle");
  EXPECT_EQ(picker.shownNames(), catalog.filtered("arrow circle"));
  EXPECT_FALSE(picker.grid()->isHidden());

  // The button is found only by being the last tool button in the picker, so one added after it
  // would be clicked instead.
  picker.findChildren<QToolButton*>().back()->click();  // the clear button
  EXPECT_EQ(picker.shownNames(), catalog.names());
  EXPECT_EQ(picker.searchField()->text(), "");

  // The bound symbol's cell is highlighted, no other.
  auto* model = qobject_cast<SymbolGridModel*>(picker.grid()->model());
  // A valid background value marks a highlighted cell. The count catches a missing highlight,
  // which the name check inside the loop would never reach.
  int highlighted = 0;
  for (int row = 0; row < model->rowCount(); ++row)
    if (model->data(model->index(row), Qt::BackgroundRole).isValid()) {
      ++highlighted;
      EXPECT_EQ(model->names()[std::size_t(row)], "circle");
    }
  EXPECT_EQ(highlighted, 1);

  // Only one name contains "zzz", so row 0 is "zzz.circle.arrow". The index is made after the
  // query because filtering changes the rows, and emitting the signal directly avoids depending on
  // cell positions.
  picker.setQuery("zzz");
  emit picker.grid()->clicked(model->index(0));
  EXPECT_EQ(chosen, "zzz.circle.arrow");
  EXPECT_FALSE(picker.isPresented());
  EXPECT_EQ(picker.trigger()->accessibleName(), "zzz.circle.arrow");
  // The search stays for the next opening.
  picker.setPresented(true);
  EXPECT_EQ(picker.searchField()->text(), "zzz");
}

TEST(SymbolPicker, EveryListedSymbolDraws) {
  std::vector<std::string> names = SymbolPickerCatalog::shared().names();
  for (const char* name : SymbolPickerCatalog::fallbackNames) names.push_back(name);
  std::vector<std::string> blank;
  for (const auto& name : names) {
    // Drawn as the grid draws its cells: the whole symbol in the square.
    const QImage image = AppSymbol::image(name, 24, Qt::black, 1);
    // The scan stops at the first pixel that is not fully transparent. A null image has no rows,
    // so it counts as blank too.
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
      for (int x = 0; x < image.width() && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) > 0;
    if (!drawn) blank.push_back(name);
  }
  // Guards against an empty success: with only the eight fallback names in the catalogue, the list
  // would hold 16 entries and the check below could still pass.
  EXPECT_GT(names.size(), 1000u);
  // The message is built only when the check fails, so front() is not called on an empty vector.
  EXPECT_TRUE(blank.empty()) << blank.size() << " blank, the first " << blank.front();
}

}  // namespace
}  // namespace pictova
