#pragma once

class QWidget;

namespace pictova {

// The dark look of the editor, help and about windows: dark background, light text.
void useDarkAppearance(QWidget* widget);

}  // namespace pictova
