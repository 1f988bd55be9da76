/*
 * Turns the launch arguments into a timed start for interface tests. configure() does the
 * immediate work: it redirects the settings, clears the recovery folder, creates a missing test
 * package and seeds a snapshot. The window steps are queued on timers and run from the event loop,
 * along one of two paths: cancel open panels, open the given document and place its window, or
 * create a new document and place that. Both paths end in placeTestWindow().
 */
#include "app/UITestLaunch.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <system_error>

#include "app/DocumentController.h"
#include "app/PictovaAppDelegate.h"
#include "app/QtText.h"
#include "model/PictovaDocument.h"

namespace pictova {

namespace {

// Delays in milliseconds, counted from the step before. Opening a given document begins 400 + 150
// = 550 after configure(); a new document is created at 250 and placed at 250 + 500 = 750.
constexpr int newDocumentDelay = 250;
constexpr int placementDelay = 500;
constexpr int cancelPanelsDelay = 400;
constexpr int openDocumentDelay = 150;
constexpr int screenInset = 18;
constexpr QSize editorMinimumSize{1180, 760};

std::vector<std::string> standardStrings(const QStringList& list) {
  std::vector<std::string> strings;
  for (const QString& s : list) strings.push_back(s.toStdString());
  return strings;
}

}  // namespace

UITestLaunch::Options UITestLaunch::parse(const QStringList& arguments) {
  Options options;
  options.testing = arguments.contains(QLatin1String(testingArgument));
  options.seedRecovery = arguments.contains(QLatin1String(seedRecoveryArgument));
  for (const QString& argument : arguments) {
    if (argument.startsWith(QLatin1String(openDocumentPrefix))) {
      // What follows the equals sign is the path, taken as it stands. With nothing after it the
      // option is still set, to an empty string, and so differs from an absent argument.
      options.openDocumentPath = argument.mid(QLatin1String(openDocumentPrefix).size());
      break;  // only the first one counts
    }
  }
  return options;
}

// Has to accept the same arguments as parse(): one known only there would be taken for a file to
// open.
bool UITestLaunch::isLaunchArgument(const QString& argument) {
  return argument == QLatin1String(testingArgument) ||
         argument == QLatin1String(seedRecoveryArgument) ||
         argument.startsWith(QLatin1String(openDocumentPrefix));
}

IconProject UITestLaunch::testDocumentProject() {
  IconProject project;
  project.name = "Autosave UI Test";
  return project;
}

ProjectRecoverySnapshot UITestLaunch::seededSnapshot(const ProjectRecoveryStore& store) {
  // Built member by member: only these members are set, every optional one is absent.
  IconLayer layer;
  layer.id = Uuid::generate();
  layer.name = "Recovered Layer";
  layer.kind = LayerKind::shape;
  layer.shape = ShapeKind::roundedRectangle;
  layer.symbolName = "wand.and.sparkles";
  layer.text = "A";
  layer.transform = {512, 512, 520, 520, 0};
  layer.fill = {0.16, 0.55, 0.92, 1};
  layer.opacity = 1;
  layer.cornerRadius = 110;
  layer.isVisible = true;
  layer.isLocked = false;
  layer.shadowRadius = 16;
  layer.shadowOpacity = 0;
  IconProject project;
  project.name = "Recovered UI Test";
  project.layers = {layer};
  return store.snapshot(Uuid::generate(), std::move(project));
}

// A visible frame of 1920 x 1080 at the origin leaves an area of 1884 x 1044 at (18, 18). 92 % of
// that is 1733 x 960, above the editor's minimum, and centring puts it at (94, 60). A frame of
// 1280 x 800 leaves 1244 x 764, where 92 % is too small, so the minimum of 1180 x 760 is used at
// (50, 20).
QRect UITestLaunch::placedWindowFrame(const QRect& visibleFrame) {
  const QRect area = visibleFrame.adjusted(screenInset, screenInset, -screenInset, -screenInset);
  // The outer minimum wins over the editor's: an area 1000 wide gives a window 1000 wide, not
  // 1180.
  const int width =
      std::min(area.width(), std::max(qRound(0.92 * area.width()), editorMinimumSize.width()));
  const int height =
      std::min(area.height(), std::max(qRound(0.92 * area.height()), editorMinimumSize.height()));
  return {qRound(area.x() + area.width() / 2.0 - width / 2.0),
          qRound(area.y() + area.height() / 2.0 - height / 2.0), width, height};
}

UITestLaunch::Environment UITestLaunch::systemEnvironment() {
  const QStringList arguments = QCoreApplication::arguments();
  std::error_code error;
  // On failure this is an empty path rather than an exception, and a relative document path then
  // stays relative.
  std::filesystem::path workingDirectory = std::filesystem::current_path(error);
  return {
      arguments, workingDirectory,
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
          QStringLiteral("/tamarek.pictova/UI-Tests"),
      ProjectRecoveryStore(ProjectRecoveryStore::systemEnvironment(standardStrings(arguments)))};
}

// The members' order in the class matters: options_ is parsed from environment_, which has to be
// initialized before it because the parameter has been moved from by then.
UITestLaunch::UITestLaunch(DocumentController& documents, Environment environment, QObject* parent)
    : QObject(parent),
      documents_(documents),
      environment_(std::move(environment)),
      options_(parse(environment_.arguments)) {}

bool UITestLaunch::configure() {
  if (!options_.testing) return false;
  // Settings of test runs live apart from the user's, and start without a
  // saved editor window frame.
  for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, environment_.settingsFolder);
  // Has to follow the setPath() calls: a QSettings keeps the location it was made with, so one
  // made earlier would lose the key from the user's own settings.
  QSettings().remove(QLatin1String(windowFrameKey));
  // Comes before the seeding below, which would otherwise be deleted with the folder.
  environment_.recoveryStore.removeRecoveryFolder();

  if (options_.openDocumentPath) {
    // A relative path is taken from the working directory.
    const std::filesystem::path location =
        (environment_.workingDirectory / toPath(*options_.openDocumentPath)).lexically_normal();
    std::error_code error;
    // Anything already there (even a dangling link) is opened as it is, never replaced.
    if (!std::filesystem::exists(std::filesystem::symlink_status(location, error))) {
      std::filesystem::create_directories(location.parent_path(), error);
      try {
        PictovaDocument::writePackage(testDocumentProject(), location);
      } catch (const Error&) {
        // The test then sees whatever the open reports.
      }
    }
    // The path is captured by value, since the local is gone when the timer fires. With this
    // object as the timer's context, nothing runs once it is destroyed.
    QTimer::singleShot(cancelPanelsDelay, this,
                       [this, location] { cancelOpenPanelsAndOpenTestDocument(location); });
  } else {
    QTimer::singleShot(newDocumentDelay, this, &UITestLaunch::createTestDocument);
  }

  if (options_.seedRecovery) {
    try {
      // The snapshot is saved before configure() returns, ahead of the timed window steps.
      environment_.recoveryStore.saveRecoverySnapshot(seededSnapshot(environment_.recoveryStore));
    } catch (const Error&) {
      // Without a snapshot the test finds no recovery offer.
    }
  }
  return true;
}

void UITestLaunch::cancelOpenPanelsAndOpenTestDocument(const std::filesystem::path& location) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* panel = qobject_cast<QFileDialog*>(window); panel && panel->isVisible())
      panel->reject();
  // Going back to the event loop lets whatever the rejected panels queued run before the document
  // opens.
  QTimer::singleShot(openDocumentDelay, this, [this, location] { openTestDocument(location); });
}

void UITestLaunch::openTestDocument(const std::filesystem::path& location) {
  // Placed whether or not the document opened.
  documents_.openDocuments({location}, [self = QPointer<UITestLaunch>(this)] {
    // The callback may come after this object is gone; the guarded pointer is null then and the
    // placement is skipped.
    if (self) self->placeTestWindow();
  });
}

void UITestLaunch::createTestDocument() {
  documents_.newDocument();
  // newDocument() is given no callback here, unlike openDocuments(), so the placement relies on a
  // fixed wait.
  QTimer::singleShot(placementDelay, this, &UITestLaunch::placeTestWindow);
}

void UITestLaunch::placeTestWindow() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QWidget* window = PictovaAppDelegate::windowToActivate(QApplication::topLevelWidgets());
  if (!window) return;
  // An open prompt is a window of its own; the document window is its owner.
  if (QWidget* owner = window->parentWidget()) window = owner->window();
  const QRect frame = placedWindowFrame(screen->availableGeometry());
  window->resize(frame.size());
  window->move(frame.topLeft());
  window->raise();
  window->activateWindow();
  // Without a window manager nothing keeps a window-modal prompt above the
  // window just raised: raise it again, over the window's new place.
  if (QWidget* prompt = QApplication::activeModalWidget()) {
    // Puts the prompt's centre on the window's: with the window centred at (960, 540), a 400 x 200
    // prompt has its own centre at (199, 99) and moves to (761, 441).
    prompt->move(window->geometry().center() - prompt->rect().center());
    prompt->raise();
  }
}

}  // namespace pictova
