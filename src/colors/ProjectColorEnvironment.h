#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "model/ProjectColorPalette.h"
#include "model/RGBAColor.h"

class QWidget;

namespace pictova {

// The two callbacks behind a colour picker's menu commands.
struct ProjectColorActions {
  // Store the given colour as a project colour.
  std::function<void(const RGBAColor&)> addCurrentColor = [](const RGBAColor&) {};
  // Show where project colours are managed.
  std::function<void()> manageColors = [] {};
};

// The project colours and colour actions offered to every colour picker inside
// a widget. A host (the editor window, the colour library panel) installs one;
// a picker finds the nearest one up its parent chain.
class ProjectColorEnvironment : public QObject {
  Q_OBJECT

 public:
  // Installs a new environment on `host` for everything inside it.
  static ProjectColorEnvironment* install(QWidget* host);
  // The environment nearest to `widget` (its own or an ancestor's), or none.
  static ProjectColorEnvironment* find(const QWidget* widget);

  const std::vector<ProjectColorSwatch>& colors() const { return colors_; }
  // Reports colorsChanged only when the list differs (ids, names, colours).
  void setColors(std::vector<ProjectColorSwatch> colors);

  const ProjectColorActions& actions() const { return actions_; }
  void setActions(ProjectColorActions actions) { actions_ = std::move(actions); }

 signals:
  void colorsChanged();

 private:
  explicit ProjectColorEnvironment(QWidget* host);

  std::vector<ProjectColorSwatch> colors_;
  ProjectColorActions actions_;
};

}  // namespace pictova
