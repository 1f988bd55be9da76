/*
 * Holds the library's palette, colour maps and gradients and reports their changes in two ways:
 * the changed signal for views and the callbacks for the owner. Setters store the value before
 * they signal, so listeners read the new state.
 */
#include "colorlibrary/ColorLibrarySession.h"

namespace pictova {

ColorLibrarySession::ColorLibrarySession(ProjectColorPalette palette,
                                         std::vector<ProjectColorMap> maps,
                                         std::vector<IconGradient> gradients, QObject* parent)
    : QObject(parent),
      palette_(std::move(palette)),
      maps_(std::move(maps)),
      gradients_(std::move(gradients)) {}

void ColorLibrarySession::setPalette(ProjectColorPalette palette) {
  palette_ = std::move(palette);
  emit changed();
  notifyChanges();
}

void ColorLibrarySession::setMaps(std::vector<ProjectColorMap> maps) {
  maps_ = std::move(maps);
  emit changed();
}

void ColorLibrarySession::setGradients(std::vector<IconGradient> gradients) {
  gradients_ = std::move(gradients);
  emit changed();
}

// The signal goes out before the callback, as in setPalette.
void ColorLibrarySession::replaceGradients(std::vector<IconGradient> gradients) {
  setGradients(std::move(gradients));
  notifyLibraryChange();
}

void ColorLibrarySession::notifyChanges() {
  if (onPaletteChange) onPaletteChange(palette_);
  notifyLibraryChange();
}

void ColorLibrarySession::notifyLibraryChange() {
  // An unset callback is skipped. The maps and gradients are passed by value, so the receiver gets
  // lists of its own.
  if (onLibraryChange) onLibraryChange(palette_, maps_, gradients_);
}

}  // namespace pictova
