#pragma once

#include <QString>

#include "canvas/CanvasInteractionMath.h"
#include "model/IconLayer.h"

namespace pictova {

// What the resize and rotation handles of a layer frame say: accessibility
// labels and values (from the shown, possibly live, transform) and help.
namespace LayerHandleTexts {

QString resizeLabel(CanvasInteractionMath::ResizeHandle handle, const IconLayer& layer);
QString resizeValue(const LayerTransform& shown);
QString resizeHelp();
QString rotationLabel(const IconLayer& layer);
QString rotationValue(const LayerTransform& shown);
QString rotationHelp();

}  // namespace LayerHandleTexts

}  // namespace pictova
