// Pictures of the layer sidebar on the effects-heavy icon: the whole stack,
// filtered to the visible layers, searched by name, with layers isolated,
// and with a row being renamed.
#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>
#include <memory>

#include "editor/EditorColumnWidths.h"
#include "fixtures/EffectsHeavyProject.h"
#include "layers/LayerListView.h"
#include "layers/LayerSidebar.h"
#include "layers/LayerThumbnails.h"
#include "support/Gallery.h"

namespace pictova {
namespace {

// The icon's layers with the names, group, hidden and locked layers a
// designer's project would have.
IconProject namedProject() {
  // The names array has six entries and is indexed by layer without a bounds check, while the code
  // below reaches index 5. The fixture therefore has to have exactly six layers, and a change in
  // its count needs a matching change here.
  IconProject project = testing::effectsHeavyProject();
  const char* names[] = {"Rounded Tile",  "Wordmark",   "Star",
                         "Swirl Artwork", "Photo Mask", "Photo"};
  for (std::size_t i = 0; i < project.layers.size(); ++i) project.layers[i].name = names[i];
  LayerGroup badge;
  badge.name = "Badge";
  project.groups.push_back(badge);
  // "Photo Mask" and "Photo" become the members of the group. The pushed group is a copy with the
  // same id, so the local badge can still supply it.
  for (std::size_t i : {4u, 5u}) project.layers[i].groupID = badge.id;
  project.layers[0].isLocked = true;
  project.layers[3].isVisible = false;
  return project;
}

// A sidebar on plain values standing in for the editor.
struct Studio {
  // The values come before the sidebar, so they are built before it and destroyed after it.
  IconProject project = namedProject();
  LayerSelection selection;
  std::set<Uuid> isolation;
  std::unique_ptr<LayerSidebar> sidebar;

  Studio() {
    // Set before the sidebar exists, so it starts with "Star" selected and primary.
    selection.ids = {project.layers[2].id};
    selection.primary = project.layers[2].id;
    // No thumbnail renderer or timer factory is handed in, unlike in the test harness. The
    // pictures need real thumbnails, so the constructor waits for them before returning.
    sidebar = std::make_unique<LayerSidebar>(
        LayerSidebar::Inputs{.project = Binding<IconProject>::of(project),
                             .selection = Binding<LayerSelection>::of(selection),
                             .isolatedLayerIDs = Binding<std::set<Uuid>>::of(isolation),
                             .applyEdit =
                                 [this](const LayerEdit& edit) {
                                   if (edit.project) project = *edit.project;
                                   if (edit.selection) selection = *edit.selection;
                                   if (edit.isolation) isolation = *edit.isolation;
                                 },
                             .addLayer = [](LayerKind) {},
                             .importArtwork = [] {},
                             .importFiles = [](std::vector<DroppedFile>, std::size_t) {},
                             .windowID = QStringLiteral("gallery"),
                             .renderThumbnail = {},
                             .thumbnailTimers = {}});
    sidebar->resize(int(EditorColumnWidths::defaultSidebarWidth), 600);
    sidebar->show();
    waitForThumbnails();
  }

  // The thumbnails render off the UI thread after their short delay.
  void waitForThumbnails() {
    // Found through the QObject tree, so this relies on the thumbnails object being a descendant
    // of the sidebar.
    const auto* thumbnails = sidebar->findChild<LayerThumbnails*>();
    QElapsedTimer clock;
    clock.start();
    auto allArrived = [&] {
      for (const auto& layer : project.layers)
        if (thumbnails->thumbnail(layer.id).isNull()) return false;
      return true;
    };
    // Processing events lets the delay run out and finished images be delivered on this thread,
    // and the short sleep avoids a busy loop. After ten seconds the wait ends without an error and
    // the shot shows whatever has arrived.
    while (!allArrived() && clock.elapsed() < 10000) {
      QApplication::processEvents();
      QThread::msleep(5);
    }
    // One more pass handles updates queued by the last thumbnail, so they can reach the picture.
    QApplication::processEvents();
  }
};

PICTOVA_GALLERY_SHOT(layers_sidebar) {
  Studio studio;
  gallery::saveShot(*studio.sidebar, "layers-sidebar");
}

PICTOVA_GALLERY_SHOT(layers_sidebar_filtered) {
  Studio studio;
  // "Swirl Artwork" is the layer namedProject hides, so it is the row this filter drops.
  studio.sidebar->setFilter(LayerNavigatorFilter::visible);
  gallery::saveShot(*studio.sidebar, "layers-sidebar-filtered");
}

PICTOVA_GALLERY_SHOT(layers_sidebar_searching) {
  Studio studio;
  // Ignoring case, "pho" occurs in "Photo Mask" and "Photo" and in none of the other four names.
  studio.sidebar->setQuery("pho");
  gallery::saveShot(*studio.sidebar, "layers-sidebar-searching");
}

PICTOVA_GALLERY_SHOT(layers_sidebar_no_match) {
  Studio studio;
  // Occurs in none of the six names.
  studio.sidebar->setQuery("logo");
  gallery::saveShot(*studio.sidebar, "layers-sidebar-no-match");
}

PICTOVA_GALLERY_SHOT(layers_sidebar_empty) {
  Studio studio;
  studio.project.layers.clear();
  // The selection would otherwise still name a layer that has just been removed.
  studio.selection = {};
  studio.sidebar->refresh();
  gallery::saveShot(*studio.sidebar, "layers-sidebar-empty");
}

PICTOVA_GALLERY_SHOT(layers_sidebar_isolated) {
  Studio studio;
  studio.isolation = {studio.project.layers[4].id, studio.project.layers[5].id};
  // The isolation was changed behind the sidebar's back, not through applyEdit, so it has to be
  // told.
  studio.sidebar->refresh();
  gallery::saveShot(*studio.sidebar, "layers-sidebar-isolated");
}

PICTOVA_GALLERY_SHOT(layers_sidebar_renaming) {
  Studio studio;
  // Renames "Wordmark" while "Star" stays selected, so the picture shows that the command acts on
  // the given row and not on the selection.
  studio.sidebar->runRowCommand(LayerRowCommand::rename, studio.project.layers[1].id);
  gallery::saveShot(*studio.sidebar, "layers-sidebar-renaming");
}

PICTOVA_GALLERY_SHOT(layers_drag_card) {
  Studio studio;
  LayerListView& list = *studio.sidebar->listView();
  // The drag is made for its pixmap and never executed. Qt's own clean-up after a drag therefore
  // does not happen, and the object is deleted by hand below.
  QDrag* drag = list.makeRowDrag(studio.project.layers[2].id, {});
  QLabel card;
  card.setPixmap(drag->pixmap());
  card.setAlignment(Qt::AlignCenter);
  card.setAutoFillBackground(true);
  card.setPalette(studio.sidebar->palette());
  // Uses the logical size, as a pixmap for a dense screen has more pixels than layout units. A 400
  // by 80 pixmap at ratio 2 measures 200 by 40, giving a card of 240 by 80 with a margin of 20 on
  // each side.
  card.resize(drag->pixmap().deviceIndependentSize().toSize() + QSize(40, 40));
  delete drag;
  // No drop will follow, so the list is told explicitly that the drag is over.
  list.endLayerDrag();
  gallery::saveShot(card, "layers-drag-card");
}

}  // namespace
}  // namespace pictova
