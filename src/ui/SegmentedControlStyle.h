#pragma once

#include <QString>

namespace pictova {

// The style sheet of a row of checkable tool buttons used as one segmented
// control on the dark palette: quiet outlined segments, the chosen one filled
// with the accent colour, the row's ends rounded. The first and last buttons
// carry the object names "firstSegment" and "lastSegment".
QString segmentedControlStyle();

}  // namespace pictova
