#pragma once

#include <functional>
#include <string>
#include <vector>

#include "inspector/AppearanceBindings.h"
#include "inspector/InspectorLayerRows.h"
#include "inspector/InspectorSectionContent.h"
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
  // Builds the row that chooses a font's PostScript name (empty: the system
  // font), with how it shows the bound name again after a change elsewhere.
  using NamePickerFactory = std::function<InspectorSectionContent(Binding<std::string> name)>;

  struct Options {
    TextMeasurer measureText;      // IconRenderer::textSize when empty
    NamePickerFactory fontPicker;  // FontPicker when empty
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
  void addAppearanceRow(AppearanceRow row);
  QWidget* paintModeRow();
  QWidget* strokeToggle();
  QWidget* textField();
  QWidget* vectorNote();

  Binding<std::vector<IconGradient>> globalGradients_;
  Options options_;
  std::vector<AppearanceRow> shownRows_;
};

// The Appearance content of the layer page.
InspectorSectionContent appearanceSection(const LayerSectionInputs& inputs);

}  // namespace pictova
