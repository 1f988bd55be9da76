#pragma once

#include <QObject>
#include <QPointer>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/DocumentController.h"
#include "app/about/AboutWindow.h"
#include "app/help/HelpWindow.h"

namespace pictova {

class DocumentPrompts;
class ExportSheetCloseFilter;
class PictovaAppDelegate;

// The application: its document windows, the single help and about windows
// and the commands that belong to no one window.
class PictovaApp : public QObject {
  Q_OBJECT

 public:
  explicit PictovaApp(DocumentPrompts& prompts);
  ~PictovaApp() override;

  // Opens the documents named at launch, or a new one when none opened.
  void launch(const std::vector<std::filesystem::path>& files);

  // Opens the files another start of the program handed over, raising the
  // windows of those open already; a new document when there are none.
  void openHandedOver(const std::vector<std::filesystem::path>& files);

  // Each shows its window, creating it the first time or after it closed.
  void showHelp();
  void showAbout();
  // Closes every document (each may ask to save, or cancel) and quits.
  void quit();
  // Memory ran out and the program is about to end: writes every document
  // window's recovery snapshot now, then tells the user.
  void keepWorkAfterMemoryRanOut();

  DocumentController& documents() { return documents_; }
  HelpWindow* helpWindow() const { return help_; }
  AboutWindow* aboutWindow() const { return about_; }

 private:
  ShellCommands shellCommands();

  DocumentPrompts& prompts_;
  DocumentController documents_;
  PictovaAppDelegate* delegate_;
  // On X11 only: none elsewhere.
  std::unique_ptr<ExportSheetCloseFilter> exportSheetCloseFilter_;
  QPointer<HelpWindow> help_;
  QPointer<AboutWindow> about_;
};

}  // namespace pictova
