#pragma once

namespace pictova {

// Makes the rows of LayerListView and the buttons painted on them visible to
// assistive technology. The rows are drawn by a delegate, so Qt has no widget
// to describe; this installs an accessible interface for the list whose
// children are the rows (name, state, place in the stack, selection) and,
// under each row, its lock, visibility and actions buttons with their labels
// and a press action. Once per program; LayerListView calls it.
void installLayerListAccessibility();

}  // namespace pictova
