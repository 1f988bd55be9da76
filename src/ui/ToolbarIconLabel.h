#pragma once

#include <QToolButton>
#include <string>

namespace pictova {

// An icon-only toolbar button: the symbol in a 24-pixel frame inside a
// 32-pixel square that is all hit area, the title as tooltip-free accessible
// name, drawn in the accent colour while the feature it toggles is on.
class ToolbarIconLabel : public QToolButton {
  Q_OBJECT

 public:
  static constexpr int side = 32;
  static constexpr int iconSide = 24;

  ToolbarIconLabel(const char* title, std::string systemName, QWidget* parent = nullptr);

  void setActive(bool active);
  bool isActive() const { return active_; }
  const std::string& systemName() const { return systemName_; }
  // How far the symbol is raised: the share and import arrows sit a little high.
  static int verticalOffset(const std::string& systemName);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string systemName_;
  bool active_ = false;
};

}  // namespace pictova
