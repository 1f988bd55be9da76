#pragma once

#include <QImage>
#include <QRect>

#include "model/IconLayer.h"

class QPainter;

namespace pictova {

// The small picture of a layer that rows and the drag card show: a rounded
// tile with the rendered thumbnail fitted inside it, or the layer kind's
// symbol until the render arrives; a hidden layer's tile is faded.
void paintLayerThumbnail(QPainter& painter, const QRect& frame, const IconLayer& layer,
                         const QImage& picture);

}  // namespace pictova
