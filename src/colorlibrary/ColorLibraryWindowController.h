#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "colorlibrary/ColorLibrarySession.h"
#include "model/RGBAColor.h"
#include "ui/Binding.h"

namespace pictova {

// Opens the "Project Color Library" tool window of one editor window and
// carries its session: every change reaches the editor at once through the
// commit callback, the library's colours are offered live to the editor's
// colour pickers, and a close commits the normalised library once more,
// shortly afterwards. A close after which nothing differs from what was
// opened commits nothing, so looking at the library never dirties the project.
class ColorLibraryWindowController : public QObject {
  Q_OBJECT

 public:
  using Commit = ColorLibrarySession::LibraryChange;
  // The panel's content for a session; `done` closes the panel.
  using ContentFactory =
      std::function<QWidget*(ColorLibrarySession& session, std::function<void()> done)>;

  // `owner` is the editor window the panel floats over.
  ColorLibraryWindowController(QWidget* owner, ContentFactory content, QObject* parent = nullptr);
  // Closes an open panel without committing: the editor may be gone already.
  ~ColorLibraryWindowController() override;

  // Opens the panel on these values, or brings the open one forward (its
  // session is kept; the values are then ignored).
  void show(ProjectColorPalette palette, std::vector<ProjectColorMap> maps,
            std::vector<IconGradient> gradients, Commit commit);
  // Adds the colour (limited to 0…1) to the open library unless a swatch has
  // it already; false, changing nothing, when no library is open.
  bool addColorToOpenSession(RGBAColor color);

  // Closes the panel as its close button and "Done" do: the final commit
  // follows once queued work has run.
  void close();
  // Closes the panel because the editor window goes away: the final commit
  // happens now, while the document is still there, or not at all.
  void closeNow();

  // The library gradients as the gradient designer should see them: the open
  // session's while the library is open (so both edit one list), else the
  // project's.
  Binding<std::vector<IconGradient>> libraryGradients(Binding<std::vector<IconGradient>> project);

  // The open library's colours; absent when none is open and after the
  // final commit of a close.
  const std::optional<std::vector<ProjectColorSwatch>>& liveColors() const { return liveColors_; }
  QWidget* panel() const { return panel_; }
  ColorLibrarySession* session() const { return session_; }

 signals:
  void liveColorsChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Library {
    ProjectColorPalette palette;
    std::vector<ProjectColorMap> maps;
    std::vector<IconGradient> gradients;
    bool operator==(const Library&) const = default;
  };
  // Detaches the panel; the library to commit when anything changed.
  std::optional<Library> detach();
  void commitNormalized(const Library& library, const Commit& commit);
  void setLiveColors(std::optional<std::vector<ProjectColorSwatch>> colors);

  QPointer<QWidget> owner_;
  ContentFactory content_;
  QPointer<QWidget> panel_;
  QPointer<ColorLibrarySession> session_;
  Commit commit_;
  Library opened_;
  std::optional<std::vector<ProjectColorSwatch>> liveColors_;
  // Counts openings: a close's queued commit is dropped when a new panel
  // opened in between, so it can neither clear the new panel's colours nor
  // write an older library over the new one's.
  unsigned generation_ = 0;
};

}  // namespace pictova
