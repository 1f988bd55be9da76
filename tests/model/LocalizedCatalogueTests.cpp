// Lookups through real gettext catalogues: one compiled here from a small
// .po, and the application's own compiled translations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "TestPaths.h"
#include "ScopedLanguage.h"
#include "model/ExportTarget.h"
#include "model/IconGradient.h"
#include "model/IconProject.h"
#include "model/LocalizedText.h"
#include "model/ModelEnums.h"
#include "model/PlatformPreviewSize.h"
#include "model/ProjectColorPalette.h"

namespace fs = std::filesystem;
using namespace pictova;
using pictova::testing::ScopedLanguage;

namespace {

// Compiles a small catalogue for the made-up language code "xx" into a fresh temporary folder
// before each test. gettext looks for xx/LC_MESSAGES/pictova.mo below the folder it is given, so
// SetUp builds that layout and the test hands directory_ to ScopedLanguage.
class CompiledCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pictova-catalogue-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer. If it fails,
    // the assertion returns before directory_ is set.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    fs::create_directories(directory_ / "xx" / "LC_MESSAGES");
    const fs::path po = directory_ / "xx.po";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before msgfmt reads it.
    std::ofstream(po) << R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Language: xx\n"

msgid "%1$@ was moved into %2$@."
msgstr "In %2$@ staat nu %1$@."

msgid "%@ Copy"
msgstr "Kopie van %@"

msgid "Shape"
msgstr "Vorm"
)";
    const std::string command = std::string("'") + PICTOVA_MSGFMT + "' --check-format -o '" +
                                (directory_ / "xx" / "LC_MESSAGES" / "pictova.mo").string() +
                                "' '" + po.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // GoogleTest calls this even after a failed SetUp. The error_code overload keeps a failed
  // removal from throwing.
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }

  fs::path directory_;
};

}  // namespace

TEST_F(CompiledCatalogue, TranslationReordersPositionalPlaceholders) {
  {
    ScopedLanguage language("xx", directory_);
    // The plain lookup returns the translated format with its placeholders.
    EXPECT_EQ(localizedText("%1$@ was moved into %2$@."), "In %2$@ staat nu %1$@.");
    // Position numbers refer to the argument list, not to the order in the text: "Logo" is
    // argument 1 and "Group" is argument 2, so the translated format puts Group first.
    EXPECT_EQ(
        localizedFormat("%1$@ was moved into %2$@.", {std::string("Logo"), std::string("Group")}),
        "In Group staat nu Logo.");
    // gettext would answer the empty key with the catalogue's header.
    EXPECT_EQ(localizedText(""), "");
    EXPECT_EQ(localizedText("Not in the catalogue"), "Not in the catalogue");
    // The model's own texts go through the same lookup.
    EXPECT_EQ(displayName(LayerKind::shape), "Vorm");
    IconLayer logo;
    logo.name = "Logo";
    // The copy's name is the "%@ Copy" entry filled with the layer's name, so it is fixed in the
    // language in force while duplicating.
    auto [copies, groups] = IconProject::duplicateLayers({logo}, {}, 24, -24);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].name, "Kopie van Logo");
  }
  // The block above has ended its ScopedLanguage, so the same call answers in English again.
  EXPECT_EQ(displayName(LayerKind::shape), "Shape");
}

TEST(ApplicationCatalogues, TranslateTheModelTexts) {
  {
    ScopedLanguage language("de", PICTOVA_BUILD_LOCALE_DIR);
    EXPECT_EQ(IconProject().name, "Unbenanntes Icon");
    EXPECT_EQ(IconGradient::makeDefault().name, "Verlauf");
    EXPECT_EQ(ProjectColorPalette{}.normalized().name, "Markenfarben");
    EXPECT_EQ(displayName(LayerKind::shape), "Form");
    EXPECT_EQ(displayName(BackgroundStyle::none), "Keiner (transparent)");
    EXPECT_EQ(localizedTitle(ExportTarget::png), "PNG-Master");
    EXPECT_EQ(localizedFormat("%@ Copy", {std::string("Logo")}), "Logo Kopie");
    // Only the captions of the website sizes are translated.
    auto sizes = PlatformPreviewSize::previewSizes(PreviewPlatform::website);
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes[0], (PlatformPreviewSize{16, "Favicon", 16}));
    EXPECT_EQ(sizes[3], (PlatformPreviewSize{180, "Touch-Icon", 180}));
  }
  {
    ScopedLanguage language("fr", PICTOVA_BUILD_LOCALE_DIR);
    EXPECT_EQ(localizedFormat("%@ Copy", {std::string("Logo")}), "Copie de Logo");
    EXPECT_EQ(displayName(IconAppearance::standard), "Par défaut");
  }
  {
    ScopedLanguage language("nl", PICTOVA_BUILD_LOCALE_DIR);
    EXPECT_EQ(displayName(SVGFillMode::tint), "Effen kleur");
    EXPECT_EQ(safeZoneLegend(PreviewPlatform::website),
              "Gestippeld: veilige zone voor maskeerbare pictogrammen (cirkel van 80%)");
  }
  EXPECT_EQ(displayName(BackgroundStyle::none), "None (Transparent)");
}

namespace {

// The msgids of one of our catalogues (every entry is written on one line).
std::set<std::string> catalogueKeys(const std::string& language) {
  // If the file cannot be opened, the loop reads no line and the set stays empty, so every model
  // text is then reported as lacking an entry.
  std::ifstream po(fs::path(PICTOVA_SOURCE_DIR) / "po" / (language + ".po"));
  std::set<std::string> keys;
  const std::string prefix = "msgid \"";
  for (std::string line; std::getline(po, line);) {
    // A usable line has the seven characters of the prefix and at least a closing quote. The space
    // in the prefix also keeps msgid_plural lines out.
    if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1) continue;
    std::string key;
    // Stops before the closing quote. A backslash is dropped and the character after it kept, so
    // a\"b in the file becomes a"b, as the program spells it.
    for (std::size_t i = prefix.size(); i + 1 < line.size(); ++i) {
      if (line[i] == '\\') ++i;
      key.push_back(line[i]);
    }
    // The header entry has an empty msgid and is no text of the model.
    if (!key.empty()) keys.insert(key);
  }
  return keys;
}

// Every English text the model shows (read while the language is English).
std::set<std::string> modelTexts() {
  std::set<std::string> texts = {IconProject::defaultName(), IconGradient::makeDefault().name,
                                 ProjectColorPalette{}.normalized().name, "%@ Copy"};
  // The argument only lets the compiler deduce the enum type; its value is not used.
  auto addAll = [&texts]<class E>(E) {
    for (E value : allCases<E>()) texts.insert(displayName(value));
  };
  addAll(LayerKind{});
  addAll(ShapeKind{});
  addAll(LayerBlendMode{});
  addAll(SVGFillMode{});
  addAll(LayerExportRole{});
  addAll(BackgroundStyle{});
  addAll(IconAppearance{});
  addAll(PreviewPlatform{});
  addAll(GradientKind{});
  for (auto platform : allCases<PreviewPlatform>()) texts.insert(safeZoneLegend(platform));
  for (const auto& size : PlatformPreviewSize::previewSizes(PreviewPlatform::website))
    texts.insert(size.detail);
  for (auto target : allCases<ExportTarget>()) texts.insert(localizedTitle(target));
  return texts;
}

}  // namespace

// The English text is itself the lookup key, so comparing the texts with the msgids finds a
// wording changed in the model but not in a catalogue. Only the presence of the entry is checked,
// not whether its translation is filled in.
TEST(ApplicationCatalogues, EveryModelTextHasAnEntryInEveryLanguage) {
  const auto texts = modelTexts();
  for (const char* language : {"nl", "de", "fr"}) {
    const auto keys = catalogueKeys(language);
    for (const auto& text : texts) EXPECT_TRUE(keys.count(text)) << language << ": " << text;
  }
}
