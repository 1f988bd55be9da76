#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "colorlibrary/ColorLibraryWindowController.h"

class QButtonGroup;
class QLineEdit;

class QStackedWidget;
class QToolButton;

namespace pictova {

class ColorLibrarySheetModel;
class LibraryColorsPane;
class LibraryFooter;
class LibraryGradientsPane;
class LibraryTileStrip;
class DocumentFileChooser;
class ScreenColorSampler;

// The content of the "Project Color Library" panel: a header with the
// section picker (and, for colours, the palette name and the colour maps
// menu), the tile strip, the shown section's pane and the footer. Colour
// pickers inside it offer the library's own colours, and their "Save Current
// Color" and "Manage Project Colors…" act on the library.
class ColorLibrarySheet : public QWidget {
  Q_OBJECT

 public:
  struct Services {
    std::shared_ptr<DocumentFileChooser> files;
    std::shared_ptr<ScreenColorSampler> sampler;
  };

  ColorLibrarySheet(ColorLibrarySession& session, std::function<void()> onDone, Services services,
                    QWidget* parent = nullptr);

  // The desktop's file dialogs and screen sampler.
  static Services desktopServices();
  // Builds this sheet as a ColorLibraryWindowController's panel content.
  static ColorLibraryWindowController::ContentFactory contentFactory(Services services);

  ColorLibrarySheetModel& model() const { return *model_; }
  LibraryColorsPane* colorsPane() const { return colorsPane_; }
  LibraryGradientsPane* gradientsPane() const { return gradientsPane_; }
  LibraryTileStrip* tileStrip() const { return strip_; }
  LibraryFooter* footer() const { return footer_; }
  QLineEdit* paletteNameField() const { return paletteName_; }
  QToolButton* colorMapsButton() const { return colorMaps_; }
  // The "Color Library" alert while it shows.
  QMessageBox* alert() const { return alert_; }

 private:
  QWidget* buildHeader();
  void rebuildColorMapsMenu();
  void refresh();
  void showAlertWhenAsked();

  ColorLibrarySheetModel* model_;
  QButtonGroup* sections_ = nullptr;
  QLineEdit* paletteName_ = nullptr;
  QToolButton* colorMaps_ = nullptr;
  LibraryTileStrip* strip_ = nullptr;
  QStackedWidget* panes_ = nullptr;
  LibraryColorsPane* colorsPane_ = nullptr;
  LibraryGradientsPane* gradientsPane_ = nullptr;
  LibraryFooter* footer_ = nullptr;
  QPointer<QMessageBox> alert_;
};

}  // namespace pictova
