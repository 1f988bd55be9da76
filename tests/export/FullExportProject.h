#pragma once

#include "model/IconProject.h"

namespace pictova::testing {

// "Full Export": a gradient background; a rounded square with a stroke and a
// shadow; a glowing circle; text; SVG artwork; a blurred star; a dark variant
// for iOS and macOS. Every target of a full export has artwork in it, and
// renders of every kind (effects, supersampling, variants) are made. Shared
// by the parallel export tests, the file checks and the export benchmark.
IconProject fullExportProject();

}  // namespace pictova::testing
