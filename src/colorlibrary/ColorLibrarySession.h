#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "model/IconGradient.h"
#include "model/ProjectColorPalette.h"

namespace pictova {

// What the open colour library edits: the palette, the colour maps and the
// library gradients, and the two callbacks through which every change leaves
// the panel. A palette assignment notifies by itself; a view that changes the
// maps or the gradients calls notifyLibraryChange once afterwards.
class ColorLibrarySession : public QObject {
  Q_OBJECT

 public:
  using PaletteChange = std::function<void(const ProjectColorPalette&)>;
  using LibraryChange = std::function<void(const ProjectColorPalette&, std::vector<ProjectColorMap>,
                                           std::vector<IconGradient>)>;

  ColorLibrarySession(ProjectColorPalette palette, std::vector<ProjectColorMap> maps,
                      std::vector<IconGradient> gradients, QObject* parent = nullptr);

  const ProjectColorPalette& palette() const { return palette_; }
  const std::vector<ProjectColorMap>& maps() const { return maps_; }
  const std::vector<IconGradient>& gradients() const { return gradients_; }

  // Stores the palette and notifies (notifyChanges).
  void setPalette(ProjectColorPalette palette);
  // Store without notifying: the caller notifies once when its change is whole.
  void setMaps(std::vector<ProjectColorMap> maps);
  void setGradients(std::vector<IconGradient> gradients);
  // A whole new gradient list, notified at once (notifyLibraryChange).
  void replaceGradients(std::vector<IconGradient> gradients);

  // The palette to onPaletteChange, then everything to onLibraryChange.
  void notifyChanges();
  // Everything to onLibraryChange only.
  void notifyLibraryChange();

  PaletteChange onPaletteChange;
  LibraryChange onLibraryChange;

 signals:
  // Any stored value changed: views show the session again.
  void changed();

 private:
  ProjectColorPalette palette_;
  std::vector<ProjectColorMap> maps_;
  std::vector<IconGradient> gradients_;
};

}  // namespace pictova
