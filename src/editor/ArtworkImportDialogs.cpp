#include "editor/ArtworkImportDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "editor/EditorView.h"
#include "model/LocalizedText.h"

namespace pictova {

ArtworkImportDialogs::ArtworkImportDialogs(QWidget* window, EditorView& editor)
    : QObject(window), window_(window), editor_(editor) {
  connect(&editor_, &EditorView::changed, this, &ArtworkImportDialogs::editorChanged);
}

QFileDialog* ArtworkImportDialogs::importer() const { return importer_; }

QMessageBox* ArtworkImportDialogs::alert() const { return alert_; }

void ArtworkImportDialogs::editorChanged() {
  const EditorState& state = editor_.state();
  if (state.showingImporter && !importer_) openImporter();
  if (state.importError) {
    const QString message = QString::fromStdString(*state.importError);
    if (!alert_)
      openAlert(message);
    else
      alert_->setText(message);  // the last file that failed
  }
}

void ArtworkImportDialogs::openImporter() {
  importer_ = new QFileDialog(window_);
  importer_->setAttribute(Qt::WA_DeleteOnClose);
  importer_->setWindowModality(Qt::WindowModal);
  importer_->setFileMode(QFileDialog::ExistingFile);
  importer_->setMimeTypeFilters({"image/png", "image/jpeg", "application/pdf", "image/svg+xml"});
  connect(importer_, &QFileDialog::urlSelected, &editor_,
          [this](const QUrl& url) { editor_.importArtwork({url}); });
  connect(importer_, &QDialog::finished, &editor_, [this] {
    if (editor_.state().showingImporter) editor_.toggleStateFlag(&EditorState::showingImporter);
  });
  importer_->open();
}

void ArtworkImportDialogs::openAlert(const QString& message) {
  alert_ = new QMessageBox(QMessageBox::Warning,
                           QString::fromStdString(localizedText("Couldn’t import artwork")),
                           message, QMessageBox::Ok, window_);
  alert_->setAttribute(Qt::WA_DeleteOnClose);
  alert_->setWindowModality(Qt::WindowModal);
  connect(alert_, &QDialog::finished, &editor_, [this] { editor_.dismissImportError(); });
  alert_->open();
}

}  // namespace pictova
