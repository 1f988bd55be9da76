/*
 * Attaches a colour list and its actions to a host widget as a child object, and finds them again
 * by walking up from any widget inside it.
 */
#include "colors/ProjectColorEnvironment.h"

#include <QWidget>

namespace pictova {

ProjectColorEnvironment::ProjectColorEnvironment(QWidget* host) : QObject(host) {}

ProjectColorEnvironment* ProjectColorEnvironment::install(QWidget* host) {
  return new ProjectColorEnvironment(host);
}

ProjectColorEnvironment* ProjectColorEnvironment::find(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    // Direct children only, so an environment installed deeper inside an ancestor is not taken by
    // mistake.
    if (auto* own =
            widget->findChild<ProjectColorEnvironment*>(QString(), Qt::FindDirectChildrenOnly))
      return own;
  }
  return nullptr;
}

void ProjectColorEnvironment::setColors(std::vector<ProjectColorSwatch> colors) {
  if (colors == colors_) return;
  colors_ = std::move(colors);
  emit colorsChanged();
}

}  // namespace pictova
