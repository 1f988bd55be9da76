/*
 * Validates a copy of the project in the background and lists the findings for one layer. Showing
 * the widget or changing the project starts updateTask_; when it fires, startValidation() runs the
 * check and stores the result in allIssues_, from which showIssues() filters issues_ and rebuilds
 * the rows. Changing the layer only filters again. running_ and rerun_ keep runs from overlapping.
 */
#include "inspector/LayerValidationContent.h"

#include <QHideEvent>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "export/PreflightRules.h"
#include "model/LocalizedText.h"
#include "ui/AppLabel.h"

namespace pictova {

namespace {

struct SeverityLook {
  const char* symbol;
  QColor color;
};

SeverityLook severityLook(ValidationSeverity severity, const QPalette& palette) {
  switch (severity) {
    case ValidationSeverity::info:
      return {"info.circle", palette.color(QPalette::Disabled, QPalette::WindowText)};
    case ValidationSeverity::warning:
      return {"exclamationmark.triangle.fill", QColor(255, 149, 0)};
    case ValidationSeverity::error:
      return {"xmark.octagon.fill", QColor(255, 59, 48)};
  }
  // Reached only for a value outside the enumerators.
  return {"info.circle", palette.color(QPalette::WindowText)};
}

}  // namespace

LayerValidationContent::LayerValidationContent(IconProject project, Uuid layerID, Validate validate,
                                               OneShotTimerFactory timers,
                                               BackgroundRunner runInBackground, QWidget* parent)
    : QWidget(parent),
      project_(std::move(project)),
      layerID_(layerID),
      validate_(validate ? std::move(validate)
                         : [](const IconProject& checked) { return validateProject(checked); }),
      updateTask_(timers()),
      runInBackground_(std::move(runInBackground)),
      rows_(new QVBoxLayout(this)) {
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(6);
  // allIssues_ is still unset, so this shows the "No issues" row until the first run returns.
  showIssues();
}

LayerValidationContent::~LayerValidationContent() = default;

void LayerValidationContent::setProject(const IconProject& project) {
  // An equal project leaves the timer alone, so repeated calls without an edit don't keep pushing
  // a pending run back.
  if (project == project_) return;
  project_ = project;
  scheduleValidation(validationDelay);
}

void LayerValidationContent::setLayerID(const Uuid& layerID) {
  if (layerID == layerID_) return;
  layerID_ = layerID;
  showIssues();
}

bool LayerValidationContent::isIssueForLayer(const ValidationIssue& issue, const Uuid& layerID) {
  return !issue.layerID || *issue.layerID == layerID;
}

void LayerValidationContent::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  scheduleValidation(std::chrono::milliseconds{0});
}

void LayerValidationContent::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Stops only the timer; a run already going finishes, and its findings are still stored if the
  // widget exists.
  updateTask_->stop();
}

void LayerValidationContent::scheduleValidation(std::chrono::milliseconds delay) {
  // Restarting drops the pending run, so only the newest project is validated.
  updateTask_->start(delay, [this] { startValidation(); });
}

void LayerValidationContent::startValidation() {
  // However many requests arrive during a run, they end in one rerun, which takes the project as
  // it is by then.
  if (running_) {
    rerun_ = true;  // once the current run is back
    return;
  }
  running_ = true;
  auto issues = std::make_shared<std::vector<ValidationIssue>>();
  // The work captures copies and a shared result, never the widget itself, so it can outlive the
  // widget. The second callback touches the widget, so the runner has to call it on the UI thread.
  runInBackground_(
      [validate = validate_, project = project_, issues] { *issues = validate(project); },
      [self = QPointer<LayerValidationContent>(this), issues] {
        if (!self) return;  // the page closed while the run went on
        self->running_ = false;
        // The findings before are freed on the pool: a thousand layers'
        // findings are thousands of texts, each freed on its own.
        auto before = std::make_shared<std::optional<std::vector<ValidationIssue>>>(
            std::exchange(self->allIssues_, std::move(*issues)));
        if (*before) self->runInBackground_([before] { before->reset(); }, [] {});
        self->showIssues();
        // The flag is cleared even while hidden, because showing the widget again schedules a run
        // anyway.
        if (std::exchange(self->rerun_, false) && self->isVisible()) self->startValidation();
      });
}

void LayerValidationContent::showIssues() {
  issues_.clear();
  if (allIssues_)
    for (const ValidationIssue& issue : *allIssues_)
      if (isIssueForLayer(issue, layerID_)) issues_.push_back(issue);

  std::vector<Row> rows;
  if (issues_.empty())
    rows.push_back({QString::fromStdString(localizedText("No issues")), {},
                    "checkmark.circle.fill", QColor(52, 199, 89)});
  for (const ValidationIssue& issue : issues_) {
    const SeverityLook look = severityLook(issue.severity, palette());
    rows.push_back({QString::fromStdString(issue.title), QString::fromStdString(issue.detail),
                    look.symbol, look.color});
  }
  // Each run makes new findings; rows that would look the same stay, so the
  // page around them is neither laid out nor painted again.
  if (rows == shownRows_) return;
  shownRows_ = std::move(rows);

  // takeAt() hands over the layout item, and deleting the item doesn't delete its widget, so both
  // are deleted here.
  while (QLayoutItem* item = rows_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const Row& row : shownRows_) {
    auto* label = new AppLabel(row.title, row.symbol);
    label->setSymbol(row.symbol, row.color);
    label->setToolTip(row.tooltip);
    rows_->addWidget(label, 0, Qt::AlignLeft);
  }
}

}  // namespace pictova
