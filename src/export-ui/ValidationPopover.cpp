/*
 * Shows a project's preflight result as a headline, a summary line and a column of findings. The
 * constructor builds the lasting frame with an empty column; setProject computes a new summary,
 * rewrites both texts and rebuilds the column. The project isn't kept, so setProject must be
 * called again after a change. The text getters read the widgets back and so report what is
 * displayed.
 */
#include "export-ui/ValidationPopover.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "export-ui/TextStyle.h"
#include "export-ui/ValidationSummary.h"
#include "ui/AppLabel.h"
#include "ui/AppSymbol.h"

namespace pictova {

namespace {

struct SeverityLook {
  const char* symbol;
  QColor color;
};

SeverityLook lookOf(ValidationSeverity severity, const QWidget* widget) {
  switch (severity) {
    case ValidationSeverity::info:
      return {"info.circle", secondaryColor(widget)};
    case ValidationSeverity::warning:
      return {"exclamationmark.triangle.fill", warningColor()};
    case ValidationSeverity::error:
      return {"xmark.octagon.fill", errorColor()};
  }
  // Fallback for a value outside the enumerators, shown like an info finding.
  return {"info.circle", secondaryColor(widget)};
}

// Colours come from the popover because the new row has no parent yet and so hasn't taken on the
// popover's palette.
QWidget* issueRow(const ValidationIssue& issue, const QWidget* popover) {
  auto* row = new QWidget;
  row->setObjectName("issueRow");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  const SeverityLook look = lookOf(issue.severity, popover);
  auto* symbol = new QLabel;
  symbol->setPixmap(QPixmap::fromImage(AppSymbol::image(look.symbol, 18, look.color)));
  symbol->setFixedSize(20, 20);
  // Top alignment keeps the symbol beside the title when the texts wrap over several lines.
  layout->addWidget(symbol, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* title =
      styledLabel(QString::fromStdString(issue.title), TextStyle::callout, QFont::Medium);
  title->setObjectName("issueTitle");
  title->setWordWrap(true);
  texts->addWidget(title);
  QLabel* detail = styledLabel(QString::fromStdString(issue.detail), TextStyle::caption);
  detail->setWordWrap(true);
  setForeground(detail, secondaryColor(popover));
  texts->addWidget(detail);
  // The stretch of 1 gives the texts all the width the symbol leaves, which the wrapped labels
  // need.
  layout->addLayout(texts, 1);
  return row;
}

}  // namespace

ValidationPopover::ValidationPopover(QWidget* parent)
    : QWidget(parent),
      headline_(new AppLabel(QString(), "checkmark.seal.fill")),
      summary_(styledLabel({}, TextStyle::callout)),
      issues_(new QVBoxLayout) {
  setFixedWidth(contentWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 18, 18, 18);
  layout->setSpacing(14);
  applyTextStyle(headline_, TextStyle::headline);
  layout->addWidget(headline_);
  summary_->setWordWrap(true);
  layout->addWidget(summary_);
  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  divider->setFrameShadow(QFrame::Plain);
  setForeground(divider, secondaryColor(this));
  layout->addWidget(divider);
  issues_->setSpacing(14);
  layout->addLayout(issues_);
}

void ValidationPopover::setProject(const IconProject& project) {
  const ValidationSummary summary = ValidationSummary::of(project);
  headline_->setTitle(QString::fromStdString(summary.headline()));
  headline_->setSymbol(summary.passed() ? "checkmark.seal.fill" : "xmark.octagon.fill",
                       summary.passed() ? passColor() : errorColor());
  summary_->setText(QString::fromStdString(summary.summaryLine()));

  // Deleting the item alone would leave its widget behind as a visible child of the popover.
  while (QLayoutItem* item = issues_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // The placeholder must be an AppLabel added directly to the column, since rows() tells it from a
  // finding by that type.
  if (summary.issues.empty()) {
    auto* none = new AppLabel("No issues found", "checkmark.circle");
    none->setObjectName("noIssues");
    issues_->addWidget(none);
  }
  for (const ValidationIssue& issue : summary.issues) issues_->addWidget(issueRow(issue, this));
  // The width is fixed, so this changes the height, letting the popover shrink again after a long
  // list.
  adjustSize();
}

QString ValidationPopover::headline() const { return headline_->title(); }
QString ValidationPopover::summary() const { return summary_->text(); }

QStringList ValidationPopover::rows() const {
  QStringList shown;
  for (int i = 0; i < issues_->count(); ++i) {
    QWidget* row = issues_->itemAt(i)->widget();
    // A finding's row is a plain QWidget, so the cast gives null and the title is looked up by the
    // object name set in issueRow. Renaming that label would make findChild return null here.
    if (auto* none = qobject_cast<AppLabel*>(row))
      shown << none->title();
    else
      shown << row->findChild<QLabel*>("issueTitle")->text();
  }
  return shown;
}

}  // namespace pictova
