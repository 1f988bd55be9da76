/*
 * Keeps the widths of two editor columns in the settings and signals when a stored one changes.
 * Reading goes through read, which yields a usable width whatever is stored. The resize methods
 * add to that width, clamp the sum and pass it to write, which stores and signals.
 */
#include "editor/EditorColumnWidths.h"

#include <QSettings>
#include <algorithm>
#include <cmath>

namespace pictova {

std::shared_ptr<EditorColumnWidths> EditorColumnWidths::shared() {
  // A weak pointer, so the object lives only as long as some caller holds it; the next call after
  // that creates a new one.
  static std::weak_ptr<EditorColumnWidths> instance;
  auto widths = instance.lock();
  if (!widths) {
    widths = std::make_shared<EditorColumnWidths>(std::make_shared<QSettings>());
    instance = widths;
  }
  return widths;
}

EditorColumnWidths::EditorColumnWidths(std::shared_ptr<QSettings> settings)
    : settings_(std::move(settings)) {}

EditorColumnWidths::~EditorColumnWidths() = default;

double EditorColumnWidths::read(const char* key, double fallback, double minimum,
                                double maximum) const {
  bool isNumber = false;
  double value = settings_->value(QString::fromLatin1(key), fallback).toDouble(&isNumber);
  // The finite test comes first because clamp would let NaN through.
  return isNumber && std::isfinite(value) ? std::clamp(value, minimum, maximum) : fallback;
}

void EditorColumnWidths::write(const char* key, double value) {
  // Drags beyond a limit keep giving the same clamped width, and this stops them from signalling
  // each time.
  if (settings_->value(QString::fromLatin1(key)) == QVariant(value)) return;
  settings_->setValue(QString::fromLatin1(key), value);
  emit changed();
}

double EditorColumnWidths::sidebarWidth() const {
  return read(sidebarWidthKey, defaultSidebarWidth, minimumSidebarWidth, maximumSidebarWidth);
}

double EditorColumnWidths::inspectorWidth() const {
  return read(inspectorWidthKey, defaultInspectorWidth, minimumInspectorWidth,
              maximumInspectorWidth);
}

void EditorColumnWidths::clampStored() {
  write(sidebarWidthKey, sidebarWidth());
  write(inspectorWidthKey, inspectorWidth());
}

void EditorColumnWidths::resizeSidebar(double delta) {
  if (!std::isfinite(delta)) return;
  write(sidebarWidthKey,
        std::clamp(sidebarWidth() + delta, minimumSidebarWidth, maximumSidebarWidth));
}

// The delta is subtracted, so a negative one widens the column: 300 with a delta of -20 becomes
// 320, if the limits allow it.
void EditorColumnWidths::resizeInspector(double delta) {
  if (!std::isfinite(delta)) return;
  write(inspectorWidthKey,
        std::clamp(inspectorWidth() - delta, minimumInspectorWidth, maximumInspectorWidth));
}

}  // namespace pictova
