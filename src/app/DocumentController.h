#pragma once

#include <QObject>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "app/ApplicationMenuBar.h"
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
  // `shell` is handed to every window's menu bar.
  DocumentController(DocumentPrompts& prompts, ShellCommands shell);
  ~DocumentController() override;

  // Opens a window on a new untitled document, cascaded from the last window.
  DocumentWindow& newDocument();
  // Opens each path (a package folder, the "document.json" inside one, or a
  // single-file JSON project). A document that is open already has its window
  // raised instead. An untouched untitled document in the window the files
  // were opened from (the active one, else the only one) gives way to them.
  void openDocuments(const std::vector<std::filesystem::path>& paths);
  // Asks for documents to open.
  void openWithDialog();
  // Recovers the unsaved changes of another file, offered in `from`: they go
  // into that file's window as unsaved edits (the file itself is not written),
  // which takes the place of an untouched `from`. A file that can no longer
  // be read has its changes recovered into `from` as an untitled project.
  void openRecovered(DocumentWindow& from, const ProjectRecoverySnapshot& snapshot);

  // The documents of File ▸ Open Recent: those opened and saved.
  RecentDocuments& recentDocuments() { return recent_; }

  // Each returns true when the document was written.
  bool save(DocumentWindow& window);
  bool saveAs(DocumentWindow& window);
  // Reads the document back from its file, after asking.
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
  // Reads `path` into a new window and remembers it; throws pictova::Error.
  DocumentWindow& openWindow(const std::filesystem::path& path);
  // Whether `window` may close: asks to save a dirty document, and saves.
  bool decideClosing(DocumentWindow& window);
  // Checks a Save As destination, asking before replacing; false refuses it.
  bool canSaveAs(DocumentWindow& window, const std::filesystem::path& location);
  // Shows the exception being handled; call only from a catch block.
  void reportFailure(QWidget* parent, const char* englishFormat, const std::string& name);

  DocumentPrompts& prompts_;
  ShellCommands shell_;
  RecentDocuments recent_;
  std::vector<DocumentWindow*> windows_;
  std::set<const DocumentWindow*> closingDecided_;  // closing without asking again
};

}  // namespace pictova
