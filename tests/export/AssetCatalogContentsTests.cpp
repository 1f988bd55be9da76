/*
 * Checks the JSON text an AssetCatalogContents object produces, down to indentation and the final
 * newline. Images are filled in with designated initializers, so a field that is not named keeps
 * its default and must leave no key behind. The tests then cover an empty image list, a nested
 * appearance list and the constant catalogRootText.
 */
#include <gtest/gtest.h>

#include "export/AssetCatalogContents.h"

namespace pictova {
namespace {

TEST(AssetCatalogContentsTests, WritesSortedKeysAndLeavesOutUnsetFields) {
  AssetCatalogContents contents;
  contents.images.push_back({.size = "1024x1024",
                             .idiom = "universal",
                             .filename = "AppIcon-1024.png",
                             .platform = "ios"});
  // Designated initializers must follow the declaration order, so size comes first here, while the
  // expected text runs from filename to size. Output in declaration order would therefore fail.
  contents.images.push_back({.size = "83.5x83.5",
                             .idiom = "ipad",
                             .filename = "AppIcon-ipad-83_5x83_5@2x.png",
                             .scale = "2x"});
  EXPECT_EQ(contents.jsonText(),
            "{\n"
            "  \"images\" : [\n"
            "    {\n"
            "      \"filename\" : \"AppIcon-1024.png\",\n"
            "      \"idiom\" : \"universal\",\n"
            "      \"platform\" : \"ios\",\n"
            "      \"size\" : \"1024x1024\"\n"
            "    },\n"
            "    {\n"
            "      \"filename\" : \"AppIcon-ipad-83_5x83_5@2x.png\",\n"
            "      \"idiom\" : \"ipad\",\n"
            "      \"scale\" : \"2x\",\n"
            "      \"size\" : \"83.5x83.5\"\n"
            "    }\n"
            "  ],\n"
            "  \"info\" : {\n"
            "    \"author\" : \"xcode\",\n"
            "    \"version\" : 1\n"
            "  }\n"
            "}\n");
}

TEST(AssetCatalogContentsTests, AppearancesAndAnEmptyImageList) {
  AssetCatalogContents contents;
  // With no images the key stays and its list closes on the same line as [], unlike the multi-line
  // form used once there is an entry.
  EXPECT_EQ(contents.jsonText(),
            "{\n  \"images\" : [],\n  \"info\" : {\n    \"author\" : \"xcode\",\n"
            "    \"version\" : 1\n  }\n}\n");

  contents.images.push_back({.size = "16x16",
                             .idiom = "mac",
                             .filename = "a.png",
                             .appearances = std::vector<AssetCatalogContents::Appearance>{
                                 {.appearance = "luminosity", .value = "dark"}}});
  // Searches for a fragment only. Its last line is the filename, which shows that the nested list
  // takes its sorted place among the plain keys.
  EXPECT_NE(contents.jsonText().find("      \"appearances\" : [\n"
                                     "        {\n"
                                     "          \"appearance\" : \"luminosity\",\n"
                                     "          \"value\" : \"dark\"\n"
                                     "        }\n"
                                     "      ],\n"
                                     "      \"filename\" : \"a.png\",\n"),
            std::string::npos);
}

TEST(AssetCatalogContentsTests, CatalogRootTextIsXcodesOwn) {
  EXPECT_EQ(AssetCatalogContents::catalogRootText,
            "{\n  \"info\" : { \"author\" : \"xcode\", \"version\" : 1 }\n}\n");
  // The size counts newlines but no terminating null: 2 for the opening line, 49 for the info line
  // and 2 for the closing one.
  EXPECT_EQ(AssetCatalogContents::catalogRootText.size(), 53u);
}

}  // namespace
}  // namespace pictova
