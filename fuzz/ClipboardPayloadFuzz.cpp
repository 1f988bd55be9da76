// Layers on the clipboard come from any program: a payload that decodes must
// encode and decode back to the same payload, and pasting it (duplication
// with remapped groups and masks) must cope with whatever it holds.

#include "FuzzInput.h"
#include "model/Error.h"
#include "model/IconProject.h"
#include "model/LayerClipboardPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictova;
  try {
    const auto payload = LayerClipboardPayload::decode(fuzz::textOf(data, size));
    fuzz::check(LayerClipboardPayload::decode(payload.encoded()) == payload,
                "clipboard payload reads back equal");
    IconProject::duplicateLayers(payload.layers, payload.groups, 24, -24);
  } catch (const Error&) {
  }
  return 0;
}
