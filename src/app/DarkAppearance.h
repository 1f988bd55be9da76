#pragma once

class QApplication;
class QPalette;
class QWidget;

namespace pictova {

// The dark look of the program: dark background, light text.
QPalette darkPalette();
// For one widget: its background and text.
void useDarkAppearance(QWidget* widget);
// For the whole program, so that menu bars, menus, file dialogs and message
// boxes match the windows.
void useDarkAppearance(QApplication& application);

}  // namespace pictova
