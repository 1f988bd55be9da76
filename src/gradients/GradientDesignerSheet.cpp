/*
 * Builds the designer's page around one session model that the sidebar and the editing column
 * share; a change in the model comes back through its changed callback and refreshes both views.
 * Undo steps run through the sink, which is tied to the window's stack and to the model's undo
 * controller. Apply and Cancel settle the model first and then ask the window to close. Importing
 * replaces the draft as an ordinary, undoable change, while exporting leaves it alone.
 */
#include "gradients/GradientDesignerSheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "gradients/DesignerStyle.h"
#include "gradients/GradientEditingColumn.h"
#include "gradients/GradientFileTransfer.h"
#include "gradients/GradientPresetsSidebar.h"
#include "model/Error.h"
#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"
#include "ui/DefaultActionKey.h"
#include "ui/DeleteChildWidgets.h"
#include "ui/ScrollingColumn.h"
#include "ui/DocumentFileChooser.h"
#include "ui/UIText.h"

namespace pictova {
namespace {

// Only the program's own Error type supplies a text for the user; other exceptions get the general
// sentence instead of their what().
QString errorText(const std::exception& error) {
  if (const auto* known = dynamic_cast<const Error*>(&error))
    return QString::fromStdString(known->description());
  return uiText(localizable("The operation could not be completed."));
}

}  // namespace

GradientDesignerSheet::GradientDesignerSheet(Binding<IconGradient> gradient,
                                             Binding<std::vector<IconGradient>> globalGradients,
                                             bool supportsOpacity, QUndoStack* undoStack,
                                             std::shared_ptr<DocumentFileChooser> fileChooser,
                                             QWidget* parent)
    : QWidget(parent),
      sink_(undoStack, nullptr),
      model_(std::make_unique<GradientDesignerModel>(
          std::move(gradient), std::move(globalGradients), supportsOpacity, &sink_)),
      fileChooser_(std::move(fileChooser)) {
  // The sink and the model need each other: the sink is built first without a recorder, the model
  // takes its address, and only now is there an undo controller to hand back. Keep sink_ declared
  // before model_, since members are built in that order and destroyed in reverse.
  sink_.setRecorder(&model_->undoController());
  // A default that callers can replace; an empty message still shows the general sentence.
  showError = [this](const QString& message) {
    QMessageBox::warning(this, uiText(localizable("Gradient Designer")),
                         message.isEmpty()
                             ? uiText(localizable("The operation could not be completed."))
                             : message);
  };
  setMinimumSize(820, 600);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(18, 18, 18, 18);
  header->setSpacing(12);
  auto* badge = new QLabel(this);
  badge->setFixedSize(38, 38);
  badge->setAlignment(Qt::AlignCenter);
  badge->setPixmap(QPixmap::fromImage(AppSymbol::image(
      "circle.hexagongrid.fill", 24 * devicePixelRatio(), palette().color(QPalette::Highlight))));
  badge->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.08); border-radius: 9px;"));
  header->addWidget(badge);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(designerLabel(uiText(localizable("Gradient Designer")),
                                  DesignerTextStyle::title3, false, this));
  titles->addWidget(designerLabel(
      uiText(localizable("Build reusable gradients with precise stops and live geometry.")),
      DesignerTextStyle::caption, true, this));
  header->addLayout(titles);
  header->addStretch();
  cancel_ = new QPushButton(uiText(localizable("Cancel")), this);
  apply_ = new QPushButton(uiText(localizable("Apply")), this);
  apply_->setDefault(true);
  apply_->setStyleSheet(QStringLiteral(
      "QPushButton { background: palette(highlight); color: white; border-radius: 6px;"
      " padding: 5px 16px; } QPushButton:pressed { background: #0870d8; }"));
  connect(cancel_, &QPushButton::clicked, this, &GradientDesignerSheet::cancel);
  connect(apply_, &QPushButton::clicked, this, &GradientDesignerSheet::apply);
  // A default button answers the keyboard by itself only inside a QDialog, and this is a plain
  // QWidget, so apply() is also passed to the key helper.
  installDefaultActionKey(this, [this] { apply(); });
  header->addWidget(cancel_);
  header->addWidget(apply_);
  page->addLayout(header);
  page->addWidget(designerDivider(Qt::Horizontal, this));

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  sidebar_ = new GradientPresetsSidebar(*model_, this);
  connect(sidebar_->importButton(), &QPushButton::clicked, this,
          &GradientDesignerSheet::importGradient);
  connect(sidebar_->exportButton(), &QPushButton::clicked, this,
          &GradientDesignerSheet::exportGradient);
  body->addWidget(sidebar_);
  body->addWidget(designerDivider(Qt::Vertical, this));
  column_ = new GradientEditingColumn(*model_);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(column_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  makeScrollingColumn(scroll);
  body->addWidget(scroll, 1);
  page->addLayout(body, 1);

  // Connected last because refresh() uses sidebar_ and column_, which have no value before the
  // lines above.
  model_->changed = [this] { refresh(); };
}

void GradientDesignerSheet::refresh() {
  sidebar_->refresh();
  column_->refresh();
}

// The views end their interactions with the model as they go, so they go
// while the model is still there.
GradientDesignerSheet::~GradientDesignerSheet() { deleteChildWidgets(*this); }

void GradientDesignerSheet::apply() {
  // Must come before the signal: closing leads to closeSession(), which puts the original back
  // unless the model has already noted an Apply.
  model_->apply();
  emit closeRequested();
}

void GradientDesignerSheet::cancel() {
  model_->cancel();
  emit closeRequested();
}

void GradientDesignerSheet::importGradient() {
  const auto path = fileChooser_->chooseFileToImport(window());
  if (!path) return;
  try {
    // importFile runs before replaceDraft, so a file that fails to load leaves the draft and the
    // undo history as they were. Live writes find the library entry by id, so the id of the
    // imported gradient matters; the draft's current one is passed in.
    model_->replaceDraft(
        GradientFileTransfer::importFile(*path, model_->draft().id, model_->supportsOpacity()));
  } catch (const std::exception& error) {
    showError(errorText(error));
  }
}

void GradientDesignerSheet::exportGradient() {
  const auto path = fileChooser_->chooseExportDestination(
      window(), GradientFileTransfer::exportFileName(model_->draft()));
  if (!path) return;
  try {
    // The working draft goes into the file, including edits that Cancel would later discard.
    GradientFileTransfer::exportFile(model_->draft(), *path);
  } catch (const std::exception& error) {
    showError(errorText(error));
  }
}

}  // namespace pictova
