/*
 * Builds the export dialog and keeps it in step with the project, the chosen folder and the
 * export. refresh() reads the project afresh and derives the rows, summary, button states and
 * height from it; it runs after a folder is chosen, an export starts or fails, or a file count
 * arrives. startExport() hands the work to run_, whose progress updates just the progress section
 * and whose success leads to completion and accept(). While run_ exports, reject() and
 * closeEvent() keep the sheet open, so its owner calls stopExportBeforeClosing() before closing.
 */
#include "export-ui/ExportSheet.h"
#include "export-ui/ClearLayout.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "export-ui/ExportGate.h"
#include "export-ui/ExportProgressSection.h"
#include "export-ui/ExportSummary.h"
#include "export-ui/ExportTargetList.h"
#include "export-ui/OutputTree.h"
#include "export-ui/TextStyle.h"
#include "ui/AppLabel.h"
#include "ui/AppSymbol.h"
#include "ui/UIText.h"

namespace pictova {

namespace {

QFrame* divider(QFrame::Shape shape) {
  auto* line = new QFrame;
  line->setFrameShape(shape);
  line->setFrameShadow(QFrame::Plain);
  QPalette colors = line->palette();
  // A plain frame line is drawn in the WindowText colour; white at alpha 28 of 255 leaves it about
  // 11% opaque.
  colors.setColor(QPalette::WindowText, QColor(255, 255, 255, 28));
  line->setPalette(colors);
  return line;
}

// Builds one row of the Outputs column. targetRows() later finds the title by its object name
// "targetTitle", so the two must change together.
QWidget* targetRow(ExportTarget target, const QColor& accent, const QColor& secondary) {
  auto* row = new QWidget;
  row->setObjectName("targetRow");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  auto* check = new QLabel;
  check->setPixmap(QPixmap::fromImage(AppSymbol::image("checkmark.circle.fill", 16, accent, 1.0)));
  check->setFixedSize(20, 20);
  layout->addWidget(check, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* title = styledLabel(QString::fromStdString(localizedTitle(target)), TextStyle::callout,
                              QFont::Medium);
  title->setObjectName("targetTitle");
  texts->addWidget(title);
  QLabel* description = styledLabel(
      QString::fromStdString(ExportTargetList::targetDescription(target)), TextStyle::caption);
  description->setWordWrap(true);
  setForeground(description, secondary);
  texts->addWidget(description);
  layout->addLayout(texts, 1);
  // Joins both texts so that a screen reader can announce the row as one item.
  row->setAccessibleName(title->text() + QStringLiteral(", ") + description->text());
  return row;
}

}  // namespace

// inputs_ is declared before run_ and fileCount_, so both are built from the member and not from
// the moved-from parameter. run_ keeps a reference to the revealer, which must not be null;
// inputs_ owns it and is destroyed after run_. The widgets start without a parent and get one when
// their layouts are installed.
ExportSheet::ExportSheet(Inputs inputs, QWidget* parent)
    : QDialog(parent),
      inputs_(std::move(inputs)),
      run_(inputs_.engine, *inputs_.revealer),
      fileCount_(inputs_.countFiles, inputs_.runInBackground),
      targetRows_(new QVBoxLayout),
      outputTree_(new OutputTree),
      destinationLabel_(styledLabel({}, TextStyle::caption)),
      chooseButton_(new QPushButton(uiText("Choose…"))),
      error_(new AppLabel(QString(), "exclamationmark.triangle.fill")),
      firstError_(styledLabel({}, TextStyle::caption)),
      summary_(new AppLabel(QString(), "checkmark.seal")),
      progress_(new ExportProgressSection),
      cancelButton_(new QPushButton(uiText("Cancel"))),
      exportButton_(new QPushButton) {
  setWindowTitle(uiText("Export"));
  setWindowModality(Qt::WindowModal);
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(makeHeader());
  layout->addWidget(divider(QFrame::HLine));
  layout->addWidget(makeBody(), 1);
  layout->addWidget(divider(QFrame::HLine));
  layout->addWidget(progress_);
  layout->addWidget(makeFooter());

  connect(chooseButton_, &QPushButton::clicked, this, &ExportSheet::chooseDestination);
  connect(cancelButton_, &QPushButton::clicked, this, &ExportSheet::reject);
  connect(exportButton_, &QPushButton::clicked, this, &ExportSheet::startExport);
  // Progress can arrive often, so it goes straight to the section; a full refresh() would also
  // rebuild the rows and the summary.
  connect(&run_, &ExportRun::progressChanged, this,
          [this] { progress_->setProgress(run_.progress()); });
  connect(&run_, &ExportRun::succeeded, this, &ExportSheet::exportSucceeded);
  connect(&run_, &ExportRun::failed, this, &ExportSheet::refresh);
  connect(&fileCount_, &ExportFileCount::counted, this, &ExportSheet::refresh);
  // Comes last because refresh() touches widgets that the make functions have just placed in the
  // layout.
  refresh();
}

// Destroying run_ cancels a running export and blocks until its thread has ended.
ExportSheet::~ExportSheet() = default;

QWidget* ExportSheet::makeHeader() {
  auto* header = new QWidget;
  auto* layout = new QVBoxLayout(header);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(3);
  layout->addWidget(
      styledLabel(uiText("Export production assets"), TextStyle::title2, QFont::DemiBold));
  QLabel* subtitle = styledLabel(
      uiText("Validated platform packages, rendered from your 1024 px master."),
      TextStyle::body);
  setForeground(subtitle, secondaryColor(this));
  layout->addWidget(subtitle);
  return header;
}

QWidget* ExportSheet::makeBody() {
  auto* body = new QWidget;
  body->setMinimumHeight(390);
  auto* layout = new QHBoxLayout(body);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(24);

  auto* outputs = new QWidget;
  // The outputs column keeps this width; the right column has the stretch and takes the rest.
  outputs->setFixedWidth(280);
  auto* outputsColumn = new QVBoxLayout(outputs);
  outputsColumn->setContentsMargins(0, 0, 0, 0);
  outputsColumn->setSpacing(16);
  outputsColumn->addWidget(styledLabel(uiText("Outputs"), TextStyle::headline));
  QLabel* configured =
      styledLabel(uiText("Configured in the Canvas inspector"), TextStyle::caption);
  setForeground(configured, secondaryColor(this));
  outputsColumn->addWidget(configured);
  targetRows_->setSpacing(10);
  outputsColumn->addLayout(targetRows_);
  outputsColumn->addStretch();
  layout->addWidget(outputs);
  layout->addWidget(divider(QFrame::VLine));

  auto* output = new QVBoxLayout;
  output->setSpacing(16);
  output->addWidget(styledLabel(uiText("Output"), TextStyle::headline));
  output->addWidget(outputTree_);
  output->addWidget(divider(QFrame::HLine));

  auto* destinationRow = new QHBoxLayout;
  auto* destinationTexts = new QVBoxLayout;
  destinationTexts->addWidget(
      styledLabel(uiText("Destination"), TextStyle::callout, QFont::Medium));
  setForeground(destinationLabel_, secondaryColor(this));
  // Without this a long path would ask for its full width; showDestination() shortens it to the
  // width the label gets.
  destinationLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  destinationTexts->addWidget(destinationLabel_);
  destinationRow->addLayout(destinationTexts, 1);
  destinationRow->addWidget(chooseButton_, 0, Qt::AlignVCenter);
  output->addLayout(destinationRow);

  applyTextStyle(error_, TextStyle::caption);
  error_->setSymbol("exclamationmark.triangle.fill", errorColor());
  error_->setWordWrap(true);
  output->addWidget(error_);
  firstError_->setWordWrap(true);
  setForeground(firstError_, errorColor());
  output->addWidget(firstError_);
  applyTextStyle(summary_, TextStyle::caption);
  output->addWidget(summary_, 0, Qt::AlignLeft);
  output->addStretch();
  layout->addLayout(output, 1);
  return body;
}

QWidget* ExportSheet::makeFooter() {
  auto* footer = new QWidget;
  auto* layout = new QHBoxLayout(footer);
  layout->setContentsMargins(20, 20, 20, 20);
  QLabel* note = styledLabel(uiText("No destructive masks or pre-rounded corners"),
                             TextStyle::caption);
  setForeground(note, secondaryColor(this));
  layout->addWidget(note);
  layout->addStretch();
  // Keeps Cancel from becoming the default button when it has the focus, so Enter stays with the
  // export button.
  cancelButton_->setAutoDefault(false);
  layout->addWidget(cancelButton_);
  exportButton_->setDefault(true);
  // The prominent button: filled with the accent colour.
  exportButton_->setStyleSheet(
      QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                     " border-radius: 5px; padding: 5px 16px; }"
                     "QPushButton:pressed { background: %2; }"
                     "QPushButton:disabled { background: %3; color: rgba(255,255,255,0.45); }")
          .arg(palette().color(QPalette::Highlight).name(),
               palette().color(QPalette::Highlight).darker(120).name(),
               QColor(255, 255, 255, 30).name(QColor::HexArgb)));
  layout->addWidget(exportButton_);
  return footer;
}

// Brings the whole sheet up to date from one copy of the project, so the rows, the count and the
// preflight agree with one another. The order matters from the count request to the final layout.
void ExportSheet::refresh() {
  const IconProject project = inputs_.project();
  const ExportTargetSet targets = ExportTargetList::targetSet(project);

  // Removes the rows of the previous refresh, which would otherwise stay above the new ones.
  clearLayout(targetRows_);
  for (ExportTarget target : ExportTargetList::selectedTargets(targets))
    targetRows_->addWidget(
        targetRow(target, palette().color(QPalette::Highlight), secondaryColor(this)));
  outputTree_->setTargets(targets);

  // Asked before files() is read, so that a count for an earlier state of the project is not shown
  // for this one. When counted() brings refresh() back here, the same request does not start
  // another count.
  fileCount_.request(project, targets);
  const ExportSummary summary = ExportSummary::of(project, targets, fileCount_.files());
  const bool exporting = run_.isExporting();
  const auto& error = run_.error();
  // start() clears the run's error, so the message of a failed export disappears when the next one
  // begins.
  error_->setTitle(error ? QString::fromStdString(*error) : QString());
  error_->setVisible(error.has_value());
  firstError_->setText(summary.firstError ? QString::fromStdString(summary.firstError->detail)
                                          : QString());
  firstError_->setVisible(summary.firstError.has_value());
  summary_->setTitle(QString::fromStdString(summary.summaryLine()));
  summary_->setSymbol(summary.hasBlockingErrors() ? "xmark.octagon" : "checkmark.seal",
                      summary.hasBlockingErrors() ? errorColor() : secondaryColor(this));

  exportButton_->setText(QString::fromStdString(summary.exportButtonTitle(exporting)));
  const ExportGate gate =
      exportGate(destination_.has_value(), exporting, [&] { return summary.hasBlockingErrors(); });
  exportButton_->setEnabled(gate == ExportGate::ready);
  cancelButton_->setEnabled(!exporting);
  // Set before fitHeight(), since a hidden section takes no room in the layout.
  progress_->setVisible(exporting);
  progress_->setProgress(run_.progress());
  fitHeight();
  // Follows fitHeight() because the path is cut to the label's current width.
  showDestination();
}

void ExportSheet::fitHeight() {
  // The sheet grows rather than squeeze its rows: with the progress section
  // while exporting, and with a long error.
  QLayout* content = layout();
  // Texts and visibility have just changed; this makes the layout recompute before it is measured.
  content->activate();
  const int width = fixedSize.width();
  // Wrapped labels get taller as the sheet gets narrower, so the height is measured at the fixed
  // width when the layout supports that.
  const int needed = content->hasHeightForWidth() ? content->totalHeightForWidth(width)
                                                  : content->totalSizeHint().height();
  // A needed height of 560 gives 600 and one of 680 gives 680; once the extra content is gone, the
  // sheet returns to 600.
  setFixedSize(width, std::max(fixedSize.height(), needed));
}

void ExportSheet::showDestination() {
  const QString text = destination_ ? QString::fromStdString(destination_->string())
                                    : uiText("Choose a folder");
  destinationLabel_->setToolTip(destination_ ? text : QString());
  // Cutting the middle keeps the start of the path and the folder's own name readable. The lower
  // bound of 1 covers a label that has no width yet.
  destinationLabel_->setText(destinationLabel_->fontMetrics().elidedText(
      text, Qt::ElideMiddle, std::max(destinationLabel_->width(), 1)));
  // Keeps the uncut text for destinationText(), as the label may hold a shortened one.
  destinationLabel_->setProperty("fullText", text);
}

QString ExportSheet::destinationText() const {
  return destinationLabel_->property("fullText").toString();
}

// isVisibleTo() asks whether the label would show once the sheet does, so the answer also holds
// before the sheet is on screen.
QString ExportSheet::errorText() const { return error_->isVisibleTo(this) ? error_->title() : ""; }

QString ExportSheet::firstErrorDetail() const {
  return firstError_->isVisibleTo(this) ? firstError_->text() : QString();
}

QStringList ExportSheet::targetRows() const {
  QStringList titles;
  // Relies on targetRows_ holding nothing but widgets made by targetRow(); a spacer or a nested
  // layout here would have no widget to search.
  for (int i = 0; i < targetRows_->count(); ++i)
    titles << targetRows_->itemAt(i)->widget()->findChild<QLabel*>("targetTitle")->text();
  return titles;
}

void ExportSheet::chooseDestination() {
  // An empty result leaves the earlier destination in place.
  if (auto folder = inputs_.folders->chooseFolder(this)) {
    destination_ = std::move(folder);
    refresh();
  }
}

void ExportSheet::startExport() {
  // Does nothing without a destination or while an export runs. Otherwise isExporting() is already
  // true on return, so the refresh() below locks the buttons and shows the progress section.
  run_.start(inputs_.project(), destination_);
  refresh();
}

// Runs after the run has cleared its exporting flag and revealed the package. completion gets the
// message while the sheet is still open.
void ExportSheet::exportSucceeded(const QString& message) {
  inputs_.completion(message.toStdString());
  accept();
}

bool ExportSheet::stopExportBeforeClosing() {
  if (!run_.isExporting()) return true;
  // The question runs its own event loop, in which the sheet itself can be deleted; self turns
  // null then, and no member may be touched.
  const QPointer<ExportSheet> self(this);
  const bool stop = inputs_.confirmStop(this);
  // The export may have ended while the question was up, and the sheet been
  // closed and deleted with it: then there is nothing left to stop.
  if (!self || !run_.isExporting()) return true;
  if (!stop) return false;
  // Blocks until the export's thread has ended and applies its outcome here. If the engine
  // finished before it noticed the request, that outcome is a success, and exportSucceeded() runs
  // inside this call.
  run_.stop();
  return true;
}

bool ExportSheet::askToStopExport(QWidget* parent) {
  // On the heap and watched: should the sheet be deleted while the question
  // is up (its export ended), the box goes with it instead of being freed
  // from the stack.
  const QPointer<QMessageBox> box = new QMessageBox(
      QMessageBox::Warning, uiText("Export"), uiText("Stop the export?"), QMessageBox::NoButton,
      parent);
  box->setInformativeText(uiText(
      "The export is still running. If you stop it now, nothing is written to the destination."));
  QPushButton* stop = box->addButton(uiText("Stop Export"), QMessageBox::DestructiveRole);
  box->addButton(uiText("Continue Exporting"), QMessageBox::RejectRole);
  box->exec();
  // The box was deleted with its parent. The false is harmless to stopExportBeforeClosing(), which
  // checks the sheet before it looks at the answer.
  if (!box) return false;
  // Compared before the box is deleted, since it owns the button. Dismissing the question any
  // other way counts as continuing.
  const bool stopped = box->clickedButton() == stop;
  delete box;
  return stopped;
}

void ExportSheet::reject() {
  if (run_.isExporting()) return;
  QDialog::reject();
}

// Ignores the close without asking while an export runs; the question belongs to
// stopExportBeforeClosing().
void ExportSheet::closeEvent(QCloseEvent* event) {
  if (run_.isExporting()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void ExportSheet::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The path was cut for the old width, so it is cut again from the full destination.
  showDestination();
}

}  // namespace pictova
