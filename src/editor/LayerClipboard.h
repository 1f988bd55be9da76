#pragma once

#include <optional>
#include <vector>

#include "model/LayerClipboardPayload.h"
#include "model/SharedList.h"
#include "ui/LayerNumberLimit.h"

class QClipboard;

namespace pictova {

// Copied layers on the system clipboard, under the payload's own MIME type
// (so other Pictova windows and processes find them), with the layer names
// as plain text for other programs. The text is never read back as layers.
namespace LayerClipboard {

// Layers from the clipboard with a number beyond the limit every layer
// number keeps are not pasted.
inline constexpr double pastedNumberLimit = layerNumberLimit;

// Puts the payload on the clipboard; false, leaving the clipboard as it
// was, when it cannot be encoded.
bool write(const LayerClipboardPayload& payload, QClipboard& clipboard);

// The payload on the clipboard; none when there is none, it does not
// decode, or it holds a non-finite or huge number. Throws FileError
// readTooLarge when it holds more than a design may (SizeLimit.h).
std::optional<LayerClipboardPayload> read(const QClipboard& clipboard);

// Drops the mask of every layer whose mask references lead around a cycle
// (a layer masking itself included). Pasted data may hold such masks, and
// their copies would keep them.
void dropCyclicMasks(SharedList<IconLayer>& layers);

}  // namespace LayerClipboard

}  // namespace pictova
