/*
 * Shows a progress report as a bar, a stage line with counts and a detail line. setProgress() lets
 * ExportProgressDisplay do the formatting and copies the results into the widgets. The uncut
 * detail stays in fullDetail_, from which elideDetail() makes the visible text after a new report
 * or a resize.
 */
#include "export-ui/ExportProgressSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "export-ui/ExportProgressDisplay.h"
#include "export-ui/TextStyle.h"
#include "ui/UIText.h"

namespace pictova {

namespace {

// The bar counts in these steps, so fractions show smoothly.
constexpr int barSteps = 1000;

}  // namespace

ExportProgressSection::ExportProgressSection(QWidget* parent)
    : QWidget(parent),
      bar_(new QProgressBar),
      stage_(styledLabel({}, TextStyle::callout, QFont::Medium)),
      counts_(styledLabel({}, TextStyle::caption)),
      detail_(styledLabel(QStringLiteral(" "), TextStyle::caption)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 14, 24, 0);
  layout->setSpacing(7);
  bar_->setRange(0, barSteps);
  bar_->setTextVisible(false);
  bar_->setFixedHeight(6);
  bar_->setAccessibleName(uiText("Export progress"));
  layout->addWidget(bar_);

  auto* row = new QHBoxLayout;
  row->addWidget(stage_, 0, Qt::AlignBaseline);
  row->addStretch();
  row->addSpacing(12);
  counts_->setFont(monospaced(counts_->font()));
  setForeground(counts_, secondaryColor(this));
  row->addWidget(counts_, 0, Qt::AlignBaseline);
  layout->addLayout(row);

  setForeground(detail_, secondaryColor(this));
  // Ignoring the width hint keeps a long detail from widening the sheet; the text is cut to the
  // label instead.
  detail_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  detail_->setMinimumHeight(detail_->fontMetrics().height());
  layout->addWidget(detail_);
  // Gives the widgets their idle state: an empty bar, "Preparing" and no counts.
  setProgress(std::nullopt);
}

void ExportProgressSection::setProgress(const std::optional<ExportProgress>& progress) {
  const ExportProgressDisplay display{progress};
  // The cast drops the remainder: 12 of 140 is 85.7 steps and sets 85.
  bar_->setValue(static_cast<int>(display.fraction() * barSteps));
  bar_->setAccessibleDescription(QString::fromStdString(display.percentText()));
  stage_->setText(QString::fromStdString(display.stageTitle()));
  const auto counts = display.counts();
  counts_->setText(counts ? QString::fromStdString(*counts) : QString());
  counts_->setVisible(counts.has_value());
  fullDetail_ = QString::fromStdString(display.detailLine());
  elideDetail();
}

QString ExportProgressSection::stageText() const { return stage_->text(); }
QString ExportProgressSection::countsText() const { return counts_->text(); }
// Returns the whole detail, even when the label shows it shortened.
QString ExportProgressSection::detailText() const { return fullDetail_; }

void ExportProgressSection::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  elideDetail();
}

void ExportProgressSection::elideDetail() {
  // Always cuts from fullDetail_, not from the label's text, so a wider label gets the lost
  // characters back.
  detail_->setText(
      detail_->fontMetrics().elidedText(fullDetail_, Qt::ElideMiddle, detail_->width()));
}

}  // namespace pictova
