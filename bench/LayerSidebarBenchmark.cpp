// The layer sidebar on a 1,000-layer project: filtering by name, and
// scrolling the list by one page with the rows drawn. Runs on the offscreen
// platform; thumbnails are left out (they render on the preview queue).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <memory>

#include "layers/LayerListView.h"
#include "layers/LayerSidebar.h"

namespace pictova {
namespace {

struct LargeSidebar {
  IconProject project;
  LayerSelection selection;
  std::set<Uuid> isolation;
  std::unique_ptr<LayerSidebar> sidebar;

  LargeSidebar() {
    const char* words[] = {"Sky", "Leaf", "Glow", "Badge", "Shadow", "Title", "Ring", "Dot"};
    for (int i = 0; i < 1000; ++i) {
      IconLayer layer;
      layer.name = std::string(words[i % 8]) + " " + std::to_string(i);
      layer.kind = static_cast<LayerKind>(i % 4);
      layer.isVisible = i % 5 != 0;
      project.layers.push_back(std::move(layer));
    }
    sidebar = std::make_unique<LayerSidebar>(
        LayerSidebar::Inputs{.project = Binding<IconProject>::of(project),
                             .selection = Binding<LayerSelection>::of(selection),
                             .isolatedLayerIDs = Binding<std::set<Uuid>>::of(isolation),
                             .applyEdit = [](const LayerEdit&) {},
                             .addLayer = [](LayerKind) {},
                             .importArtwork = [] {},
                             .importFiles = [](std::vector<DroppedFile>, std::size_t) {},
                             .windowID = QStringLiteral("bench"),
                             .renderThumbnail = [](IconLayer, std::int64_t, CancellationToken,
                                                   LayerThumbnails::Completion) {},
                             .thumbnailTimers = {}});
    sidebar->resize(260, 900);
    sidebar->show();
    QApplication::processEvents();
  }
};

// Each run builds its own sidebar: widgets must go before the application
// object does, which a static would outlive.
void BM_FilterByName(benchmark::State& state) {
  LargeSidebar large;
  const QString queries[] = {QStringLiteral("glow"), QStringLiteral("sha"), QString(),
                             QStringLiteral("9")};
  std::size_t next = 0;
  for (auto _ : state) {
    large.sidebar->setQuery(queries[next++ % 4]);
    large.sidebar->listView()->viewport()->repaint();
  }
}
BENCHMARK(BM_FilterByName)->Unit(benchmark::kMillisecond);

void BM_ScrollOnePage(benchmark::State& state) {
  LargeSidebar large;
  QScrollBar* bar = large.sidebar->listView()->verticalScrollBar();
  for (auto _ : state) {
    const int value = bar->value() + bar->pageStep();
    bar->setValue(value > bar->maximum() ? 0 : value);
    large.sidebar->listView()->viewport()->repaint();
  }
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pictova
