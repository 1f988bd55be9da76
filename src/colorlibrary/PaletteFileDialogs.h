#pragma once

#include <memory>

#include "ui/DocumentFileChooser.h"

namespace pictova {

// The desktop's file dialogs for palette files (or plain JSON).
std::shared_ptr<DocumentFileChooser> paletteFileDialogs();

}  // namespace pictova
