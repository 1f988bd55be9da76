/*
 * Converts copied layers and their groups to compact JSON and back through one shared key table,
 * holding both directions to the same byte and layer limits.
 */
#include "model/LayerClipboardPayload.h"

#include "model/FileError.h"
#include "model/JsonRecord.h"
#include "model/ModelJson.h"
#include "model/ProjectJson.h"
#include "model/SizeLimit.h"

namespace pictova {

namespace {

constexpr JsonRecord payloadRecord{
    requiredKey("layers", &LayerClipboardPayload::layers),
    requiredKey("groups", &LayerClipboardPayload::groups),
};

}  // namespace

std::string LayerClipboardPayload::encoded(std::size_t limit) const {
  if (!layersWithinLimits(layers)) throw FileError(FileError::Code::writeTooLarge);
  std::string text = jsonText(payloadRecord.write(*this), JsonStyle::compact);
  requireReadableSize(text.size(), limit);
  return text;
}

LayerClipboardPayload LayerClipboardPayload::decode(std::string_view bytes, std::size_t limit) {
  // Refused before parsing, so oversized input never becomes a tree; exactly `limit` bytes still
  // pass. The layer limits have to wait until the layers are decoded.
  if (bytes.size() > limit) throw FileError(FileError::Code::readTooLarge);
  LayerClipboardPayload payload;
  payloadRecord.read(parseJson(bytes), JsonPath(), payload);
  if (!layersWithinLimits(payload.layers)) throw FileError(FileError::Code::readTooLarge);
  return payload;
}

}  // namespace pictova
