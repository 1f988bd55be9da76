#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "model/Uuid.h"

class QMimeData;

namespace pictova {

// What a row drag carries: the window it started in and the dragged layer,
// under a MIME type of our own. Another program's text, or a row of another
// window, never reads as a reorder of this window's layers.
struct LayerDragPayload {
  QString windowID;
  Uuid layerID;

  static const QString mimeType;

  QMimeData* mimeData() const;
  // The payload of a drag from the window `windowID`; none for any other drag.
  static std::optional<LayerDragPayload> read(const QMimeData* data, const QString& windowID);

  bool operator==(const LayerDragPayload&) const = default;
};

}  // namespace pictova
