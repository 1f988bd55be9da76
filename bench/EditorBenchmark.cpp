// One edit of a 50-layer project through the editor's whole change pipeline:
// the displayed-project write, the undo record, the recovery schedule, the
// re-resolve of the displayed design and the selection pruning. Half the
// layers carry a megabyte of artwork each, which an edit must share, never copy.
#include <benchmark/benchmark.h>

#include <QSettings>
#include <QTemporaryDir>

#include "editor/EditorView.h"
#include "editor/RecoveryWorker.h"

namespace pictova {
namespace {

constexpr int layerCount = 50;

IconProject fiftyLayerProject() {
  IconProject project;
  Bytes artwork(std::vector<std::uint8_t>(1 << 20, 0x5a));
  for (int i = 0; i < layerCount; ++i) {
    IconLayer layer;
    layer.name = "Layer " + std::to_string(i);
    layer.kind = i % 2 ? LayerKind::image : LayerKind::shape;
    if (i % 2) layer.imageData = artwork;
    layer.transform.x = 10.0 * i;
    project.layers.push_back(layer);
  }
  return project;
}

class Fixture {
 public:
  explicit Fixture(bool previewVariant) : document(fiftyLayerProject()), original(document) {
    auto store = std::make_shared<ProjectRecoveryStore>(
        ProjectRecoveryStore::Environment{folder.path().toStdString(), {}});
    EditorView::Environment environment;
    environment.recovery.store = store;
    environment.widths = std::make_shared<EditorColumnWidths>(
        std::make_shared<QSettings>(folder.filePath("settings.ini"), QSettings::IniFormat));
    editor = std::make_unique<EditorView>(
        Binding<IconProject>::of(document), [] { return std::nullopt; }, environment);
    editor->undoController().undoStack().setUndoLimit(100);
    editor->handleAppear();
    if (previewVariant) editor->setPreviewTarget(EditorPreviewTarget::of(PreviewPlatform::iOS));
    std::set<Uuid> selected;
    for (int i = 0; i < layerCount; i += 5) selected.insert(document.layers[i].id);
    editor->setSelection(selected, document.layers[45].id);
  }

  ~Fixture() {
    // The editor writes its pending snapshot as it goes; let that finish
    // before the folder is removed.
    editor.reset();
    RecoveryWorker::shared().waitUntilIdle();
  }

  // Whether every layer still points at the one artwork buffer it started with.
  bool sharesArtwork() const {
    for (std::size_t i = 0; i < document.layers.size(); ++i)
      if (document.layers[i].imageData &&
          document.layers[i].imageData->data() != original.layers[i].imageData->data())
        return false;
    return true;
  }

  QTemporaryDir folder;
  IconProject document;
  const IconProject original;
  std::unique_ptr<EditorView> editor;
};

void edit(benchmark::State& state, bool previewVariant, bool insideGesture) {
  Fixture fixture(previewVariant);
  std::optional<InteractionBracket> gesture;
  if (insideGesture) gesture = fixture.editor->beginCanvasInteraction();
  double x = 0;
  for (auto _ : state) {
    IconProject project = fixture.editor->displayedProject();
    project.layers[25].transform.x = (x += 1);
    fixture.editor->setDisplayedProject(project);
  }
  state.counters["artwork shared"] = fixture.sharesArtwork() ? 1 : 0;
  state.counters["undo steps"] = fixture.editor->undoController().undoStack().count();
}

void BM_EditOfBaseDesign(benchmark::State& state) { edit(state, false, false); }
void BM_EditOfPlatformVariant(benchmark::State& state) { edit(state, true, false); }
void BM_DragTick(benchmark::State& state) { edit(state, false, true); }

BENCHMARK(BM_EditOfBaseDesign)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditOfPlatformVariant)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pictova
