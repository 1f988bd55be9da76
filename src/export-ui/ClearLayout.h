#pragma once

class QLayout;

namespace pictova {

// Removes and deletes every item of `layout` and the widgets they hold, for
// lists of rows that are rebuilt when their data changes.
void clearLayout(QLayout* layout);

}  // namespace pictova
