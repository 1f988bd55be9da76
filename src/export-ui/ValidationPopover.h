#pragma once

#include <QWidget>

#include "model/IconProject.h"

class QLabel;
class QVBoxLayout;

namespace pictova {

class AppLabel;

// The content of the toolbar's preflight popover: a pass or fail headline,
// what is exported, and every finding of the preflight with its severity.
// It has no controls and changes nothing.
class ValidationPopover : public QWidget {
  Q_OBJECT

 public:
  static constexpr int contentWidth = 340;

  explicit ValidationPopover(QWidget* parent = nullptr);

  // Validates `project` again and shows the result.
  void setProject(const IconProject& project);

  QString headline() const;
  QString summary() const;
  // The issue titles as shown, or "No issues found".
  QStringList rows() const;

 private:
  AppLabel* headline_;
  QLabel* summary_;
  QVBoxLayout* issues_;
};

}  // namespace pictova
