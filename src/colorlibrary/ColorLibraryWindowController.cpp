/*
 * Runs the library panel around one editing session at a time. Opening it copies the project's
 * palette, maps and gradients into a session, whose palette is also published as live colours
 * while the panel is open. Closing detaches session and panel at once, then commits the final
 * state if it differs from the opening one, either from a queued call or immediately through
 * closeNow. A generation number lets a queued close notice that a newer opening or an immediate
 * close has overtaken it.
 */
#include "colorlibrary/ColorLibraryWindowController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "model/LocalizedText.h"
#include "ui/WindowFrameAutosaver.h"

namespace pictova {

ColorLibraryWindowController::ColorLibraryWindowController(QWidget* owner, ContentFactory content,
                                                           QObject* parent)
    : QObject(parent), owner_(owner), content_(std::move(content)) {}

// The panel is a child of the owner widget, not of this object, so it has to be deleted here. That
// happens before the session, a child of this object which the panel's content refers to, is
// destroyed. Nothing is committed.
ColorLibraryWindowController::~ColorLibraryWindowController() { delete panel_; }

void ColorLibraryWindowController::show(ProjectColorPalette palette,
                                        std::vector<ProjectColorMap> maps,
                                        std::vector<IconGradient> gradients, Commit commit) {
  // While a panel is open the arguments are ignored: it only comes to the front, and the running
  // session keeps its edits.
  if (panel_) {
    panel_->raise();
    panel_->activateWindow();
    return;
  }
  ++generation_;
  // Copied before the arguments are moved into the session; detach compares against it to tell
  // whether anything changed.
  opened_ = {palette, maps, gradients};
  auto* session =
      new ColorLibrarySession(std::move(palette), std::move(maps), std::move(gradients), this);
  setLiveColors(session->palette().colors);
  QPointer<ColorLibraryWindowController> self(this);
  session->onPaletteChange = [self](const ProjectColorPalette& changed) {
    if (self) self->setLiveColors(changed.colors);
  };
  // Library changes reach the caller during the session too. This is a copy, because the callback
  // is also kept for the commit at closing.
  session->onLibraryChange = commit;

  auto* panel = new QWidget(owner_, Qt::Tool);
  // Closing must not delete the panel, since detach still uses it and schedules its deletion.
  panel->setAttribute(Qt::WA_DeleteOnClose, false);
  panel->setWindowTitle(QString::fromStdString(localizedText("Project Color Library")));
  panel->setMinimumSize(820, 560);
  panel->resize(1040, 650);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content_(*session, [self] {
    if (self) self->close();
  }));
  // Centres the panel on its owner. For an owner at 0,0 sized 2000 by 1200 the centres are 999,599
  // and 519,324, so the panel goes to 480,275. It is placed before the autosaver is attached, so
  // this move cannot override a frame set by it.
  if (owner_) panel->move(owner_->geometry().center() - panel->rect().center());
  new WindowFrameAutosaver(panel, QStringLiteral("ProjectColorLibraryWindow"));
  panel->installEventFilter(this);

  session_ = session;
  commit_ = std::move(commit);
  panel_ = panel;
  panel->show();
  panel->raise();
  panel->activateWindow();
}

// Returns false only when no session is open, so the caller knows the colour was not taken. A
// colour already in the palette counts as taken and adds nothing. Components are limited first, so
// 1.2 compares as 1.0.
bool ColorLibraryWindowController::addColorToOpenSession(RGBAColor color) {
  if (!session_) return false;
  const auto limit = [](double value) { return std::clamp(value, 0.0, 1.0); };
  color = {limit(color.red), limit(color.green), limit(color.blue), limit(color.alpha)};
  ProjectColorPalette palette = session_->palette();
  for (const auto& swatch : palette.colors)
    if (swatch.color == color) return true;
  ProjectColorSwatch swatch;
  swatch.name = localizedFormat("Color %@", {std::to_string(palette.colors.size() + 1)});
  swatch.color = color;
  palette.colors.push_back(std::move(swatch));
  session_->setPalette(std::move(palette));
  return true;
}

void ColorLibraryWindowController::close() {
  // Copied because detach clears the member.
  const Commit commit = commit_;
  const auto library = detach();
  const unsigned generation = generation_;
  // Queued work (a last edit still on its way) runs first.
  QTimer::singleShot(0, this, [this, library, commit, generation] {
    // If the panel closed at generation 3 and was opened again, the number is now 4, and this call
    // must not clear the live colours of the new session.
    if (generation != generation_) return;
    if (library) commitNormalized(*library, commit);
    setLiveColors(std::nullopt);
  });
}

// Commits before returning instead of through the event loop. The commit precedes the clearing of
// the live colours, so listeners to that signal run after the caller has received the final
// library.
void ColorLibraryWindowController::closeNow() {
  const Commit commit = commit_;
  if (const auto library = detach()) commitNormalized(*library, commit);
  ++generation_;  // a close already queued has nothing left to do
  setLiveColors(std::nullopt);
}

// The target is chosen at each read and write, not when the binding is made. One binding therefore
// reaches the session while the panel is open and the project's own gradients otherwise.
Binding<std::vector<IconGradient>> ColorLibraryWindowController::libraryGradients(
    Binding<std::vector<IconGradient>> project) {
  QPointer<ColorLibraryWindowController> self(this);
  return {[self, project] {
            if (self && self->session_) return self->session_->gradients();
            return project.get();
          },
          [self, project](const std::vector<IconGradient>& gradients) {
            if (self && self->session_) {
              self->session_->replaceGradients(gradients);
              return;
            }
            project.set(gradients);
          }};
}

bool ColorLibraryWindowController::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed: the base filter lets it through, so the window still closes
  // normally.
  if (watched == panel_ && event->type() == QEvent::Close) close();
  return QObject::eventFilter(watched, event);
}

// Ends the session and panel, and returns the final library only if there is a commit callback and
// something changed. A second call finds both pointers null and returns nothing.
std::optional<ColorLibraryWindowController::Library> ColorLibraryWindowController::detach() {
  std::optional<Library> library;
  if (session_) {
    Library last{session_->palette(), session_->maps(), session_->gradients()};
    if (commit_ && last != opened_) library = std::move(last);
    // The session lives on until its deferred deletion, so its callbacks are cut to keep later
    // changes from reaching the caller.
    session_->onPaletteChange = nullptr;
    session_->onLibraryChange = nullptr;
    session_->deleteLater();
  }
  if (panel_) {
    // Removed before hiding, so that events during the teardown cannot lead back into close.
    // Deletion is deferred because this can run inside the panel's own close event.
    panel_->removeEventFilter(this);
    panel_->hide();
    panel_->deleteLater();
  }
  panel_ = nullptr;
  session_ = nullptr;
  commit_ = nullptr;
  return library;
}

// Needs a callable commit, which detach ensures by returning a library only when one is set.
// Palette and gradients are normalized, while the maps go through as they are.
void ColorLibraryWindowController::commitNormalized(const Library& library, const Commit& commit) {
  std::vector<IconGradient> gradients;
  gradients.reserve(library.gradients.size());
  for (const auto& gradient : library.gradients) gradients.push_back(gradient.normalized());
  commit(library.palette.normalized(), library.maps, std::move(gradients));
}

void ColorLibraryWindowController::setLiveColors(
    std::optional<std::vector<ProjectColorSwatch>> colors) {
  // No value means no open library, which differs from an empty list for an open palette without
  // colours. Equal values send no signal.
  if (colors == liveColors_) return;
  liveColors_ = std::move(colors);
  emit liveColorsChanged();
}

}  // namespace pictova
