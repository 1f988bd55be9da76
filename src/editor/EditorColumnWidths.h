#pragma once

#include <QObject>
#include <memory>

class QSettings;

namespace pictova {

// The widths of the layer sidebar and the inspector columns, kept in the
// settings and shared by every editor window: a divider dragged in one
// window resizes the same column in all of them.
class EditorColumnWidths : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* sidebarWidthKey = "Pictova.Editor.SidebarWidth";
  static constexpr const char* inspectorWidthKey = "Pictova.Editor.InspectorWidth";
  static constexpr double defaultSidebarWidth = 252, minimumSidebarWidth = 220,
                          maximumSidebarWidth = 320;
  static constexpr double defaultInspectorWidth = 304, minimumInspectorWidth = 280,
                          maximumInspectorWidth = 360;

  // The widths of the application's settings.
  static std::shared_ptr<EditorColumnWidths> shared();
  explicit EditorColumnWidths(std::shared_ptr<QSettings> settings);
  ~EditorColumnWidths() override;

  // The stored widths, each within its range (a value that is not a finite
  // number reads as the default).
  double sidebarWidth() const;
  double inspectorWidth() const;
  // Brings stored values back into range (a window appeared).
  void clampStored();
  // A divider moved by `delta` points; the inspector narrows as its divider
  // moves right.
  void resizeSidebar(double delta);
  void resizeInspector(double delta);

 signals:
  void changed();

 private:
  double read(const char* key, double fallback, double minimum, double maximum) const;
  void write(const char* key, double value);

  std::shared_ptr<QSettings> settings_;
};

}  // namespace pictova
