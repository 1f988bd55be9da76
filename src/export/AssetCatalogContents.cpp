/*
 * Turns the catalog structs into JSON through constexpr tables that pair each key with a member
 * pointer. jsonText writes the outer table, and the nested structs go through the encodeJson
 * overloads, each of which hands its value to the table for its type.
 */
#include "export/AssetCatalogContents.h"

#include "model/JsonRecord.h"
#include "model/JsonText.h"

namespace pictova {

namespace {

constexpr JsonRecord appearanceRecord{
    requiredKey("appearance", &AssetCatalogContents::Appearance::appearance),
    requiredKey("value", &AssetCatalogContents::Appearance::value),
};

// A field added to AppleEntry reaches the file only once it has a row here.
constexpr JsonRecord entryRecord{
    requiredKey("size", &AssetCatalogContents::AppleEntry::size),
    requiredKey("idiom", &AssetCatalogContents::AppleEntry::idiom),
    requiredKey("filename", &AssetCatalogContents::AppleEntry::filename),
    optionalKey("scale", &AssetCatalogContents::AppleEntry::scale),
    optionalKey("platform", &AssetCatalogContents::AppleEntry::platform),
    optionalKey("appearances", &AssetCatalogContents::AppleEntry::appearances),
};

constexpr JsonRecord infoRecord{
    requiredKey("author", &AssetCatalogContents::AppleInfo::author),
    requiredKey("version", &AssetCatalogContents::AppleInfo::version),
};

constexpr JsonRecord contentsRecord{
    requiredKey("images", &AssetCatalogContents::images),
    requiredKey("info", &AssetCatalogContents::info),
};

}  // namespace

// Found by the generic list and optional encoders of JsonCoding.
nlohmann::json encodeJson(const AssetCatalogContents::Appearance& value) {
  return appearanceRecord.write(value);
}

nlohmann::json encodeJson(const AssetCatalogContents::AppleEntry& value) {
  return entryRecord.write(value);
}

nlohmann::json encodeJson(const AssetCatalogContents::AppleInfo& value) {
  return infoRecord.write(value);
}

std::string AssetCatalogContents::jsonText() const {
  // The qualification is needed: inside this member the plain name finds the member itself, which
  // takes no arguments and hides the free function.
  return pictova::jsonText(contentsRecord.write(*this), JsonStyle::pretty);
}

}  // namespace pictova
