#pragma once

#include <QSizeF>
#include <cstdint>

#include "canvas/LayerPaddings.h"
#include "model/IconProject.h"

namespace pictova {

// The most bytes the canvas spends on images of single layers. A large stack
// or a deep zoom would need gigabytes of them; past this the layers are drawn
// as one composite, whose size does not grow with their number.
inline constexpr std::int64_t layerImagesBudget = std::int64_t(512) << 20;

// Whether the canvas draws each shown layer from an image of its own, which
// a gesture moves without drawing it again: no visible layer is masked (a
// mask needs the layers drawn together) and their images fit the budget on
// an artboard of `artboardSize` points at `displayScale` device pixels per
// point. Otherwise one composite of them all is drawn beneath the frames.
// `paddings` keeps the layers' measured paddings from one call to the next.
bool drawsLayersOneByOne(const SharedList<IconLayer>& shownLayers, QSizeF artboardSize,
                         double displayScale, LayerPaddings& paddings);

}  // namespace pictova
