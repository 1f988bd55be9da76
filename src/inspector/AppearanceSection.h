#pragma once

#include <functional>
#include <string>
#include <vector>

#include "inspector/AppearanceBindings.h"
#include "inspector/InspectorLayerRows.h"
#include "model/IconGradient.h"
#include "model/IconLayer.h"
#include "model/IconProject.h"
#include "ui/Binding.h"

class QButtonGroup;

namespace pictova {

// The layer page's "Appearance" content: the fill (solid colour or gradient,
// or an image's fill mode), the kind's own rows (shape, radius and stroke; the
// symbol; text, font and size; an image's source) and the export role. Every
// edit is one write of the project (see layerEditBinding).
class AppearanceSection : public InspectorLayerRows {
  Q_OBJECT

 public:
  // Builds the control that chooses a name (a symbol, a font's PostScript
  // name) written through the binding.
  using NamePickerFactory = std::function<QWidget*(Binding<std::string> name)>;

  struct Options {
    TextMeasurer measureText;              // IconRenderer::textSize when empty
    NamePickerFactory symbolPicker;        // a name field when empty
    NamePickerFactory fontPicker;          // a name field when empty
  };

  // `layer` is the inspected layer, `project` the displayed project it is
  // stored in, `globalGradients` the document's library gradients.
  AppearanceSection(Binding<IconLayer> layer, Binding<IconProject> project,
                    Binding<std::vector<IconGradient>> globalGradients, Options options = {},
                    QWidget* parent = nullptr);

  // The rows shown now, in order.
  const std::vector<AppearanceRow>& shownRows() const { return shownRows_; }

 protected:
  std::string rowsKey() const override;
  void buildRows() override;

 private:
  Binding<IconLayer> editedLayer() const;
  void addAppearanceRow(AppearanceRow row);
  QWidget* paintModeRow();
  QWidget* strokeToggle();
  QWidget* textField();
  QWidget* vectorNote();

  Binding<IconLayer> layer_;
  Binding<IconProject> project_;
  Binding<std::vector<IconGradient>> globalGradients_;
  Options options_;
  std::vector<AppearanceRow> shownRows_;
};

}  // namespace pictova
