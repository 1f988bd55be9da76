#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace pictova {

// How far each new window opens below and right of the last one.
inline constexpr int cascadeStep = 24;

// The top-left corner of a frame of `size` a step below and right of
// `previous`, back at the top-left of `available` when it would not fit
// there (unless `previous` is at that corner already).
QPoint cascadedPosition(const QRect& previous, const QSize& size, const QRect& available);

// Moves `window` (not shown yet) a step below and right of `previous`, on
// the screen `previous` is on.
void cascadeFrom(const QWidget& previous, QWidget& window);

}  // namespace pictova
