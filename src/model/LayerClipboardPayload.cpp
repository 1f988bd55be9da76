#include "model/LayerClipboardPayload.h"

#include "model/FileError.h"
#include "model/ModelJson.h"
#include "model/ProjectJson.h"
#include "model/SizeLimit.h"

namespace pictova {

namespace {

template <class Coder, class Record>
void payloadFields(Coder& c, Record& r) {
  c("layers", r.layers);
  c("groups", r.groups);
}

}  // namespace

std::string LayerClipboardPayload::encoded(std::size_t limit) const {
  if (!layersWithinLimits(layers)) throw FileError(FileError::Code::writeTooLarge);
  std::string text = jsonText(
      encodeRecord(*this, [](auto& c, const LayerClipboardPayload& r) { payloadFields(c, r); }),
      JsonStyle::compact);
  requireReadableSize(text.size(), limit);
  return text;
}

LayerClipboardPayload LayerClipboardPayload::decode(std::string_view bytes, std::size_t limit) {
  if (bytes.size() > limit) throw FileError(FileError::Code::readTooLarge);
  LayerClipboardPayload payload;
  decodeRecord(parseJson(bytes), JsonPath(), payload,
               [](auto& c, LayerClipboardPayload& r) { payloadFields(c, r); });
  if (!layersWithinLimits(payload.layers)) throw FileError(FileError::Code::readTooLarge);
  return payload;
}

}  // namespace pictova
