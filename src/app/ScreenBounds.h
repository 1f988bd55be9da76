#pragma once

#include <QSize>

class QWidget;

namespace pictova {

// `size`, made no larger than the available area (without panels and docks)
// of the screen `window` is on, less `reserved` of it.
QSize boundedToScreen(const QWidget* window, QSize size, QSize reserved = {0, 0});

}  // namespace pictova
