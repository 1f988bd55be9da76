#pragma once

#include <QImage>

#include "model/IconProject.h"
#include "render/RenderedImage.h"

namespace pictova {

// A rendered bitmap as a QImage that shares its pixels (no copy is made).
QImage toQImage(const RenderedImage& image);

// The project's icon rendered at pixelSize x pixelSize; a null image when it
// cannot be drawn.
QImage iconPreviewImage(const IconProject& project, int pixelSize);

}  // namespace pictova
