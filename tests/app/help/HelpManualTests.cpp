/*
 * Follows the help manual from JSON text to search results. Decoding is tested on documents built
 * in memory, searching on one topic with accented texts, and loading on a temporary folder with
 * one manual per language. The last tests load the manuals shipped with the program and hold the
 * translations to the English one. A failed load shows as the fallback manual, so the loading
 * tests compare with that.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "app/help/HelpManual.h"
#include "app/help/HelpManualLoader.h"
#include "render/SymbolCatalog.h"

namespace pictova {
namespace {

constexpr const char* validSection = R"({"heading": "H", "paragraphs": ["P"], "bullets": []})";

// A complete, valid manual document with one topic; the arguments replace its
// only section object, its version value and its title.
std::string manualDocument(const std::string& section = validSection,
                           const std::string& version = "3", const std::string& title = "Manual") {
  // The version goes in without quotes, so a caller can pass 2.0, 1.5 or a quoted text to try
  // other JSON types. The title is always put in quotes.
  return R"({"version": )" + version + R"(, "title": ")" + title + R"(", "subtitle": "Sub",
    "topics": [{"id": "layers", "category": "Basics", "title": "Layers", "summary": "S",
    "icon": "doc", "keywords": ["stack"], "sections": [)" +
         section + "]}]}";
}

TEST(HelpManualDecoding, AcceptsOnlyDocumentsWithEveryKeyOfTheRightType) {
  struct Case {
    const char* name;
    std::string json;
    bool decodes;
  };
  // In the extra-member case substr(1) drops the opening brace, so the added member and the rest
  // form one object. The number beyond 64 bits is 2^63, one more than a signed 64-bit integer
  // holds. The topic without keywords is written out in full because manualDocument always adds
  // them.
  const Case cases[] = {
      {"valid", manualDocument(), true},
      {"extra member ignored", R"({"author": "me", )" + manualDocument().substr(1), true},
      {"whole-number version as float", manualDocument(validSection, "2.0"), true},
      {"section without bullets", manualDocument(R"({"heading": "H", "paragraphs": []})"), false},
      {"null bullets", manualDocument(R"({"heading": "H", "paragraphs": [], "bullets": null})"),
       false},
      {"null heading", manualDocument(R"({"heading": null, "paragraphs": [], "bullets": []})"),
       false},
      {"fractional version", manualDocument(validSection, "1.5"), false},
      {"version as text", manualDocument(validSection, "\"1\""), false},
      {"version beyond 64 bits", manualDocument(validSection, "9223372036854775808"), false},
      {"number among bullets",
       manualDocument(R"({"heading": "H", "paragraphs": [], "bullets": ["a", 2]})"), false},
      {"topic without keywords",
       R"({"version": 1, "title": "T", "subtitle": "S", "topics": [{"id": "a", "category": "c",
          "title": "t", "summary": "s", "icon": "i", "sections": []}]})",
       false},
      {"topics not a list", R"({"version": 1, "title": "T", "subtitle": "S", "topics": {}})",
       false},
      {"manual without subtitle", R"({"version": 1, "title": "T", "topics": []})", false},
      {"not an object", "[]", false},
      {"not JSON", "{\"version\": 1,", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HelpManual::decode(c.json).has_value(), c.decodes) << c.name;
  }
}

TEST(HelpManualDecoding, KeepsEveryValueInOrder) {
  const auto manual = HelpManual::decode(
      manualDocument(R"({"heading": "H", "paragraphs": ["one", "two"], "bullets": ["b1", "b2"]})"));
  ASSERT_TRUE(manual);
  EXPECT_EQ(manual->version, 3);
  EXPECT_EQ(manual->title, "Manual");
  EXPECT_EQ(manual->subtitle, "Sub");
  ASSERT_EQ(manual->topics.size(), 1u);
  // Each field has its own text, so the comparison would also notice two fields that were swapped.
  const HelpTopic expected{
      "layers", "Basics", "Layers", "S", "doc", {"stack"}, {{"H", {"one", "two"}, {"b1", "b2"}}}};
  EXPECT_EQ(manual->topics[0], expected);
}

TEST(HelpManualDecoding, FallbackManualHasNoTopics) {
  const HelpManual& fallback = HelpManual::fallback();
  EXPECT_EQ(fallback.version, 1);
  EXPECT_EQ(fallback.title, "Pictova Help");
  EXPECT_EQ(fallback.subtitle, "Offline user manual");
  EXPECT_TRUE(fallback.topics.empty());
}

// Accents appear in the title, a paragraph and a bullet, and "favicon" is found in the keywords
// only, so each query below points to the field it is meant to reach.
HelpTopic searchTopic() {
  return {"export-png",
          "Output",
          "Créer des icônes",
          "Export PNG files",
          "square.and.arrow.up",
          {"favicon"},
          {{"Layers", {"Résumé of steps", ""}, {"Naïve bullet"}}}};
}

TEST(HelpTopicSearch, SearchTextJoinsTheVisibleTextsAndKeywordsByLineFeeds) {
  // The order is category, title, summary, keywords, then each section's heading, paragraphs and
  // bullets. The empty paragraph still takes its place, which gives the two line feeds in a row.
  EXPECT_EQ(searchTopic().searchText(),
            "Output\nCréer des icônes\nExport PNG files\nfavicon\nLayers\nRésumé of steps\n\n"
            "Naïve bullet");
}

TEST(HelpTopicSearch, MatchesIgnoringCaseAndAccentsAsOneContiguousPiece) {
  struct Case {
    const char* query;
    bool matches;
  };
  // A query of white space alone is empty after trimming and so matches like the empty one.
  // "export png" is found in the summary, while "png export" has the same words but is no piece of
  // any text.
  const Case cases[] = {
      {"", true},
      {"  \n\t ", true},
      {" layers ", true},  // trimmed, any case
      {"creer", true},     // accents ignored in the text
      {"CREER DES", true},
      {"Éxport", true},  // accents ignored in the query
      {"resume", true},
      {"naive", true},
      {"favicon", true},  // a keyword shown nowhere
      {"export png", true},
      {"png export", false},           // words out of order
      {"export-png", false},           // the id is not searched
      {"square.and.arrow.up", false},  // nor is the icon
      {"icônes export", false},        // across a line feed, not contiguous
  };
  const HelpTopic topic = searchTopic();
  for (const auto& c : cases) EXPECT_EQ(topic.matches(c.query), c.matches) << c.query;
}

TEST(HelpManualLoading, ChoosesTheFirstSupportedPreferredLanguage) {
  struct Case {
    QStringList preferred;
    const char* chosen;
  };
  // Region and encoding are ignored, so "de_DE.UTF-8" gives "de", and so is letter case, as
  // "EN-gb" shows. Unsupported entries are passed over: "ja" is skipped and "fr-CA" gives "fr".
  // When no entry is left, English is chosen.
  const Case cases[] = {
      {{"nl-BE", "en-US"}, "nl"},
      {{"de_DE.UTF-8"}, "de"},
      {{"ja", "fr-CA"}, "fr"},
      {{"ja"}, "en"},
      {{}, "en"},
      {{"C"}, "en"},
      {{"EN-gb", "nl"}, "en"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HelpManualLoader::chooseLanguage(c.preferred), c.chosen)
        << c.preferred.join(',').toStdString();
}

// Gives each test its own empty folder, laid out as the loader expects with one subfolder per
// language. The folder is removed with the fixture.
class HelpManualFolder : public ::testing::Test {
 protected:
  // A failed ASSERT leaves only this function, not the test that called it. The file is closed
  // when it goes out of scope, so the text is on disk before a test calls load.
  void write(const QString& language, const std::string& text) {
    ASSERT_TRUE(QDir(root_.path()).mkpath(language));
    QFile file(root_.path() + '/' + language + "/HelpManual.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
  HelpManual load(const QStringList& languages) {
    return HelpManualLoader::load(languages, root_.path());
  }

  QTemporaryDir root_;
};

TEST_F(HelpManualFolder, ReadsTheChosenLanguagesManual) {
  write("en", manualDocument());
  write("de", manualDocument(validSection, "7", "Handbuch"));
  EXPECT_EQ(load({"de-AT"}).title, "Handbuch");
  // English is read here because no supported language was asked for, not because a file is
  // absent.
  EXPECT_EQ(load({"ja"}).title, "Manual");
}

TEST_F(HelpManualFolder, FallsBackToTheBuiltInManualNeverToAnotherLanguage) {
  // A valid English manual is present on purpose: if the loader turned to it, the results below
  // would differ from the fallback.
  write("en", manualDocument());
  write("fr", manualDocument(R"({"heading": "H", "paragraphs": []})"));  // no bullets
  EXPECT_EQ(load({"nl"}), HelpManual::fallback());                       // no Dutch file
  EXPECT_EQ(load({"fr"}), HelpManual::fallback());                       // invalid French file
}

TEST(ShippedHelpManuals, EveryLanguageLoadsWithTheSameTopicsAndKnownSymbols) {
  const HelpManual english = HelpManualLoader::load({"en"});
  // All later comparisons use the English manual, so the test stops here if it did not load.
  ASSERT_NE(english, HelpManual::fallback());
  for (const char* language : {"en", "nl", "de", "fr"}) {
    SCOPED_TRACE(language);
    const HelpManual manual = HelpManualLoader::load({language});
    ASSERT_NE(manual, HelpManual::fallback());
    // The sizes must agree before the loop, which uses the same index in both manuals.
    ASSERT_EQ(manual.topics.size(), english.topics.size());
    std::set<std::string> ids;
    for (std::size_t i = 0; i < manual.topics.size(); ++i) {
      const HelpTopic& topic = manual.topics[i];
      EXPECT_EQ(topic.id, english.topics[i].id);
      EXPECT_EQ(topic.icon, english.topics[i].icon);
      // insert reports false in second when the id is already in the set, which reveals a repeated
      // id.
      EXPECT_TRUE(ids.insert(topic.id).second) << "repeated id " << topic.id;
      EXPECT_FALSE(topic.keywords.empty()) << topic.id;
      EXPECT_FALSE(topic.sections.empty()) << topic.id;
      // The icon is a symbol name, and the catalog must have a drawing for it.
      EXPECT_TRUE(SymbolCatalog::shared().svgData(topic.icon)) << topic.icon;
    }
  }
  // The translations are real: the French manual is not the English one.
  EXPECT_NE(HelpManualLoader::load({"fr"}).topics[0].title, english.topics[0].title);
}

TEST(ShippedHelpManuals, FrenchSearchIgnoresAccents) {
  const HelpManual french = HelpManualLoader::load({"fr"});
  // Takes the first match in the manual's order. The end check below must pass before found is
  // used.
  const auto found = std::find_if(french.topics.begin(), french.topics.end(),
                                  [](const HelpTopic& topic) { return topic.matches("creer"); });
  ASSERT_NE(found, french.topics.end());
  // The length counts bytes: é takes two in UTF-8, so the five letters of "Créer" need six.
  EXPECT_EQ(found->title.substr(0, 6), "Créer");
}

}  // namespace
}  // namespace pictova
