/*
 * Writes a drag's two identifiers as two lines of UTF-8 text and reads them back only for the
 * window that asks.
 */
#include "layers/LayerDragPayload.h"

#include <QMimeData>

namespace pictova {

const QString LayerDragPayload::mimeType = QStringLiteral("application/x-pictova-layer-drag");

QMimeData* LayerDragPayload::mimeData() const {
  // The caller takes ownership of the returned object.
  auto* data = new QMimeData;
  const QString text = windowID + QLatin1Char('\n') + QString::fromStdString(layerID.text());
  data->setData(mimeType, text.toUtf8());
  return data;
}

std::optional<LayerDragPayload> LayerDragPayload::read(const QMimeData* data,
                                                       const QString& windowID) {
  if (!data || !data->hasFormat(mimeType)) return std::nullopt;
  const QStringList parts = QString::fromUtf8(data->data(mimeType)).split(QLatin1Char('\n'));
  // A window identifier must hold no line break: it would split into three parts and read as none.
  if (parts.size() != 2 || parts[0] != windowID) return std::nullopt;
  const auto layerID = Uuid::fromString(parts[1].toStdString());
  if (!layerID) return std::nullopt;
  return LayerDragPayload{windowID, *layerID};
}

}  // namespace pictova
