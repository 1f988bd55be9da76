#include "export/AssetCatalogContents.h"

#include "model/JsonCoding.h"
#include "model/JsonText.h"

namespace pictova {

namespace {

template <class Fields, class T>
void visitAppearance(Fields& fields, T& appearance) {
  fields("appearance", appearance.appearance);
  fields("value", appearance.value);
}

template <class Fields, class T>
void visitEntry(Fields& fields, T& entry) {
  fields("size", entry.size);
  fields("idiom", entry.idiom);
  fields("filename", entry.filename);
  fields("scale", entry.scale);
  fields("platform", entry.platform);
  fields("appearances", entry.appearances);
}

template <class Fields, class T>
void visitInfo(Fields& fields, T& info) {
  fields("author", info.author);
  fields("version", info.version);
}

template <class Fields, class T>
void visitContents(Fields& fields, T& contents) {
  fields("images", contents.images);
  fields("info", contents.info);
}

}  // namespace

// Found by the generic list and optional encoders of JsonCoding.
nlohmann::json encodeJson(const AssetCatalogContents::Appearance& value) {
  return encodeRecord(value, [](auto& fields, auto& record) { visitAppearance(fields, record); });
}

nlohmann::json encodeJson(const AssetCatalogContents::AppleEntry& value) {
  return encodeRecord(value, [](auto& fields, auto& record) { visitEntry(fields, record); });
}

nlohmann::json encodeJson(const AssetCatalogContents::AppleInfo& value) {
  return encodeRecord(value, [](auto& fields, auto& record) { visitInfo(fields, record); });
}

std::string AssetCatalogContents::jsonText() const {
  const auto object =
      encodeRecord(*this, [](auto& fields, auto& record) { visitContents(fields, record); });
  return pictova::jsonText(object, JsonStyle::pretty);
}

}  // namespace pictova
