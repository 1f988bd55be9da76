// Image layers from artwork files, read one after another away from the UI thread.
#include <QPointer>
#include <algorithm>

#include "editor/ArtworkFile.h"
#include "editor/EditorView.h"
#include "layers/DroppedFiles.h"
#include "model/LocalizedText.h"
#include "model/SizeLimit.h"

namespace pictova {

struct EditorView::ArtworkImportRun {
  std::vector<QUrl> urls;
  std::optional<std::ptrdiff_t> index;
  std::size_t next = 0;
  SharedList<IconLayer> imported;
};

void EditorView::importArtwork(std::vector<QUrl> urls, std::optional<std::ptrdiff_t> index) {
  auto run = std::make_shared<ArtworkImportRun>();
  run->urls = std::move(urls);
  run->index = index;
  importNextArtwork(std::move(run));
}

void EditorView::importNextArtwork(std::shared_ptr<ArtworkImportRun> run) {
  if (run->next == run->urls.size()) return finishArtworkImport(*run);
  const QUrl url = run->urls[run->next++];
  // Only local files: a name from elsewhere could reach the network or a device.
  const std::string fileName = displayedFileName(url.isLocalFile() ? url.toLocalFile().toStdString()
                                                                   : url.fileName().toStdString());
  if (!url.isLocalFile()) {
    failArtworkImport(fileName);
    return importNextArtwork(std::move(run));
  }
  auto file = std::make_shared<std::optional<ArtworkFile>>();
  environment_.runInBackground(
      [file, path = std::filesystem::path(url.toLocalFile().toStdString())] {
        *file = ArtworkFile::read(path);
      },
      [self = QPointer<EditorView>(this), run = std::move(run), file, fileName]() mutable {
        if (!self) return;  // the window closed while the file was read
        if (*file)
          run->imported.push_back((*file)->layer(fileName));
        else
          self->failArtworkImport(fileName);
        self->importNextArtwork(std::move(run));
      });
}

void EditorView::failArtworkImport(const std::string& fileName) {
  changeState([&](EditorState& state) {
    state.importError =
        localizedFormat("%@ is not a supported SVG, PDF, PNG, or JPEG file.", {fileName});
  });
}

void EditorView::finishArtworkImport(const ArtworkImportRun& run) {
  if (run.imported.empty()) return;
  // Into the project as it is now: edits and other imports made while the
  // files were read stay.
  IconProject project = displayedProject();
  // Like a file that cannot be read, the files beyond the design's limits
  // are told of and the others still come, in their order.
  SharedList<IconLayer> fitting = run.imported;
  while (!fitting.empty() && !layersWithinLimits(fitting, project.layers.size()))
    fitting.pop_back();
  if (fitting.size() < run.imported.size()) refuseAddingLayers();
  if (fitting.empty()) return;
  const auto count = static_cast<std::ptrdiff_t>(project.layers.size());
  const std::ptrdiff_t at = run.index ? std::clamp<std::ptrdiff_t>(*run.index, 0, count) : count;
  project.layers.insert(project.layers.begin() + at, fitting.begin(), fitting.end());
  std::set<Uuid> ids;
  for (const auto& layer : fitting) ids.insert(layer.id);
  setDisplayedProject(project);
  setSelection(std::move(ids), fitting.back().id);
}

void EditorView::dismissImportError() {
  changeState([](EditorState& state) { state.importError.reset(); });
}

}  // namespace pictova
