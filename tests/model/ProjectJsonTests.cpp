/*
 * Checks how layers, gradients, palettes and whole projects turn into JSON and back, and which
 * error kind and path a bad document reports. Most tests encode a valid value to a tree, break or
 * drop one key, and decode the result, so a failure can be traced to that key. The fixture with
 * each optional layer field set drives the key-by-key loops, while a default layer shows the
 * smallest form. The last tests compare the directly written text with the text of the tree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/ProjectJson.h"
#include "model/ProjectJsonFixtures.h"

namespace pictova {
namespace {

using JsonKind = JsonDecodingError::Kind;
using testing::everyFieldLayer;
using testing::everyFieldProject;

// Reads `document` as a one-element layer list and reports the failure.
std::optional<JsonDecodingError> layerListFailure(const nlohmann::json& layer) {
  // Going through text and the list decoder, not decodeLayer, is what puts the "[0]" in front of
  // the reported paths. Other exception types are not caught and fail the calling test.
  try {
    decodeLayersJson(jsonText(nlohmann::json::array({layer}), JsonStyle::compact));
  } catch (const JsonDecodingError& error) {
    return error;
  }
  return std::nullopt;
}

// Decodes straight from the tree with an empty path; a decoding error passes through to the
// caller.
IconLayer decodeLayer(const nlohmann::json& layer) {
  IconLayer out;
  decodeJson(layer, JsonPath(), out);
  return out;
}

// The optional-key test treats each key outside this list as optional, so a new required key must
// be added here as well as to the decoder.
const char* const kRequiredLayerKeys[] = {
    "id",   "name",    "kind",         "shape",     "symbolName", "text",         "transform",
    "fill", "opacity", "cornerRadius", "isVisible", "isLocked",   "shadowRadius", "shadowOpacity"};

TEST(ProjectJson, EveryRequiredLayerKeyIsRequired) {
  const auto full =
      encodeJson(everyFieldLayer(LayerKind::image, "11111111-1111-4111-8111-111111111111"));
  // 14 required keys plus 36 optional ones. A new layer field changes the count, a reminder to set
  // it in the fixture; otherwise the loops below would not cover it.
  ASSERT_EQ(full.size(), 50u);
  for (const char* key : kRequiredLayerKeys) {
    auto missing = full;
    missing.erase(key);
    auto failure = layerListFailure(missing);
    ASSERT_TRUE(failure) << key;
    EXPECT_EQ(failure->kind(), JsonKind::keyMissing) << key;
    EXPECT_EQ(failure->path(), std::string("[0].") + key);
    EXPECT_EQ(
        failure->description(),
        std::string("The data couldn’t be read because the key “[0].") + key + "” is missing.");

    // A null under a required key is told apart from an absent key: valueMissing here, keyMissing
    // above.
    auto null = full;
    null[key] = nullptr;
    failure = layerListFailure(null);
    ASSERT_TRUE(failure) << key;
    EXPECT_EQ(failure->kind(), JsonKind::valueMissing) << key;
  }
}

TEST(ProjectJson, OptionalKeysMissingOrNullAreNotSetButWrongTypesFail) {
  const auto full =
      encodeJson(everyFieldLayer(LayerKind::image, "11111111-1111-4111-8111-111111111111"));
  for (const auto& [key, value] : full.items()) {
    if (std::find(std::begin(kRequiredLayerKeys), std::end(kRequiredLayerKeys), key) !=
        std::end(kRequiredLayerKeys))
      continue;
    auto missing = full;
    missing.erase(key);
    auto null = full;
    null[key] = nullptr;
    // Both read as the unset field: writing them again leaves the key out.
    EXPECT_EQ(encodeJson(decodeLayer(missing)), missing) << key;
    // The expected value is the tree without the key, not the one with null, so an unset field
    // must never be written as null.
    EXPECT_EQ(encodeJson(decodeLayer(null)), missing) << key;

    auto wrong = full;
    // Picks a value of the other type: string fields get the number 7, and the rest, whether
    // numbers, booleans or objects, get the string "7".
    wrong[key] = value.is_string() ? nlohmann::json(7) : nlohmann::json("7");
    const auto failure = layerListFailure(wrong);
    ASSERT_TRUE(failure) << key;
    EXPECT_EQ(failure->path(), "[0]." + key);
  }
}

TEST(ProjectJson, LayerValuesReadStrictly) {
  // A default layer lacks the optional keys, so the cases below add keys such as blendMode and
  // fontSize but replace opacity or fill.
  const auto base = encodeJson(IconLayer{});
  struct Case {
    const char* key;
    nlohmann::json value;
    JsonKind kind;
  };
  // wrongType means the JSON type itself does not fit, as 1 for a boolean; malformedValue means a
  // string that cannot be read as the enum, base64 or UUID. The last case leaves alpha out, so the
  // error comes from inside the nested colour.
  const Case failures[] = {
      {"kind", "Symbol", JsonKind::malformedValue},
      {"blendMode", "hardLight", JsonKind::malformedValue},
      {"opacity", "1", JsonKind::wrongType},
      {"isVisible", 1, JsonKind::wrongType},
      {"fontSize", "12", JsonKind::wrongType},
      {"imageData", "not base64!", JsonKind::malformedValue},
      {"id", "not-a-uuid", JsonKind::malformedValue},
      {"transform", nlohmann::json::array(), JsonKind::wrongType},
      {"fill", nlohmann::json{{"red", 1}, {"green", 1}, {"blue", 1}}, JsonKind::keyMissing}};
  for (const auto& c : failures) {
    auto layer = base;
    layer[c.key] = c.value;
    const auto failure = layerListFailure(layer);
    ASSERT_TRUE(failure) << c.key;
    EXPECT_EQ(failure->kind(), c.kind) << c.key;
  }

  // Strict about types, but not about ranges: the integer 1 reads as 1.0, and a rotation of 400
  // and an alpha of 1.5 are kept without wrapping or clamping.
  auto layer = base;
  layer["opacity"] = 1;
  layer["transform"]["rotation"] = 400;
  layer["fill"]["alpha"] = 1.5;
  layer["unknownKey"] = {{"anything", true}};
  layer["gradientEnabled"] = false;
  const IconLayer read = decodeLayer(layer);
  EXPECT_EQ(read.opacity, 1.0);
  EXPECT_EQ(read.transform.rotation, 400);
  EXPECT_EQ(read.fill.alpha, 1.5);
  // An explicit false must stay distinct from unset, or the key would vanish on the next write.
  EXPECT_EQ(read.gradientEnabled, std::optional<bool>(false));
  const auto written = encodeJson(read);
  EXPECT_FALSE(written.contains("unknownKey"));
  EXPECT_EQ(written["gradientEnabled"], false);
}

TEST(ProjectJson, LayerWithoutOptionalsHasExactlyTheRequiredKeys) {
  const auto written = encodeJson(IconLayer{});
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  std::vector<std::string> required(std::begin(kRequiredLayerKeys), std::end(kRequiredLayerKeys));
  // The tree lists object keys in sorted order, so the required keys are sorted before comparing.
  std::sort(required.begin(), required.end());
  EXPECT_EQ(keys, required);
}

TEST(ProjectJson, ImageBytesAreBase64) {
  IconLayer layer;
  layer.imageData = testing::bytesOf("abc");
  EXPECT_EQ(encodeJson(layer)["imageData"], "YWJj");
}

TEST(ProjectJson, FirstBadElementFailsTheWholeList) {
  auto layers = encodeJson(std::vector<IconLayer>(4));
  // Two elements are broken so that the reported path shows which one is met first: reading stops
  // at index 2 and never reports the missing id at index 3.
  layers[2].erase("transform");
  layers[3].erase("id");
  try {
    decodeLayersJson(jsonText(layers, JsonStyle::compact));
    FAIL();
  } catch (const JsonDecodingError& error) {
    EXPECT_EQ(error.kind(), JsonKind::keyMissing);
    EXPECT_EQ(error.path(), "[2].transform");
  }
}

TEST(ProjectJson, GradientsAndPalettesReadAsStored) {
  auto gradient = IconGradient::makeDefault();
  // With the locations swapped, a decoder that sorted the stops would change the gradient and fail
  // the comparison.
  std::swap(gradient.stops[0].location, gradient.stops[1].location);  // descending
  IconGradient read;
  decodeJson(encodeJson(gradient), JsonPath(), read);
  EXPECT_EQ(read, gradient);

  auto noStops = encodeJson(gradient);
  noStops["stops"] = nlohmann::json::array();
  // read still holds the stops of the previous decode, so this also shows that an empty list
  // replaces them.
  decodeJson(noStops, JsonPath(), read);
  EXPECT_TRUE(read.stops.empty());

  auto noAngle = encodeJson(gradient);
  noAngle.erase("angle");
  EXPECT_THROW(decodeJson(noAngle, JsonPath(), read), JsonDecodingError);

  ProjectColorPalette palette;
  EXPECT_THROW(decodeJson(nlohmann::json{{"colors", nlohmann::json::array()}}, JsonPath(), palette),
               JsonDecodingError);
  decodeJson(nlohmann::json{{"name", ""}, {"colors", nlohmann::json::array()}}, JsonPath(),
             palette);
  EXPECT_TRUE(palette.colors.empty());
}

TEST(ProjectJson, EmptyObjectReadsAsTheDefaultProject) {
  // Unlike a layer, a project has no required keys: whatever is absent takes its default.
  const IconProject read = decodeProjectJson("{}");
  EXPECT_EQ(read, IconProject{});
  EXPECT_EQ(read.schemaVersion, 4);
  EXPECT_EQ(read.targetOutputs, allExportTargets());

  // Null counts as absent here, and an empty targetOutputs gives the full default set, so a
  // project with no targets does not survive a reload.
  const IconProject withNulls =
      decodeProjectJson(R"({"name":null,"layers":null,"targetOutputs":[],"showSafeArea":null})");
  EXPECT_EQ(withNulls, IconProject{});

  // A stored version is kept as it is; 3 is not raised to the default 4.
  const IconProject named = decodeProjectJson(R"({"name":"","schemaVersion":3})");
  EXPECT_EQ(named.name, "");
  EXPECT_EQ(named.schemaVersion, 3);

  // The outputs form a set: the repeated "Website" collapses, and the order in the file does not
  // matter.
  const IconProject targets =
      decodeProjectJson(R"({"targetOutputs":["Website","Android","Website"]})");
  EXPECT_EQ(targets.targetOutputs, (ExportTargetSet{ExportTarget::android, ExportTarget::website}));

  // Target names are case-sensitive, and one unknown name fails the whole project instead of being
  // skipped.
  EXPECT_THROW(decodeProjectJson(R"({"targetOutputs":["website"]})"), JsonDecodingError);
  EXPECT_THROW(decodeProjectJson(R"({"showGrid":0})"), JsonDecodingError);
  EXPECT_THROW(decodeProjectJson("[]"), JsonDecodingError);
}

TEST(ProjectJson, VariantsRequireTheirKeys) {
  const auto project = encodeJson(everyFieldProject());
  for (const char* key : {"id", "platform", "appearance", "backgroundTop", "backgroundBottom",
                          "backgroundAngle", "layers", "groups"}) {
    auto broken = project;
    // The second variant is broken while the first stays whole, so the index in the path is
    // checked as well as the key.
    broken["variants"][1].erase(key);
    try {
      decodeProjectJson(jsonText(broken, JsonStyle::compact));
      FAIL() << key;
    } catch (const JsonDecodingError& error) {
      EXPECT_EQ(error.path(), std::string("variants[1].") + key);
    }
  }
  // pixelSize is the optional one: absent reads as unset, but a present value must be a whole
  // number, so 48.5 is refused and not rounded.
  auto sizeless = project;
  sizeless["variants"][0].erase("pixelSize");
  EXPECT_FALSE(decodeProjectJson(jsonText(sizeless, JsonStyle::compact)).variants[0].pixelSize);
  sizeless["variants"][0]["pixelSize"] = 48.5;
  EXPECT_THROW(decodeProjectJson(jsonText(sizeless, JsonStyle::compact)), JsonDecodingError);
}

TEST(ProjectJson, EveryFieldRoundTrips) {
  const IconProject project = everyFieldProject();
  for (auto style : {JsonStyle::pretty, JsonStyle::compact}) {
    const auto text = encodeProjectJson(project, style);
    EXPECT_EQ(decodeProjectJson(text), project);
    // Comparing texts as well catches differences that == on doubles cannot see, such as the
    // fixture's -0.0 against 0.0.
    EXPECT_EQ(encodeProjectJson(decodeProjectJson(text), style), text);
  }
  const auto layersText = encodeLayersJson(project.layers, JsonStyle::compact);
  EXPECT_EQ(decodeLayersJson(layersText), project.layers);
}

// Projects are written straight to text, never built as a tree first; the
// text must be byte for byte the tree's, which older versions wrote.
TEST(ProjectJson, WrittenTextIsTheTextOfTheTree) {
  // 100,000 is not a multiple of 3, so the base64 ends in padding: 33,334 groups of four, 133,336
  // characters. A writer that encodes in pieces must pad at the very end only.
  const IconProject project = testing::textHeavyProject(100'000);
  for (auto style : {JsonStyle::pretty, JsonStyle::compact}) {
    const std::string text = encodeProjectJson(project, style);
    EXPECT_EQ(testing::firstDifference(text, jsonText(encodeJson(project), style)),
              std::string::npos);
    // Invalid UTF-8 reads back as U+FFFD: the text read back is written again as it was.
    EXPECT_EQ(encodeProjectJson(decodeProjectJson(text), style), text);
    // The layer list has its own entry point, so it is compared separately, on the variant that
    // carries the large images.
    EXPECT_EQ(testing::firstDifference(encodeLayersJson(project.variants[0].layers, style),
                                       jsonText(encodeJson(project.variants[0].layers), style)),
              std::string::npos);
  }

  // A number without a JSON form is named by the same path.
  IconProject broken = project;
  // The number sits deep in a variant, so the direct writer has to keep track of its position to
  // name it.
  broken.variants[1].layers[0].opacity = std::nan("");
  try {
    encodeProjectJson(broken, JsonStyle::compact);
    FAIL() << "wrote a non-finite number";
  } catch (const JsonEncodingError& error) {
    EXPECT_EQ(error.path(), "variants[1].layers[0].opacity");
  }
}

}  // namespace
}  // namespace pictova
