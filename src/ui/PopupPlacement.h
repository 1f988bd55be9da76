#pragma once

#include <QRect>

class QWidget;

namespace pictova {

// Where popups, menu-like panels and tool windows open: always inside the
// available area (without panels and docks) of the screen their anchor is on.
enum class PopupSide {
  trailing,  // beside the anchor, to its right; else to its left
  below,     // under the anchor; else above it
};

// The frame of a popup of `size` beside `anchor` (both in one coordinate
// space): on the preferred side when it fits there, else on the other side,
// else shifted along that axis until it fits. On the other axis it starts
// at the anchor's edge and is shifted to fit. A popup larger than `available`
// is made no larger than it.
QRect popupFrame(const QRect& anchor, QSize size, const QRect& available, PopupSide side);

// The available area of the screen that holds the middle of `anchor`, or of
// the widget's own screen.
QRect availableScreenArea(const QWidget* anchor);

// Moves (and, on a small screen, shrinks) `popup` beside `anchor`.
void placePopup(QWidget* popup, const QWidget* anchor, PopupSide side);

// Places a tool window of its current size centred over `anchor` (any
// widget of the window it opens from; the primary screen when none), inside
// the available area of that screen.
void placeToolWindow(QWidget* window, const QWidget* anchor);

}  // namespace pictova
