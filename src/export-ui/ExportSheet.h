#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "export-ui/ExportFileCount.h"
#include "export-ui/ExportRun.h"
#include "export-ui/FileRevealer.h"
#include "export-ui/FolderChooser.h"
#include "model/IconProject.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pictova {

class AppLabel;
class ExportProgressSection;
class OutputTree;

// The window-modal sheet in which the user exports the open project: the
// targets that will be written, the planned packages, the destination, the
// preflight for those targets and, while an export runs, its progress. The
// export button is enabled only with a destination, no export running and no
// preflight error. A successful export reveals the package, hands its message
// to `completion` and closes the sheet; a failed one shows its error.
class ExportSheet : public QDialog {
  Q_OBJECT

 public:
  struct Inputs {
    // The document's project as it is now; read again at every refresh and
    // copied when an export starts.
    std::function<IconProject()> project;
    std::function<void(const std::string&)> completion = [](const std::string&) {};
    ExportRun::Engine engine = ExportRun::coreEngine();
    std::shared_ptr<FileRevealer> revealer = std::make_shared<DesktopFileRevealer>();
    std::shared_ptr<FolderChooser> folders = std::make_shared<DialogFolderChooser>();
    // Asked when the window closes while an export runs: true stops it.
    std::function<bool(QWidget*)> confirmStop = askToStopExport;
    // The export's file count for the button, and where it is counted: away
    // from the UI thread, so that a large project does not hold the sheet
    // up. Until it arrives the button reads "Export" and exports all the same.
    ExportFileCount::Counter countFiles;  // none: the core's count
    BackgroundRunner runInBackground = runOnThreadPool;
  };

  // Taller only when the content needs it (see fitHeight).
  static constexpr QSize fixedSize{760, 600};

  ExportSheet(Inputs inputs, QWidget* parent = nullptr);
  ~ExportSheet() override;

  // Shows the project's current state (the document changed).
  void refresh();
  // Runs the folder dialog; a chosen folder becomes the destination.
  void chooseDestination();
  // Starts the export into the destination with the project as it is now.
  void startExport();
  // Before the window closes: true when no export runs, or when the user
  // agreed to stop it and it has stopped (its work folder removed).
  bool stopExportBeforeClosing();

  // The standard question: a message box with "Stop Export" and "Continue".
  static bool askToStopExport(QWidget* parent);

  bool isExporting() const { return run_.isExporting(); }
  const std::optional<std::filesystem::path>& destination() const { return destination_; }
  QPushButton* exportButton() const { return exportButton_; }
  QPushButton* cancelButton() const { return cancelButton_; }
  QPushButton* chooseButton() const { return chooseButton_; }
  QString destinationText() const;
  // Empty when no error is shown.
  QString errorText() const;
  QString firstErrorDetail() const;
  AppLabel* summaryLabel() const { return summary_; }
  OutputTree* outputTree() const { return outputTree_; }
  ExportProgressSection* progressSection() const { return progress_; }
  // The target titles in the Outputs column, in order.
  QStringList targetRows() const;

 public slots:
  // Refused while an export runs (Esc, the Cancel button's shortcut).
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* makeHeader();
  QWidget* makeBody();
  QWidget* makeFooter();
  void fitHeight();
  void showDestination();
  void exportSucceeded(const QString& message);

  Inputs inputs_;
  ExportRun run_;
  ExportFileCount fileCount_;
  std::optional<std::filesystem::path> destination_;
  QVBoxLayout* targetRows_;
  OutputTree* outputTree_;
  QLabel* destinationLabel_;
  QPushButton* chooseButton_;
  AppLabel* error_;
  QLabel* firstError_;
  AppLabel* summary_;
  ExportProgressSection* progress_;
  QPushButton* cancelButton_;
  QPushButton* exportButton_;
};

}  // namespace pictova
