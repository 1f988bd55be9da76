// The footer's palette files and screen picks.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "LibraryTestSupport.h"
#include "model/ColorPaletteTransferDocument.h"

namespace pictova {
namespace {

using testing::gradientNamed;
using testing::LibraryFixture;
using testing::swatch;

// Gives a test its own temporary directory, which QTemporaryDir removes when the fixture goes. The
// helpers build a file there and hand its path to the model through the fake file chooser, so an
// import reads real bytes from disk without a dialog.
class PaletteFiles : public ::testing::Test {
 protected:
  // The unnamed stream is destroyed at the end of its statement, so the bytes are flushed and the
  // file is closed before the path is returned. Binary mode keeps line ends as given.
  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = folder.path().toStdString() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Encodes the palette with the document class that also reads it. The file name is fixed, so a
  // second call overwrites the first file; import one before building the next.
  std::filesystem::path paletteFile(const ProjectColorPalette& palette,
                                    const std::vector<IconGradient>& gradients = {}) {
    return write("in.iconpalette", ColorPaletteTransferDocument(palette, gradients).fileData());
  }
  // The path must be set before importLibrary, because the fake chooser answers with whatever
  // toImport holds at that moment. The null parent is fine here since the fake ignores it.
  void importFrom(LibraryFixture& f, std::filesystem::path path) {
    f.files->toImport = std::move(path);
    f.model.importLibrary(nullptr);
  }

  QTemporaryDir folder;
};

ProjectColorPalette twoColours() { return {"Brand", {swatch("A"), swatch("B", {1, 1, 1, 1})}}; }

TEST_F(PaletteFiles, AnImportReplacesThePaletteAndOnlyGradientsTheFileCarries) {
  // The map has a place in the library but none in the palette file, so it has to come through
  // both imports unchanged.
  const ProjectColorMap map{Uuid::generate(), "Night", {swatch("Ink")}};
  const IconGradient kept = gradientNamed("Kept");

  LibraryFixture f(twoColours(), {kept}, {map});
  importFrom(f, paletteFile({"Imported", {swatch("X"), swatch("Y")}}));
  EXPECT_EQ(f.session.palette().name, "Imported");
  EXPECT_EQ(f.names(), (std::vector<std::string>{"X", "Y"}));
  EXPECT_EQ(f.model.selectedSwatch()->name, "X");
  EXPECT_EQ(f.gradients(), std::vector<IconGradient>{kept}) << "no gradients in the file";
  // The gradient selection must survive too, while the colour selection moves to X, the first
  // swatch of the new palette.
  EXPECT_EQ(f.model.gradientSelection(), kept.id);
  EXPECT_EQ(f.session.maps(), std::vector<ProjectColorMap>{map}) << "maps are never imported";

  // The reverse case: no colours but two gradients. The empty colour list still replaces X and Y,
  // which leaves no swatch to select, and the gradient selection moves to P because Kept is gone.
  importFrom(f, paletteFile({"With gradients", {}}, {gradientNamed("P"), gradientNamed("Q")}));
  EXPECT_EQ(f.gradientNames(), (std::vector<std::string>{"P", "Q"}));
  EXPECT_EQ(f.model.selectedGradient()->name, "P");
  EXPECT_TRUE(f.colors().empty());
  EXPECT_FALSE(f.model.selection());
  EXPECT_EQ(f.session.maps(), std::vector<ProjectColorMap>{map});
  EXPECT_FALSE(f.model.errorMessage());
}

// Selection and deletion go by id, so two entries with one id could not be told apart. The first
// twin keeps the id from the file and the later one gets a new one.
TEST_F(PaletteFiles, RepeatedIdsInAFileAreRenewed) {
  const ProjectColorSwatch twin = swatch("Twin");
  IconGradient gradient = gradientNamed("G");
  LibraryFixture f;
  importFrom(f, paletteFile({"Twins", {twin, twin, swatch("Other")}}, {gradient, gradient}));
  ASSERT_EQ(f.colors().size(), 3u);
  EXPECT_EQ(f.colors()[0].id, twin.id);
  EXPECT_NE(f.colors()[1].id, twin.id);
  ASSERT_EQ(f.gradients().size(), 2u);
  EXPECT_NE(f.gradients()[0].id, f.gradients()[1].id);
  // Each swatch can now be picked and deleted alone.
  f.model.deleteColor(f.colors()[1].id);
  EXPECT_EQ(f.colors().size(), 2u);
}

TEST_F(PaletteFiles, AFailedImportChangesNothingAndSaysWhy) {
  // The loop runs up to and including maxColors, which makes one colour too many: 4097 in the
  // expected message. The entries have ids of their own, so the count is the one thing wrong with
  // the file.
  std::string many = R"({"format":"Pictova Color Palette","schemaVersion":2,"name":"M","colors":[)";
  for (std::size_t i = 0; i <= ColorPaletteTransferDocument::maxColors; ++i)
    many += std::string(i ? "," : "") + R"({"id":")" + Uuid::generate().text() +
            R"(","name":"c","color":{"red":0,"green":0,"blue":0,"alpha":1}})";
  many += "]}";
  // 1e999 is well-formed JSON but too large for a double, so the refusal must come from the number
  // and not from the syntax.
  const std::string infinite =
      R"({"format":"Pictova Color Palette","schemaVersion":2,"name":"N","colors":[{"id":")" +
      Uuid::generate().text() +
      R"(","name":"c","color":{"red":1e999,"green":0,"blue":0,"alpha":1}}]})";
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"not a palette", R"({"hello":1})", "This is not a valid Pictova color palette."},
      {"newer format",
       R"({"format":"Pictova Color Palette","schemaVersion":7,"name":"N","colors":[]})",
       "This palette uses format version 7, which is newer than this app supports."},
      {"too many colours", many, "This palette contains an unsupported number of colors: 4097."},
      {"non-finite number", infinite, "This is not a valid Pictova color palette."},
      {"too large", std::string(ColorPaletteTransferDocument::maxFileBytes + 1, ' '), ""},
  };
  // A new fixture per case keeps an error or a change from one case out of the next.
  for (const auto& c : cases) {
    LibraryFixture f(twoColours(), {gradientNamed("G")});
    // Selects the second swatch because the fixture starts on the first; a selection that was
    // reset to the first item would otherwise go unnoticed.
    f.model.setSelection(f.colors()[1].id);
    // This is a copy, so it still holds the old state if the import changes the session's palette
    // in place.
    const ProjectColorPalette palette = f.session.palette();
    importFrom(f, write("bad.json", c.bytes));
    EXPECT_EQ(f.session.palette(), palette) << c.what;
    EXPECT_EQ(f.gradientNames(), std::vector<std::string>{"G"}) << c.what;
    EXPECT_EQ(f.model.selection(), f.colors()[1].id) << c.what;
    // The session's callbacks must stay silent as well, or the owner would store a library that
    // never changed.
    EXPECT_TRUE(f.calls.empty()) << c.what;
    ASSERT_TRUE(f.model.errorMessage()) << c.what;
    // An empty message in the table means that an error is required but its wording is left open,
    // as for the oversized file.
    if (!c.message.empty()) {
      EXPECT_EQ(*f.model.errorMessage(), c.message) << c.what;
    }
    f.model.dismissError();
    EXPECT_FALSE(f.model.errorMessage());
  }

  // A cancelled dialog is no failure.
  LibraryFixture f(twoColours());
  // An empty optional is the chooser's answer for a cancelled dialog.
  f.files->toImport.reset();
  f.model.importLibrary(nullptr);
  EXPECT_FALSE(f.model.errorMessage());
  EXPECT_EQ(f.colors().size(), 2u);
}

TEST_F(PaletteFiles, ExportWritesThePaletteUnderACleanDefaultName) {
  struct Case {
    std::string paletteName;
    std::string fileName;
  };
  // Outer spaces are trimmed, a name of nothing but white space falls back to Brand Colors,
  // slashes turn into dashes so the name cannot lead into another folder, and control characters
  // are dropped.
  const Case cases[] = {{"  Brand  ", "Brand.iconpalette"},
                        {" \n ", "Brand Colors.iconpalette"},
                        {"../Sub/Dir", "..-Sub-Dir.iconpalette"},
                        {"Line\nBreak\x07", "LineBreak.iconpalette"}};
  for (const auto& c : cases) {
    LibraryFixture f({c.paletteName, {swatch("A")}});
    EXPECT_EQ(f.model.exportFileName(), c.fileName) << c.paletteName;
  }

  LibraryFixture f(twoColours(), {gradientNamed("G")});
  f.files->exportTo = std::filesystem::path(folder.path().toStdString()) / "out.iconpalette";
  f.model.exportLibrary(nullptr);
  EXPECT_EQ(f.files->suggestedName, "Brand.iconpalette");
  const auto read = ColorPaletteTransferDocument::readFile(*f.files->exportTo);
  // The file is compared with the normalised palette, so names that were tidied on the way out do
  // not count as a difference.
  EXPECT_EQ(read.palette, f.session.palette().normalized());
  EXPECT_EQ(read.gradients.size(), 1u);
  EXPECT_FALSE(f.model.errorMessage());

  // The folder "missing" was not created, so the file cannot be opened for writing there.
  f.files->exportTo = std::filesystem::path(folder.path().toStdString()) / "missing" / "x";
  f.model.exportLibrary(nullptr);
  EXPECT_TRUE(f.model.errorMessage()) << "a failed write is reported";
}

// Colours or gradients alone are enough to export. The temporary fixtures live to the end of their
// statement, long enough for the call on their model.
TEST(ColorLibraryFooter, ExportNeedsAColourOrAGradient) {
  EXPECT_FALSE(LibraryFixture().model.canExport());
  EXPECT_TRUE(LibraryFixture({"P", {swatch("A")}}).model.canExport());
  EXPECT_TRUE(LibraryFixture({}, {gradientNamed("G")}).model.canExport());
}

TEST(ColorLibraryFooter, AScreenPickAddsANewSwatchEachTimeAndACancelNothing) {
  LibraryFixture f(twoColours());
  // The fake sampler keeps the callback unanswered, so the second request arrives while the first
  // is still open and must not reach the sampler.
  f.model.pickFromScreen();
  f.model.pickFromScreen();
  EXPECT_EQ(f.sampler->picks, 1) << "one sampler at a time";
  EXPECT_TRUE(f.model.isPickingFromScreen());
  f.sampler->pending(std::nullopt);
  EXPECT_FALSE(f.model.isPickingFromScreen());
  EXPECT_EQ(f.colors().size(), 2u);

  // Both rounds deliver the same colour and both add a swatch; there is no search for an equal
  // one. The number in the name is the swatch count after adding, so two swatches lead to 3 and
  // then 4.
  for (int i = 0; i < 2; ++i) {
    f.model.pickFromScreen();
    f.sampler->pending(RGBAColor{1.2, 0.5, -0.1, 1});
  }
  EXPECT_EQ(f.names(), (std::vector<std::string>{"A", "B", "Screen Color 3", "Screen Color 4"}));
  // The picked components are limited to 0...1 before they are stored: 1.2 becomes 1 and -0.1
  // becomes 0.
  EXPECT_EQ(f.colors()[3].color, (RGBAColor{1, 0.5, 0, 1}));
  EXPECT_EQ(f.model.selectedSwatch()->name, "Screen Color 4");
  EXPECT_FALSE(f.model.isPickingFromScreen());
}

}  // namespace
}  // namespace pictova
