#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "colors/ColorPublishWindow.h"
#include "colors/ScreenColorSampler.h"
#include "model/RGBAColor.h"
#include "ui/Binding.h"

class QFrame;
class QMenu;
class QToolButton;

namespace pictova {

class ProjectColorChooser;

// The square face of a colour picker: checkerboard, the colour with its alpha,
// and a 3-high opaque strip of it along the bottom edge.
class ColorSquareButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ColorSquareButton(std::function<RGBAColor()> color, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {28, 28}; }
  // Repaints when the colour differs from the one last painted: every edit
  // of the project refreshes the inspector's swatches.
  void refreshColor();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<RGBAColor()> color_;
  std::optional<RGBAColor> painted_;
};

// The application's colour well: a titled row with a swatch that opens the HSB
// chooser in a popup, and a menu of the project colours (from the nearest
// ProjectColorEnvironment) with "Save Current Color" and "Manage Project
// Colors…".
class SquareColorPicker : public QWidget {
  Q_OBJECT

 public:
  // `title` is an English text, shown localized.
  SquareColorPicker(
      const std::string& title, Binding<RGBAColor> selection, bool supportsOpacity,
      std::shared_ptr<ScreenColorSampler> sampler = ScreenColorSampler::systemSampler(),
      QWidget* parent = nullptr);

  // The colour the chooser edits: limited to 0...1, opaque without opacity
  // support, on reading and on writing.
  Binding<RGBAColor> chooserBinding() const;

  // Redraws after a change of the selection elsewhere.
  void refresh();
  void openChooser();
  // Rebuilds the menu from the current environment (also done before it shows).
  void rebuildMenu();

  ColorSquareButton* swatchButton() const { return swatch_; }
  QToolButton* menuButton() const { return menuButton_; }
  QMenu* menu() const { return menu_; }
  ProjectColorChooser* chooser() const { return chooser_; }

 private:
  Binding<RGBAColor> selection_;
  bool supportsOpacity_;
  std::shared_ptr<ScreenColorSampler> sampler_;
  ColorSquareButton* swatch_;
  QToolButton* menuButton_;
  QMenu* menu_;
  // The popup of the last opening stays (hidden) until the next one, so that
  // a late eyedropper result is still written.
  QPointer<QFrame> popup_;
  ProjectColorChooser* chooser_ = nullptr;
};

}  // namespace pictova
