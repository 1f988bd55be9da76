#pragma once

#include <QColor>

namespace pictova {

// The sidebar's colours, on the dark appearance the editor uses.
struct SidebarPalette {
  QColor windowBackground;
  QColor controlBackground;
  QColor separator;
  QColor selectionFill;
  QColor rowDivider;
  QColor hoverFill;
  QColor accent;
  QColor primaryText;
  QColor secondaryText;
  QColor tertiaryText;
  QColor tileFill;

  static const SidebarPalette& shared();
};

}  // namespace pictova
