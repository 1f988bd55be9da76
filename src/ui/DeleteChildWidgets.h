#pragma once

class QWidget;

namespace pictova {

// Deletes the widget's child widgets now, one at a time (deleting one may
// take others with it). A widget whose views call back into it, or into
// something it owns, calls this first in its destructor, so that the views go
// while it is still whole.
void deleteChildWidgets(QWidget& parent);

}  // namespace pictova
