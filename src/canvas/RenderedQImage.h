#pragma once

#include <QImage>

#include "render/RenderedImage.h"

namespace pictova {

// A rendered bitmap as a QImage sharing its pixels (no copy).
QImage toQImage(const RenderedImage& image);

}  // namespace pictova
