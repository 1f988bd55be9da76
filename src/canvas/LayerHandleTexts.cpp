/*
 * Builds the label, value and help texts for the resize and rotation handles. Each text is
 * localized as std::string and converted to QString last. Values come from the transform passed
 * in, not from the layer, so a caller can describe live geometry during a gesture.
 */
#include "canvas/LayerHandleTexts.h"

#include "ui/NumberText.h"
#include "model/LocalizedText.h"

namespace pictova::LayerHandleTexts {

namespace {

using Handle = CanvasInteractionMath::ResizeHandle;

// Returns the untranslated key; resizeLabel translates it before putting it into the sentence. For
// topLeft and a layer named Star, the English text is "Resize top left of Star".
const char* handleName(Handle handle) {
  switch (handle) {
    case Handle::topLeft:
      return localizable("top left");
    case Handle::top:
      return localizable("top");
    case Handle::topRight:
      return localizable("top right");
    case Handle::right:
      return localizable("right");
    case Handle::bottomRight:
      return localizable("bottom right");
    case Handle::bottom:
      return localizable("bottom");
    case Handle::bottomLeft:
      return localizable("bottom left");
    case Handle::left:
      return localizable("left");
  }
  return "";
}

// fromStdString reads UTF-8, which the "·" and "°" in the help texts rely on.
QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

QString resizeLabel(Handle handle, const IconLayer& layer) {
  return text(localizedFormat("Resize %@ of %@", {localizedText(handleName(handle)), layer.name}));
}

QString resizeValue(const LayerTransform& shown) {
  return text(localizedFormat("%@ by %@ pixels",
                              {formatNumberText(shown.width), formatNumberText(shown.height)}));
}

QString resizeHelp() {
  return text(localizedText("Drag to resize · Alt from center · Shift proportional"));
}

QString rotationLabel(const IconLayer& layer) {
  return text(localizedFormat("Rotate %@", {layer.name}));
}

QString rotationValue(const LayerTransform& shown) {
  return text(localizedFormat("%@ degrees", {formatNumberText(shown.rotation)}));
}

// The 10° is fixed text, so it must be kept in step with the rotation gesture's snapping.
QString rotationHelp() { return text(localizedText("Drag to rotate · Hold Shift to snap to 10°")); }

}  // namespace pictova::LayerHandleTexts
