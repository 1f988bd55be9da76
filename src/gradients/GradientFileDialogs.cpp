/*
 * Sets up the shared document dialogs for gradients, with their own texts, file extension and
 * remembered folder; each call makes a new chooser.
 */
#include "gradients/GradientFileDialogs.h"

#include "model/LocalizedText.h"
#include "model/TypeIdentifiers.h"
#include "ui/DocumentFileDialogs.h"

namespace pictova {

std::shared_ptr<DocumentFileChooser> gradientFileDialogs() {
  return std::make_shared<DocumentFileDialogs>(
      localizable("Gradient files"), gradientDocument.fileExtension, localizable("Import Gradient"),
      localizable("Export Gradient"), RememberedFolder(RememberedFolder::Kind::gradients));
}

}  // namespace pictova
