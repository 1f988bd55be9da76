#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/ValidationIssue.h"
#include "model/IconProject.h"
#include "ui/BackgroundRunner.h"
#include "ui/OneShotTimer.h"

class QVBoxLayout;

namespace pictova {

class AppLabel;

// The preflight findings about one layer: the issues that name it and those
// that name no layer, or one "No issues" line. The project is validated when
// the list comes on screen and again once a burst of edits pauses, so typing
// or dragging costs one validation, not one per keystroke; leaving the screen
// withdraws a pending validation. Validation runs away from the UI thread,
// since it may wait for artwork being decoded elsewhere; the last findings
// stay on screen until the new ones arrive, and one run at a time goes.
class LayerValidationContent : public QWidget {
  Q_OBJECT

 public:
  using Validate = std::function<std::vector<ValidationIssue>(const IconProject&)>;

  static constexpr std::chrono::milliseconds validationDelay{160};

  // Without `validate`: the preflight rules on the project's own targets.
  LayerValidationContent(IconProject project, Uuid layerID, Validate validate = {},
                         OneShotTimerFactory timers = makeQtOneShotTimer,
                         BackgroundRunner runInBackground = runOnThreadPool,
                         QWidget* parent = nullptr);
  ~LayerValidationContent() override;

  // The displayed project after an edit: validated once the edits pause.
  void setProject(const IconProject& project);
  // Another layer's page: the last findings are shown for it at once.
  void setLayerID(const Uuid& layerID);

  static bool isIssueForLayer(const ValidationIssue& issue, const Uuid& layerID);

  // The findings shown, in rule order.
  const std::vector<ValidationIssue>& issues() const { return issues_; }
  bool isValidationPending() const { return updateTask_->isActive() || running_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void scheduleValidation(std::chrono::milliseconds delay);
  void startValidation();
  void showIssues();

  // What one row shows.
  struct Row {
    QString title;
    QString tooltip;
    std::string symbol;
    QColor color;
    bool operator==(const Row&) const = default;
  };

  IconProject project_;
  Uuid layerID_;
  Validate validate_;
  std::unique_ptr<OneShotTimer> updateTask_;
  BackgroundRunner runInBackground_;
  bool running_ = false;
  bool rerun_ = false;  // the project changed while a run was going
  // Every finding of the last validation; issues_ are those for layerID_.
  std::optional<std::vector<ValidationIssue>> allIssues_;
  std::vector<ValidationIssue> issues_;
  std::vector<Row> shownRows_;
  QVBoxLayout* rows_;
};

}  // namespace pictova
