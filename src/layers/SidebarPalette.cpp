/*
 * Builds the sidebar's colours once and hands the same instance to every caller. The text, hover,
 * tile, divider and selection colours come from two bases, primary and accent, and differ from
 * them only in alpha, so editing a base shifts all of them together.
 */
#include "layers/SidebarPalette.h"

namespace pictova {

namespace {

QColor withAlpha(QColor color, float alpha) {
  color.setAlphaF(alpha);
  return color;
}

}  // namespace

const SidebarPalette& SidebarPalette::shared() {
  // Initialised on the first call; C++ runs this once even if threads arrive together.
  static const SidebarPalette palette = [] {
    const QColor primary(0xF2, 0xF2, 0xF4);
    const QColor accent(0x3D, 0x8B, 0xFF);
    return SidebarPalette{.windowBackground = QColor(0x1E, 0x1F, 0x22),
                          .controlBackground = QColor(0x27, 0x28, 0x2C),
                          .separator = QColor(0x3A, 0x3B, 0x40),
                          .selectionFill = withAlpha(accent, 0.16f),
                          .rowDivider = withAlpha(primary, 0.16f),
                          .hoverFill = withAlpha(primary, 0.055f),
                          .accent = accent,
                          .primaryText = primary,
                          .secondaryText = withAlpha(primary, 0.62f),
                          .tertiaryText = withAlpha(primary, 0.36f),
                          .tileFill = withAlpha(primary, 0.06f)};
  }();
  return palette;
}

}  // namespace pictova
