/*
 * Checks writing, reading and naming of gradient files. Gradients are normalised on the way, so
 * results are compared with normalized() and not with the raw input. Failures come in two kinds:
 * FileError for a file that is too large, of the wrong format or too new, and JsonDecodingError
 * for a body that does not decode. bodyText starts from a valid file and changes its two header
 * fields, so that a test can vary one thing at a time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/ColorPaletteTransferDocument.h"
#include "model/FileError.h"
#include "model/GradientTransferDocument.h"
#include "model/JsonDecodingError.h"
#include "model/JsonText.h"
#include "model/ProjectJsonFixtures.h"

namespace pictova {
namespace {

std::string bodyText(const std::string& format, int version) {
  // Starting from real output keeps the gradient part valid, so a failure can be put down to the
  // header values passed in.
  nlohmann::json body = parseJson(GradientTransferDocument{IconGradient::makeDefault()}.fileData());
  body["format"] = format;
  body["schemaVersion"] = version;
  return jsonText(body, JsonStyle::compact);
}

// Returns the code of the expected FileError. A decoding error of the other type passes through,
// and accepted input throws, so both fail the calling test.
FileError::Code fileErrorOf(std::string_view bytes) {
  try {
    GradientTransferDocument::decodeGradient(bytes);
  } catch (const FileError& error) {
    return error.code();
  }
  throw std::runtime_error("gradient was accepted");
}

TEST(GradientFile, WritesAndReadsTheNormalisedGradient) {
  IconGradient gradient = IconGradient::makeDefault();
  gradient.name = "  Sunset ";
  gradient.radius = 9;
  // Puts the two stops out of order, so that the comparison also covers sorting.
  std::swap(gradient.stops[0].location, gradient.stops[1].location);
  const std::string data = GradientTransferDocument{gradient}.fileData();
  EXPECT_EQ(GradientTransferDocument::decodeGradient(data), gradient.normalized());
  const auto body = parseJson(data);
  EXPECT_EQ(body["format"], "Pictova Gradient");
  EXPECT_EQ(body["schemaVersion"], 1);
  // Pins the exact layout: two-space indent, a space on both sides of the colon, and format before
  // gradient.
  EXPECT_TRUE(data.starts_with("{\n  \"format\" : \"Pictova Gradient\",\n  \"gradient\" : {"));

  // JSON has no way to write infinity, so saving throws and produces no file text.
  gradient.angle = INFINITY;
  EXPECT_THROW(GradientTransferDocument{gradient}.fileData(), JsonEncodingError);
}

// A hand-written file is normalised on reading: clamped values, stops
// sorted by location, a name.
TEST(GradientFile, HandWrittenFileIsNormalisedOnReading) {
  auto body = parseJson(bodyText("Pictova Gradient", 1));
  // A reference into body, so the edits below change the text that is decoded later.
  auto& g = body["gradient"];
  g["name"] = "   ";
  g["radius"] = -3;
  g["centerX"] = 7;
  // This stop is clamped from 2 to 1 and then sorted behind the one at 0.25, so the first stop in
  // the file is the second one read. Its colour moves with it, with red clamped from 4 to 1.
  g["stops"][0]["location"] = 2;
  g["stops"][0]["color"] = {{"red", 4}, {"green", 0}, {"blue", 0}, {"alpha", 1}};
  g["stops"][1]["location"] = 0.25;

  const IconGradient read =
      GradientTransferDocument::decodeGradient(jsonText(body, JsonStyle::compact));
  EXPECT_EQ(read, read.normalized());
  EXPECT_EQ(read.name, "Gradient");
  EXPECT_GE(read.radius, 0);
  EXPECT_LE(read.centerX, 1);
  ASSERT_EQ(read.stops.size(), 2u);
  EXPECT_EQ(read.stops[0].location, 0.25);
  EXPECT_EQ(read.stops[1].location, 1);
  EXPECT_EQ(read.stops[1].color, (RGBAColor{1, 0, 0, 1}));

  // No stops at all still reads as a gradient with one.
  g["stops"] = nlohmann::json::array();
  EXPECT_FALSE(
      GradientTransferDocument::decodeGradient(jsonText(body, JsonStyle::compact)).stops.empty());
}

TEST(GradientFile, WrongMarkerOrNewerVersionIsACorruptFile) {
  // Version 2 is refused while 0 and 1 are read. The marker is compared with case, so a small g is
  // enough to refuse the file.
  EXPECT_EQ(fileErrorOf(bodyText("Pictova Gradient", 2)), FileError::Code::readCorruptFile);
  EXPECT_EQ(fileErrorOf(bodyText("Pictova gradient", 1)), FileError::Code::readCorruptFile);
  EXPECT_NO_THROW(GradientTransferDocument::decodeGradient(bodyText("Pictova Gradient", 0)));
  EXPECT_NO_THROW(GradientTransferDocument::decodeGradient(bodyText("Pictova Gradient", 1)));
  EXPECT_EQ(fileErrorOf(testing::UntouchedInput(GradientTransferDocument::maxFileBytes + 1).text()),
            FileError::Code::readTooLarge);
}

TEST(GradientFile, BodiesThatDoNotDecodeFailWithTheDecodersError) {
  auto body = parseJson(bodyText("Pictova Gradient", 1));
  body.erase("gradient");
  // A palette file has no gradient key either. It fails with that missing key and not as a corrupt
  // file, so the body is decoded before the format marker is judged.
  const auto palette =
      ColorPaletteTransferDocument(ProjectColorPalette{"Brand", {}}, {}).fileData();
  for (const std::string& bytes : {jsonText(body, JsonStyle::compact), palette}) {
    try {
      GradientTransferDocument::decodeGradient(bytes);
      FAIL();
    } catch (const JsonDecodingError& error) {
      EXPECT_EQ(error.kind(), JsonDecodingError::Kind::keyMissing);
      EXPECT_EQ(error.path(), "gradient");
    }
  }
  auto unknownKind = parseJson(bodyText("Pictova Gradient", 1));
  // An unknown kind is an error and is not replaced by a default, unlike numbers out of range,
  // which are clamped.
  unknownKind["gradient"]["kind"] = "conic";
  EXPECT_THROW(GradientTransferDocument::decodeGradient(jsonText(unknownKind, JsonStyle::compact)),
               JsonDecodingError);
}

TEST(GradientFile, OfferedNameIsTrimmedAndCleaned) {
  // Outer spaces are trimmed, slashes become dashes and control characters are dropped, an inner
  // tab included. "../../x" keeps its dots but loses its slashes, so it stays a single file name.
  // If nothing is left, the name is "Gradient". One literal is split after \x01 because the
  // following c would otherwise be read as part of the hex escape.
  const std::pair<std::string, std::string> cases[] = {{"  Sunset \n", "Sunset.icongradient"},
                                                       {"   ", "Gradient.icongradient"},
                                                       {"", "Gradient.icongradient"},
                                                       {"Dawn/Dusk", "Dawn-Dusk.icongradient"},
                                                       {"../../x", "..-..-x.icongradient"},
                                                       {"a\tb\x01"
                                                        "c\u0085d",
                                                        "abcd.icongradient"},
                                                       {"\x7f\x1b", "Gradient.icongradient"},
                                                       {"Blå ✦", "Blå ✦.icongradient"}};
  for (const auto& [name, expected] : cases) {
    IconGradient gradient;
    gradient.name = name;
    EXPECT_EQ(GradientTransferDocument::suggestedFileName(gradient), expected) << name;
  }
}

TEST(GradientFile, ReadsOnlyRegularFiles) {
  testing::TemporaryFolder folder;
  const IconGradient gradient = IconGradient::makeDefault();
  testing::writeFile(folder / "g.icongradient", GradientTransferDocument{gradient}.fileData());
  EXPECT_EQ(GradientTransferDocument::readFile(folder / "g.icongradient"), gradient.normalized());
  // A directory with the right extension exists and has a matching name, yet it is reported as a
  // corrupt file and not read.
  std::filesystem::create_directory(folder / "d.icongradient");
  try {
    GradientTransferDocument::readFile(folder / "d.icongradient");
    FAIL();
  } catch (const FileError& error) {
    EXPECT_EQ(error.code(), FileError::Code::readCorruptFile);
  }
}

}  // namespace
}  // namespace pictova
