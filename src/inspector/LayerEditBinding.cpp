/*
 * Each write edits a copy of the project read at that moment, and nothing is written when
 * storeLayerEdit() returns false.
 */
#include "inspector/LayerEditBinding.h"

#include "model/LayerStyleEdit.h"

namespace pictova {

Binding<IconLayer> layerEditBinding(Binding<IconLayer> layer, Binding<IconProject> project) {
  return {layer.get, [project = std::move(project)](const IconLayer& edited) {
            IconProject changed = project();
            if (storeLayerEdit(changed, edited)) project.set(changed);
          }};
}

}  // namespace pictova
