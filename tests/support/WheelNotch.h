#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace pictova::testing {

// One notch of a mouse wheel (angle -120 scrolls down) over the middle of
// `target`, delivered as the platform delivers it: to the widget under the
// pointer, handed on to its parents while nobody takes it.
inline void wheelOver(QWidget* target, int angle) {
  QWidget* window = target->window();
  const QPoint inWindow = target->mapTo(window, target->rect().center());
  QWidget* under = window->childAt(inWindow);
  ASSERT_TRUE(under);
  const QPointF local = under->mapFrom(window, inWindow);
  QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(), QPoint(0, angle), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::sendEvent(under, &wheel);
}

}  // namespace pictova::testing
