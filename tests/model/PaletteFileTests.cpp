/*
 * Tests the palette file from its in-memory document to its bytes and back. Building a
 * ColorPaletteTransferDocument normalises the palette and gradients, fileData writes them as JSON,
 * and decodePalette checks and normalises what it reads. The refusal tests start from a small
 * valid body, spoil one or two fields and look at the kind of error that comes out. Inputs that
 * are too large raise FileError, while faults in the content raise ColorPaletteFormatError.
 */
#include <gtest/gtest.h>

#include "model/ColorPaletteFormatError.h"
#include "model/ColorPaletteTransferDocument.h"
#include "model/FileError.h"
#include "model/GradientTransferDocument.h"
#include "model/JsonText.h"
#include "model/ProjectJsonFixtures.h"

namespace pictova {
namespace {

using PaletteKind = ColorPaletteFormatError::Kind;

// Returns the reason for a refusal. An accepted palette becomes a runtime_error, and errors of
// another type pass through, so either one fails the calling test.
ColorPaletteFormatError::Kind failureOf(std::string_view bytes) {
  try {
    ColorPaletteTransferDocument::decodePalette(bytes);
  } catch (const ColorPaletteFormatError& error) {
    return error.kind();
  }
  throw std::runtime_error("palette was accepted");
}

// The smallest body that decodes, without a "gradients" key. The empty list is spelled array()
// because empty braces would give null.
nlohmann::json body(int version = 2) {
  return {{"format", "Pictova Color Palette"},
          {"schemaVersion", version},
          {"name", "Brand"},
          {"colors", nlohmann::json::array()}};
}

std::string text(const nlohmann::json& value) { return jsonText(value, JsonStyle::compact); }

TEST(PaletteFile, WritesNormalisedPaletteAndReadsItBack) {
  // Each part needs normalising: spaces around the name, a blank colour name, and red and green
  // outside 0 to 1.
  ProjectColorPalette palette{"  Brand  ", {{Uuid::generate(), " ", {1.5, -1, 0.5, 1}}}};
  auto gradient = IconGradient::makeDefault();
  gradient.stops[0].location = 0.9;  // out of order until normalised
  const ColorPaletteTransferDocument document(palette, {gradient});
  EXPECT_EQ(document.palette, palette.normalized());
  EXPECT_EQ(document.gradients, std::vector<IconGradient>{gradient.normalized()});

  const std::string data = document.fileData();
  // Keys are written in alphabetical order, so "colors" comes first.
  EXPECT_TRUE(data.starts_with("{\n  \"colors\" : [\n"));
  EXPECT_EQ(ColorPaletteTransferDocument::decodePalette(data), document);
  EXPECT_EQ(parseJson(data)["format"], "Pictova Color Palette");
  EXPECT_EQ(parseJson(data)["schemaVersion"], 2);
}

// A hand-written file is normalised on reading, as an imported one would be.
TEST(PaletteFile, HandWrittenFileIsNormalisedOnReading) {
  auto gradient = IconGradient::makeDefault();
  // The values are spoiled in the parsed JSON because the constructor would already have
  // normalised them.
  auto written =
      parseJson(ColorPaletteTransferDocument(
                    ProjectColorPalette{"Brand", {{Uuid::generate(), "Ink", {}}}}, {gradient})
                    .fileData());
  written["name"] = "  Brand  ";
  written["colors"][0]["name"] = " ";
  // Each component is clamped to 0 to 1: red 1.5 becomes 1, green -1 becomes 0, alpha 2 becomes 1,
  // and blue stays 0.5.
  written["colors"][0]["color"] = {{"red", 1.5}, {"green", -1}, {"blue", 0.5}, {"alpha", 2}};
  written["gradients"][0]["name"] = "";
  written["gradients"][0]["radius"] = 9;
  written["gradients"][0]["stops"][0]["location"] = 0.9;
  written["gradients"][0]["stops"][1]["location"] = -4;

  const auto read = ColorPaletteTransferDocument::decodePalette(text(written));
  EXPECT_EQ(read.palette.name, "Brand");
  ASSERT_EQ(read.palette.colors.size(), 1u);
  // A blank colour name is replaced by one numbered from the colour's place in the list, counting
  // from 1.
  EXPECT_EQ(read.palette.colors[0].name, "Color 1");
  EXPECT_EQ(read.palette.colors[0].color, (RGBAColor{1, 0, 0.5, 1}));
  ASSERT_EQ(read.gradients.size(), 1u);
  const IconGradient& g = read.gradients[0];
  EXPECT_EQ(g.name, "Gradient");
  EXPECT_EQ(g.radius, 2);
  ASSERT_EQ(g.stops.size(), 2u);
  EXPECT_EQ(g.stops[0].location, 0);  // clamped, then sorted first
  EXPECT_EQ(g.stops[1].location, 0.9);
  // Normalising a second time must change nothing, or a file would alter each time it is read and
  // saved.
  EXPECT_EQ(g, g.normalized());
}

TEST(PaletteFile, GradientsAreOptionalOnReadingAndAlwaysWritten) {
  const auto read = ColorPaletteTransferDocument::decodePalette(text(body()));
  EXPECT_TRUE(read.gradients.empty());
  EXPECT_EQ(parseJson(read.fileData())["gradients"], nlohmann::json::array());
  auto withNull = body();
  withNull["gradients"] = nullptr;
  EXPECT_TRUE(ColorPaletteTransferDocument::decodePalette(text(withNull)).gradients.empty());
  // Only versions above the current 2 are refused; there is no lower limit, so even -3 is read.
  EXPECT_EQ(ColorPaletteTransferDocument::decodePalette(text(body(1))).palette.name, "Brand");
  EXPECT_EQ(ColorPaletteTransferDocument::decodePalette(text(body(-3))).palette.name, "Brand");
}

// The version is judged last. Version 9 with a wrong marker and version 3 with a text for its
// colours are both invalid files; only a version 3 body that is otherwise sound is reported as
// newer. Project documents work the other way round and check the version first.
TEST(PaletteFile, ChecksComeInOrder) {
  auto wrongCase = body();
  wrongCase["format"] = "pictova color palette";
  auto noName = body();
  noName.erase("name");
  auto newerAndWrongMarker = body(9);
  newerAndWrongMarker["format"] = "Other";
  auto newerAndBroken = body(3);
  newerAndBroken["colors"] = "none";

  EXPECT_EQ(failureOf("not json"), PaletteKind::invalidFile);
  EXPECT_EQ(failureOf(text(wrongCase)), PaletteKind::invalidFile);
  EXPECT_EQ(failureOf(text(noName)), PaletteKind::invalidFile);
  EXPECT_EQ(failureOf(text(newerAndWrongMarker)), PaletteKind::invalidFile);
  EXPECT_EQ(failureOf(text(newerAndBroken)), PaletteKind::invalidFile);
  EXPECT_EQ(failureOf(text(body(3))), PaletteKind::newerVersion);

  // A gradient file has neither name nor colours.
  const GradientTransferDocument gradientFile{IconGradient::makeDefault()};
  EXPECT_EQ(failureOf(gradientFile.fileData()), PaletteKind::invalidFile);
}

TEST(PaletteFile, MessagesShowPlainNumbers) {
  try {
    ColorPaletteTransferDocument::decodePalette(text(body(1000)));
    FAIL();
  } catch (const ColorPaletteFormatError& error) {
    EXPECT_EQ(error.value(), 1000);
    // The number is written without a thousands separator, as 1000 and not 1,000.
    EXPECT_EQ(error.description(),
              "This palette uses format version 1000, which is newer than this app supports.");
  }
  EXPECT_EQ(ColorPaletteFormatError(PaletteKind::tooManyColors, 5000).description(),
            "This palette contains an unsupported number of colors: 5000.");
  EXPECT_EQ(ColorPaletteFormatError(PaletteKind::invalidFile).description(),
            "This is not a valid Pictova color palette.");
}

TEST(PaletteFile, TooManyColorsAndOversizeInputAreRefused) {
  auto many = body();
  // The same swatch, identifier included, is added again and again, so the count also shows that
  // repeated identifiers are not merged.
  const auto swatch =
      nlohmann::json{{"id", Uuid::generate().text()},
                     {"name", "c"},
                     {"color", {{"red", 0}, {"green", 0}, {"blue", 0}, {"alpha", 1}}}};
  many["colors"] = nlohmann::json::array();
  for (std::size_t i = 0; i < ColorPaletteTransferDocument::maxColors; ++i)
    many["colors"].push_back(swatch);
  EXPECT_EQ(ColorPaletteTransferDocument::decodePalette(text(many)).palette.colors.size(),
            ColorPaletteTransferDocument::maxColors);
  // The limit itself is allowed. One more colour is refused, and the error carries the count
  // found, 4097.
  many["colors"].push_back(swatch);
  try {
    ColorPaletteTransferDocument::decodePalette(text(many));
    FAIL();
  } catch (const ColorPaletteFormatError& error) {
    EXPECT_EQ(error.kind(), PaletteKind::tooManyColors);
    EXPECT_EQ(error.value(), 4097);
  }

  // One byte over the limit is enough, and the refusal is about size, not about the content.
  const testing::UntouchedInput huge(ColorPaletteTransferDocument::maxFileBytes + 1);
  try {
    ColorPaletteTransferDocument::decodePalette(huge.text());
    FAIL();
  } catch (const FileError& error) {
    EXPECT_EQ(error.code(), FileError::Code::readTooLarge);
  }
}

TEST(PaletteFile, ReadsOnlyRegularFiles) {
  testing::TemporaryFolder folder;
  const ColorPaletteTransferDocument document(ProjectColorPalette{"Brand", {}}, {});
  testing::writeFile(folder / "Brand.iconpalette", document.fileData());
  EXPECT_EQ(ColorPaletteTransferDocument::readFile(folder / "Brand.iconpalette"), document);
  // A folder with the right extension is refused as an invalid palette, not as a FileError.
  std::filesystem::create_directory(folder / "Folder.iconpalette");
  EXPECT_THROW(ColorPaletteTransferDocument::readFile(folder / "Folder.iconpalette"),
               ColorPaletteFormatError);
}

}  // namespace
}  // namespace pictova
