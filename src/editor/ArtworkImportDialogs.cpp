/*
 * Keeps a file chooser and an error box in step with the editor's state. Each change of the editor
 * leads to editorChanged, which opens what the state asks for unless it is already open. An
 * accepted chooser passes its files to importArtwork, and finishing either dialog, however it was
 * closed, resets the state that opened it. Both delete themselves on close, which empties their
 * guarded pointers and allows the next opening.
 */
#include "editor/ArtworkImportDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QMimeDatabase>

#include "editor/EditorView.h"
#include "model/LocalizedText.h"
#include "ui/RememberedFolder.h"

namespace pictova {

namespace {

const RememberedFolder artworkFolder(RememberedFolder::Kind::artwork);

// The chooser's file types: all importable ones together, then each alone.
QStringList nameFilters() {
  QStringList single;
  QStringList patterns;
  const QMimeDatabase types;
  for (const char* name : {"image/png", "image/jpeg", "application/pdf", "image/svg+xml"}) {
    const QMimeType type = types.mimeTypeForName(QString::fromLatin1(name));
    single << type.filterString();
    // One type can bring several patterns, such as *.jpg and *.jpeg. Joined by spaces inside one
    // pair of brackets, they make a single filter.
    patterns << type.globPatterns();
  }
  // Every kind at once first, so no importable file starts out hidden.
  return QStringList{QString::fromStdString(localizedText("All supported artwork")) +
                     QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')} +
         single;
}

}  // namespace

ArtworkImportDialogs::ArtworkImportDialogs(QWidget* window, EditorView& editor)
    : QObject(window), window_(window), editor_(editor) {
  connect(&editor_, &EditorView::changed, this, &ArtworkImportDialogs::editorChanged);
}

QFileDialog* ArtworkImportDialogs::importer() const { return importer_; }

QMessageBox* ArtworkImportDialogs::alert() const { return alert_; }

void ArtworkImportDialogs::editorChanged() {
  const EditorState& state = editor_.state();
  // The flag stays set while the chooser is open, so without the second test each further change
  // would open another one.
  if (state.showingImporter && !importer_) openImporter();
  if (state.importError) {
    const QString message = QString::fromStdString(*state.importError);
    if (!alert_)
      openAlert(message);
    else
      alert_->setInformativeText(message);  // the last file that failed
  }
}

void ArtworkImportDialogs::openImporter() {
  importer_ = new QFileDialog(window_);
  importer_->setAttribute(Qt::WA_DeleteOnClose);
  importer_->setWindowModality(Qt::WindowModal);
  importer_->setFileMode(QFileDialog::ExistingFiles);
  importer_->setNameFilters(nameFilters());
  importer_->setDirectory(artworkFolder.startFolder());
  // Read the choice once the dialog is accepted: Qt's own dialog and the
  // desktop's report the chosen files through different signals.
  connect(importer_, &QDialog::accepted, &editor_, [this] {
    const QList<QUrl> chosen = importer_->selectedUrls();
    if (chosen.isEmpty()) return;
    // Only the first file decides the remembered folder, and only if it is local, since other URLs
    // have no local path to take a folder from.
    if (chosen.first().isLocalFile()) artworkFolder.rememberFolderOf(chosen.first().toLocalFile());
    editor_.importArtwork({chosen.begin(), chosen.end()});
  });
  connect(importer_, &QDialog::finished, &editor_, [this] {
    // The flag can only be toggled here, so it is tested first: toggling it when it is already
    // false would ask for the chooser again.
    if (editor_.state().showingImporter) editor_.toggleStateFlag(&EditorState::showingImporter);
  });
  importer_->open();
}

void ArtworkImportDialogs::openAlert(const QString& message) {
  const QString headline = QString::fromStdString(localizedText("Couldn’t import artwork"));
  alert_ = new QMessageBox(QMessageBox::Warning, headline, headline, QMessageBox::Ok, window_);
  alert_->setInformativeText(message);
  alert_->setAttribute(Qt::WA_DeleteOnClose);
  alert_->setWindowModality(Qt::WindowModal);
  connect(alert_, &QDialog::finished, &editor_, [this] { editor_.dismissImportError(); });
  alert_->open();
}

}  // namespace pictova
