#pragma once

#include <QImage>

#include "model/IconProject.h"

namespace pictova {

// The project's icon rendered at pixelSize x pixelSize; a null image when it
// cannot be drawn. The image shares the renderer's pixels, no copy is made.
QImage iconPreviewImage(const IconProject& project, int pixelSize);

}  // namespace pictova
