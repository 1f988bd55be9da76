#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colorlibrary/ColorLibrarySession.h"
#include "model/RGBAColor.h"
#include "ui/Binding.h"

class QWidget;

namespace pictova {

class DocumentFileChooser;
class ScreenColorSampler;

// The colour library sheet without widgets: its view state (the two
// selections, the shown section, the alert text, a running screen pick) and
// every operation of its colours pane, gradients pane, colour maps and footer,
// all working on one ColorLibrarySession.
//
// Palette changes are assignments of the session's palette, which notify both
// session callbacks; gradient and map changes notify the library callback
// only. Both selections are kept valid whenever a list changes by any route.
class ColorLibrarySheetModel : public QObject {
  Q_OBJECT

 public:
  enum class LibrarySection { colors, gradients };

  // The colours addColor gives, by the palette length before the addition.
  static const std::vector<RGBAColor>& newColorCycle();

  ColorLibrarySheetModel(ColorLibrarySession& session, std::shared_ptr<DocumentFileChooser> files,
                         std::shared_ptr<ScreenColorSampler> sampler, QObject* parent = nullptr);

  ColorLibrarySession& session() const { return session_; }
  const std::optional<Uuid>& selection() const { return selection_; }
  void setSelection(const std::optional<Uuid>& id);
  const std::optional<Uuid>& gradientSelection() const { return gradientSelection_; }
  void setGradientSelection(const std::optional<Uuid>& id);
  LibrarySection librarySection() const { return librarySection_; }
  void setLibrarySection(LibrarySection section);
  // The text of the "Color Library" alert while it shows.
  const std::optional<std::string>& errorMessage() const { return errorMessage_; }
  void dismissError();

  // Both selections to the first item of their list, or none.
  void selectFirstItems();

  // Colours.
  void addColor();
  void duplicateColor();
  void deleteColor(const Uuid& id);
  void deleteSelectedColor();
  void moveColor(int offset);
  bool canMoveColor(int offset) const;
  std::optional<ProjectColorSwatch> selectedSwatch() const;
  // Edits one swatch; none when no swatch has the id now. A write after the
  // swatch left the palette is dropped.
  std::optional<Binding<ProjectColorSwatch>> swatchBinding(const Uuid& id);
  // "Save Current Color" inside the library: selects an equal swatch or adds one.
  void addOrSelectColor(const RGBAColor& color);
  void showColorsSection();

  // Colour maps.
  void applyColorMap(const ProjectColorMap& map);
  void saveColorMap();

  // Gradients.
  void addGradient();
  void duplicateGradient();
  void deleteGradient(const Uuid& id);
  void deleteSelectedGradient();
  void moveGradient(int offset);
  bool canMoveGradient(int offset) const;
  std::optional<IconGradient> selectedGradient() const;
  std::optional<Binding<IconGradient>> gradientBinding(const Uuid& id);
  // The whole list, as a gradient designer inside the library edits it.
  Binding<std::vector<IconGradient>> gradientsBinding();

  // Footer.
  bool isPickingFromScreen() const { return picking_; }
  void pickFromScreen();
  void addScreenColor(std::optional<RGBAColor> color);
  // Asks for a palette file and replaces the palette (and the gradients, when
  // the file has any) with it; failures go to the alert and change nothing.
  void importLibrary(QWidget* dialogParent);
  bool canExport() const;
  // Asks where to write the palette file and writes it.
  void exportLibrary(QWidget* dialogParent);
  // The palette's name without surrounding white space, "/" or control
  // characters ("Brand Colors" when nothing is left) and the palette extension.
  std::string exportFileName() const;
  // "%@ colors" or "%@ gradients", after the shown section.
  std::string libraryCountText() const;

 signals:
  // The view state or the session changed: views show the model again.
  void changed();

 private:
  void sessionChanged();
  void appendSwatch(ProjectColorSwatch swatch);

  ColorLibrarySession& session_;
  std::shared_ptr<DocumentFileChooser> files_;
  std::shared_ptr<ScreenColorSampler> sampler_;
  std::optional<Uuid> selection_;
  std::optional<Uuid> gradientSelection_;
  LibrarySection librarySection_ = LibrarySection::colors;
  std::optional<std::string> errorMessage_;
  bool picking_ = false;
  // What the selection upkeep last saw, so it runs only on real list changes.
  std::vector<ProjectColorSwatch> seenColors_;
  std::vector<IconGradient> seenGradients_;
};

}  // namespace pictova
