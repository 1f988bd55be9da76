#pragma once

#include <QObject>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "app/ApplicationMenuBar.h"
#include "app/DocumentReads.h"
#include "app/RecentDocuments.h"

class QWidget;

namespace pictova {

class DocumentPrompts;
class DocumentWindow;
class OpenDocument;
struct ProjectRecoverySnapshot;

// Creates, opens, saves, reverts and closes documents, one window each.
// Failures are reported through the prompts and leave the document, its
// window and the files on disk as they were.
class DocumentController : public QObject {
  Q_OBJECT

 public:
  // `shell` is handed to every window's menu bar; `readProject` reads the
  // files opened, away from the UI thread.
  DocumentController(DocumentPrompts& prompts, ShellCommands shell,
                     DocumentReads::ProjectReader readProject = PictovaDocument::readProject);
  ~DocumentController() override;

  // Opens a window on a new untitled document, cascaded from the last window.
  DocumentWindow& newDocument();
  // Opens each path (a package folder, the "document.json" inside one, or a
  // single-file JSON project). A document that is open already has its window
  // raised instead. Files are read away from the UI thread: each window
  // appears when its file has been read, and once every path has been opened
  // or failed, an untouched untitled document in the window the files were
  // opened from (the active one, else the only one) gives way to them, the
  // failures are reported together and `whenDone` runs.
  void openDocuments(const std::vector<std::filesystem::path>& paths,
                     std::function<void()> whenDone = {});
  // Asks for documents to open.
  void openWithDialog();
  // Recovers the unsaved changes of another file, offered in `from`: they go
  // into that file's window as unsaved edits (the file itself is not written),
  // which takes the place of an untouched `from`. A file that can no longer
  // be read has its changes recovered into `from` as an untitled project. The
  // file is read away from the UI thread, like any other opened.
  void openRecovered(DocumentWindow& from, const ProjectRecoverySnapshot& snapshot);

  // The documents of File ▸ Open Recent: those opened and saved.
  RecentDocuments& recentDocuments() { return recent_; }

  // Each returns true when the document was written.
  bool save(DocumentWindow& window);
  bool saveAs(DocumentWindow& window);
  // Reads the document back from its file, after asking: away from the UI
  // thread like an open, and the edits go once the file has been read.
  void revert(DocumentWindow& window);

  // Called by a window about to close: false keeps it open. A dirty document
  // asks Save / Don't Save / Cancel first.
  bool windowWillClose(DocumentWindow& window);
  // Stops the running exports (each asked about) and asks about every unsaved
  // document first, then closes every window; false and nothing closed when
  // one of them was cancelled or failed to save.
  bool closeAll();

  // The open document windows, oldest first.
  const std::vector<DocumentWindow*>& windows() const { return windows_; }
  DocumentWindow* windowFor(const std::filesystem::path& path) const;

 private:
  DocumentWindow& addWindow(std::unique_ptr<OpenDocument> document);
  void forget(const DocumentWindow* window);
  // The window files are opened from, when it holds an untouched untitled
  // document; null otherwise.
  DocumentWindow* replaceableWindow() const;
  // The window of a file read for opening: one open on it already, else a
  // new one, remembered among the recent documents; null when the read failed.
  DocumentWindow* windowForRead(const DocumentReads::Result& read);
  // Moves the snapshot's changes into `target`, which comes to the front.
  void recoverInto(DocumentWindow& target, DocumentWindow* from,
                   const ProjectRecoverySnapshot& snapshot);
  // Whether `window` may close: asks to save a dirty document, and saves.
  bool decideClosing(DocumentWindow& window);
  // Checks a Save As destination, asking before replacing; false refuses it.
  bool canSaveAs(DocumentWindow& window, const std::filesystem::path& location);
  // Shows `error` (by default the exception being handled).
  void reportFailure(QWidget* parent, const char* englishFormat, const std::string& name,
                     std::exception_ptr error = std::current_exception());

  DocumentPrompts& prompts_;
  ShellCommands shell_;
  RecentDocuments recent_;
  DocumentReads reads_;
  std::vector<DocumentWindow*> windows_;
  std::set<const DocumentWindow*> closingDecided_;  // closing without asking again
};

}  // namespace pictova
