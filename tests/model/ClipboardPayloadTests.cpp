/*
 * Checks the clipboard form of copied layers and groups, and that the declared file types match
 * the MIME description shipped with the program. Payloads are encoded to JSON text and decoded
 * again, with malformed and oversized input expected to throw. Pasting takes two steps: decode
 * returns the layers with the ids they were copied with, and IconProject::duplicateLayers then
 * gives the copies new ones.
 */
#include <gtest/gtest.h>

#include <set>

#include "TestPaths.h"
#include "model/FileError.h"
#include "model/JsonDecodingError.h"
#include "model/JsonText.h"
#include "model/LayerClipboardPayload.h"
#include "model/ProjectJsonFixtures.h"
#include "model/TypeIdentifiers.h"

namespace pictova {
namespace {

TEST(ClipboardPayload, RoundTripsWithImageBytes) {
  const LayerClipboardPayload empty;
  EXPECT_EQ(empty.encoded(), R"({"groups":[],"layers":[]})");
  EXPECT_EQ(LayerClipboardPayload::decode(empty.encoded()), empty);

  const IconProject project = testing::everyFieldProject();
  const LayerClipboardPayload payload{project.layers, project.groups};
  const auto decoded = LayerClipboardPayload::decode(payload.encoded());
  EXPECT_EQ(decoded, payload);
  // Guards the fixture: if its first layer carried no image, the round trip above would prove
  // nothing about image bytes.
  EXPECT_TRUE(decoded.layers[0].imageData);
}

TEST(ClipboardPayload, DecodingIsStrict) {
  // The bad inputs are, in turn, a missing groups key, a missing layers key, an object in place of
  // an array, a layer without fields, a top-level array, empty text, and bytes that are not JSON.
  // An unknown extra key is accepted.
  for (const char* bad : {R"({"layers":[]})", R"({"groups":[]})", R"({"layers":{},"groups":[]})",
                          R"({"layers":[{}],"groups":[]})", R"([])", "", "\x89PNG"})
    EXPECT_THROW(LayerClipboardPayload::decode(bad), JsonDecodingError) << bad;
  EXPECT_NO_THROW(LayerClipboardPayload::decode(R"({"layers":[],"groups":[],"extra":1})"));

  // One byte over the limit gives a FileError and not a JsonDecodingError, so callers can tell too
  // large from malformed. FAIL is reached if nothing is thrown.
  try {
    LayerClipboardPayload::decode(
        testing::UntouchedInput(LayerClipboardPayload::maxBytes + 1).text());
    FAIL();
  } catch (const FileError& error) {
    EXPECT_EQ(error.code(), FileError::Code::readTooLarge);
  }
}

TEST(ClipboardPayload, DuplicateIdsArePastedAsDistinctLayers) {
  IconLayer layer;
  LayerGroup group;
  layer.groupID = group.id;
  const LayerClipboardPayload payload{{layer, layer, layer}, {group}};
  const auto decoded = LayerClipboardPayload::decode(payload.encoded());
  ASSERT_EQ(decoded.layers.size(), 3u);

  // All three decoded layers still share one id here. A set of three ids without the old one
  // proves that each copy got its own.
  const auto [pasted, pastedGroups] =
      IconProject::duplicateLayers(decoded.layers, decoded.groups, 24, -24);
  std::set<Uuid> ids;
  for (const auto& copy : pasted) ids.insert(copy.id);
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_FALSE(ids.contains(layer.id));
}

TEST(TypeIdentifiers, AreDeclaredInTheSharedMimeInfoFile) {
  EXPECT_EQ(iconProjectPackage.identifier, "tamarek.pictova.project");
  EXPECT_EQ(colorPaletteDocument.identifier, "tamarek.pictova.color-palette");
  EXPECT_EQ(layerClipboardData.identifier, "tamarek.pictova.layers");
  EXPECT_EQ(gradientDocument.identifier, "tamarek.pictova.gradient");
  EXPECT_EQ(gradientDocument.fileExtension, "icongradient");

  const std::string xml = testing::readFile(PICTOVA_SOURCE_DIR "/resources/mime/pictova.xml");
  for (const auto& type :
       {iconProjectPackage, colorPaletteDocument, layerClipboardData, gradientDocument}) {
    // The search includes both quotation marks, so a type that is merely the beginning of a longer
    // one does not count as found.
    EXPECT_NE(xml.find("type=\"" + std::string(type.mimeType) + "\""), std::string::npos)
        << type.identifier;
    // A type without a file extension has no file pattern to look for.
    if (!type.fileExtension.empty()) {
      EXPECT_NE(xml.find("pattern=\"*." + std::string(type.fileExtension) + "\""),
                std::string::npos)
          << type.identifier;
    }
  }
}

}  // namespace
}  // namespace pictova
