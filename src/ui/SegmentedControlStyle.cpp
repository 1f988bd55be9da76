/*
 * Supplies one fixed style sheet: the checked rule replaces the quiet outline with colours from
 * the widget's palette, and the two object-name rules round only the outer corners.
 */
#include "ui/SegmentedControlStyle.h"

namespace pictova {

QString segmentedControlStyle() {
  return QStringLiteral(
      "QToolButton { border: 1px solid rgba(255,255,255,0.16);"
      " background: rgba(255,255,255,0.06); padding: 3px 8px; }"
      " QToolButton:checked { background: palette(highlight); border-color: palette(highlight);"
      " color: palette(highlighted-text); }"
      " QToolButton#firstSegment { border-top-left-radius: 6px; border-bottom-left-radius: 6px; }"
      " QToolButton#lastSegment { border-top-right-radius: 6px;"
      " border-bottom-right-radius: 6px; }");
}

}  // namespace pictova
