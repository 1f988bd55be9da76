#pragma once

class QAbstractScrollArea;

namespace pictova {

// Makes `column` a scrolling column: a control inside it that changes its
// value by the wheel (a pop-up, a slider, a spin field) takes the wheel only
// while it has keyboard focus; otherwise the wheel scrolls the column, so
// scrolling past a control never edits it. Covers controls added later too.
void makeScrollingColumn(QAbstractScrollArea* column);

}  // namespace pictova
