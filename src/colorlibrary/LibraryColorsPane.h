#pragma once

#include <memory>

#include "colorlibrary/LibrarySectionPane.h"

namespace pictova {

class ColorLibrarySheetModel;
class LibraryTileStrip;
class PaletteColorEditor;
class ScreenColorSampler;

// The library's Colors section: the swatch list with its toolbar beside the
// detail, which edits the selected swatch (or says none is selected).
class LibraryColorsPane : public LibrarySectionPane {
  Q_OBJECT

 public:
  LibraryColorsPane(ColorLibrarySheetModel& model, std::shared_ptr<ScreenColorSampler> sampler,
                    QWidget* parent = nullptr);

  // Shows the model again; the detail is built anew only for another swatch.
  void refresh();
  // The colour tiles of the strip over the section.
  static void showTiles(ColorLibrarySheetModel& model, LibraryTileStrip& strip);

  // The open swatch editor; none while the empty state shows.
  PaletteColorEditor* editor() const { return editor_; }

 private:
  ColorLibrarySheetModel& model_;
  std::shared_ptr<ScreenColorSampler> sampler_;
  PaletteColorEditor* editor_ = nullptr;
};

}  // namespace pictova
