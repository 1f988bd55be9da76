/*
 * Puts layers on a clipboard as JSON, with their names as plain text beside it, and reads them
 * back. Content that is absent, malformed or out of range reads as nothing, while content that is
 * too large throws. Breaking mask loops is a separate step that read() does not take.
 */
#include "editor/LayerClipboard.h"

#include <QClipboard>
#include <QMimeData>
#include <set>
#include <unordered_map>

#include "editor/FiniteNumbers.h"
#include "model/Error.h"
#include "model/FileError.h"
#include "model/TypeIdentifiers.h"

namespace pictova::LayerClipboard {

namespace {

QString payloadType() { return QString::fromUtf8(layerClipboardData.mimeType); }

}  // namespace

bool write(const LayerClipboardPayload& payload, QClipboard& clipboard) {
  std::string json;
  try {
    // Encoding comes first, so a failure leaves the clipboard as it was.
    json = payload.encoded();
  } catch (const Error&) {
    return false;
  }
  auto* data = new QMimeData;
  data->setData(payloadType(), QByteArray::fromStdString(json));
  QStringList names;
  for (const auto& layer : payload.layers) names << QString::fromStdString(layer.name);
  data->setText(names.join('\n'));
  // The clipboard takes ownership of the data.
  clipboard.setMimeData(data);
  return true;
}

std::optional<LayerClipboardPayload> read(const QClipboard& clipboard) {
  const QMimeData* data = clipboard.mimeData();
  if (!data || !data->hasFormat(payloadType())) return std::nullopt;
  const QByteArray bytes = data->data(payloadType());
  try {
    LayerClipboardPayload payload =
        LayerClipboardPayload::decode(std::string_view(bytes.constData(), bytes.size()));
    if (!hasOnlyNumbersWithin(payload.layers, pastedNumberLimit)) return std::nullopt;
    return payload;
  } catch (const FileError& error) {
    if (error.code() == FileError::Code::readTooLarge) throw;
    return std::nullopt;
  } catch (const Error&) {
    return std::nullopt;
  }
}

void dropCyclicMasks(SharedList<IconLayer>& layers) {
  std::unordered_map<Uuid, const IconLayer*> byID;
  // Of layers with the same identifier, the first one counts.
  for (const auto& layer : layers) byID.try_emplace(layer.id, &layer);
  std::vector<bool> cyclic(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    std::set<Uuid> seen{layers[i].id};
    for (auto mask = layers[i].maskLayerID; mask && !cyclic[i];) {
      auto found = byID.find(*mask);
      if (found == byID.end()) break;
      // A masked by B masked by A: the second A is already in the set, so A is marked. A layer
      // whose chain merely leads into that loop is marked as well.
      cyclic[i] = !seen.insert(*mask).second;
      mask = found->second->maskLayerID;
    }
  }
  // Cleared only after the whole walk: had A lost its mask at once, B's chain would end at A and B
  // would keep its mask.
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (cyclic[i]) layers[i].maskLayerID.reset();
}

}  // namespace pictova::LayerClipboard
