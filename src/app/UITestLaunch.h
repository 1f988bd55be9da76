#pragma once

#include <QObject>
#include <QRect>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "model/IconProject.h"
#include "model/ProjectRecoverySnapshot.h"
#include "model/ProjectRecoveryStore.h"

namespace pictova {

class DocumentController;

// The launch modes of automated interface tests. With "--pictova-ui-testing"
// the program starts predictably: its own settings and recovery folders,
// exactly one document window (a given package, created when missing, or a
// new untitled document) placed in the middle of the screen, and optionally
// one recovery snapshot ready to be offered.
class UITestLaunch : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* testingArgument = "--pictova-ui-testing";
  static constexpr const char* openDocumentPrefix = "--pictova-ui-test-open-document=";
  static constexpr const char* seedRecoveryArgument = "--pictova-ui-test-seed-recovery";
  // The saved frame of editor windows, cleared at the start of a test run.
  static constexpr const char* windowFrameKey = "NSWindow Frame PictovaMainDocumentWindow";

  // What the launch arguments (the program's path included) ask for.
  struct Options {
    bool testing = false;
    std::optional<QString> openDocumentPath;  // the first open-document argument's path
    bool seedRecovery = false;

    bool operator==(const Options&) const = default;
  };
  static Options parse(const QStringList& arguments);
  // Whether an argument belongs to these modes (and so names no file to open).
  static bool isLaunchArgument(const QString& argument);

  // The project of a test document created at the open-document path.
  static IconProject testDocumentProject();
  // The snapshot seeded for the recovery prompt, taken now.
  static ProjectRecoverySnapshot seededSnapshot(const ProjectRecoveryStore& store);
  // The frame of the placed window: 92 % of the visible frame inset by 18
  // points, at least the editor's minimum, never more than the inset area,
  // centred in it.
  static QRect placedWindowFrame(const QRect& visibleFrame);

  // Everything the launch takes from its surroundings.
  struct Environment {
    QStringList arguments;
    std::filesystem::path workingDirectory;  // resolves a relative open-document path
    QString settingsFolder;                  // where settings go in test mode
    ProjectRecoveryStore recoveryStore;
  };
  // The surroundings of this process.
  static Environment systemEnvironment();

  UITestLaunch(DocumentController& documents, Environment environment, QObject* parent = nullptr);

  // Runs the test-mode launch; false, doing nothing, without the test argument.
  // Opening or creating the window and placing it happen shortly afterwards.
  bool configure();

 private:
  void cancelOpenPanelsAndOpenTestDocument(const std::filesystem::path& location);
  void openTestDocument(const std::filesystem::path& location);
  void createTestDocument();
  void placeTestWindow();

  DocumentController& documents_;
  Environment environment_;
  Options options_;
};

}  // namespace pictova
