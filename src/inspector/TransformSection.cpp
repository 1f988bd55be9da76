/*
 * Builds the inspector's transform rows from a table and returns the grid together with a refresh
 * function. Each row's field is bound to a single member of the layer's transform, so an edit goes
 * straight to that member. The refresh function passes the call on to the fields.
 */
#include "inspector/TransformSection.h"

#include <vector>

#include "inspector/InspectorGrid.h"
#include "inspector/NumberField.h"
#include "model/LocalizedText.h"

namespace pictova {

InspectorSectionContent transformSection(const LayerSectionInputs& inputs) {
  const Binding<LayerTransform> transform = inputs.layer.member(&IconLayer::transform);
  struct Field {
    const char* title;
    double LayerTransform::*member;
    const char* suffix;
  };
  // Table order is row order. A new row needs only an entry here, provided its member is a double.
  static constexpr Field fields[] = {
      {localizable("X"), &LayerTransform::x, "px"},
      {localizable("Y"), &LayerTransform::y, "px"},
      {localizable("W"), &LayerTransform::width, "px"},
      {localizable("H"), &LayerTransform::height, "px"},
      {localizable("Rotation"), &LayerTransform::rotation, "°"},
  };
  auto* grid = new InspectorGrid;
  std::vector<NumberField*> numberFields;
  for (const Field& field : fields) {
    auto* numberField = new NumberField(field.title, transform.member(field.member),
                                        QString::fromUtf8(field.suffix), 1);
    grid->addRow({numberField});
    numberFields.push_back(numberField);
  }
  // The closure holds plain pointers, so it may be called only while the fields exist.
  return {grid, [numberFields] {
            for (NumberField* field : numberFields) field->refresh();
          }};
}

}  // namespace pictova
