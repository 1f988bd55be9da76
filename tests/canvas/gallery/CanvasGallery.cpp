// Pictures of the canvas workspace: the grid and each platform's safe area at
// zoom 1 and 2, a selected layer, a rotated layer with its handles, a
// full-bleed layer and one past the artboard's edge, and a layer's gradient
// handles.
#include <QApplication>
#include <QElapsedTimer>
#include <memory>

#include "canvas/CanvasWorkspace.h"
#include "canvas/InteractiveLayerFrame.h"
#include "canvas/LayerInteractionOverlay.h"
#include "support/Gallery.h"

namespace pictova {
namespace {

// Fields not passed here keep their defaults, so callers set a shape, text or gradient afterwards.
// The transform is centre x and y, width, height and rotation.
IconLayer layer(LayerKind kind, const char* name, LayerTransform transform, RGBAColor fill) {
  IconLayer l;
  l.kind = kind;
  l.name = name;
  l.transform = transform;
  l.fill = fill;
  return l;
}

// A small icon: a rounded plate, a sun, a star and a word over a blue background.
IconProject galleryProject() {
  IconProject project;
  project.backgroundTop = {0.18, 0.45, 0.95, 1};
  project.backgroundBottom = {0.07, 0.16, 0.45, 1};
  project.showGrid = true;
  project.showSafeArea = true;
  IconLayer plate = layer(LayerKind::shape, "Plate", {512, 470, 640, 520, 0}, {1, 1, 1, 0.18});
  plate.cornerRadius = 96;
  IconLayer sun = layer(LayerKind::shape, "Sun", {380, 620, 260, 260, 0}, {1, 0.78, 0.2, 1});
  sun.shape = ShapeKind::circle;
  sun.gradient = IconGradient::makeDefault();
  sun.gradient->angle = 30;
  sun.gradient->scaleX = 0.9;
  // Sized to two stops before they are written by index, whatever number the default gradient
  // brings. The first stop keeps its default location; the second is put at the end.
  sun.gradient->stops.resize(2);
  sun.gradient->stops[0].color = {1, 0.85, 0.3, 1};
  sun.gradient->stops[1].location = 1;
  sun.gradient->stops[1].color = {0.95, 0.35, 0.2, 1};
  IconLayer star = layer(LayerKind::shape, "Star", {660, 420, 280, 280, 0}, {1, 1, 1, 1});
  star.shape = ShapeKind::star;
  IconLayer word = layer(LayerKind::text, "Title", {512, 230, 520, 140, 0}, {1, 1, 1, 1});
  word.text = "Pictova";
  // The shots pick layers by their index here: 0 is the plate, 1 the sun, 2 the star and 3 the
  // word.
  project.layers = {plate, sun, star, word};
  return project;
}

// The workspace on its own state, as the editor window would hand it over.
struct Canvas {
  IconProject project = galleryProject();
  std::set<Uuid> selection;
  std::optional<Uuid> primary;
  PreviewPlatform platform = PreviewPlatform::iOS;
  double zoom = 1;
  // Bound to the fields above, so it is declared last: built once they exist and destroyed before
  // them. A Canvas has to stay where it was built, since the bindings are made on its own members.
  std::unique_ptr<CanvasWorkspace> workspace;

  // Returns once the workspace is shown and settled, so a shot that changes nothing more can be
  // saved straight away.
  Canvas(QSize size, double zoomFactor, PreviewPlatform shown) : platform(shown), zoom(zoomFactor) {
    workspace = std::make_unique<CanvasWorkspace>(
        CanvasSelectionBindings{Binding<IconProject>::of(project),
                                Binding<std::set<Uuid>>::of(selection),
                                Binding<std::optional<Uuid>>::of(primary)},
        Binding<PreviewPlatform>::of(platform), Binding<double>::of(zoom));
    workspace->setBaseDesign(false);
    workspace->resize(size);
    workspace->show();
    settle();
  }

  // The fields are written directly, so the refresh makes the workspace take them up, along with
  // project changes made just before. The index is not checked and must be that of an existing
  // layer.
  void select(std::size_t index) {
    selection = {project.layers[index].id};
    primary = project.layers[index].id;
    workspace->refresh();
  }

  // Waits for the background and the layers' previews.
  void settle() {
    // Previews arrive while events are processed, so the loop keeps processing them instead of
    // sleeping. After 15 seconds it gives up without an error, and the shot shows whatever is
    // there.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000) {
      QApplication::processEvents();
      bool ready = true;
      // A layer that has no frame does not hold up the wait; one whose frame still has a null
      // preview does.
      for (const IconLayer& l : project.layers)
        if (auto* frame = workspace->layers()->frame(l.id); frame && frame->previewImage().isNull())
          ready = false;
      // At least 400 ms pass even when every preview is there, because the previews say nothing
      // about the background.
      if (ready && timer.elapsed() > 400) break;
    }
    // One more round for events posted after the loop's last one.
    QApplication::processEvents();
  }
};

// Each platform gets a canvas of its own, so no state carries over from one picture to the next.
void platformShot(PreviewPlatform platform, const char* name) {
  Canvas canvas({900, 700}, 1, platform);
  gallery::saveShot(*canvas.workspace, QString("canvas-zoom1-grid-safe-area-") + name);
}

PICTOVA_GALLERY_SHOT(canvas_safe_areas) {
  platformShot(PreviewPlatform::iOS, "ios");
  platformShot(PreviewPlatform::watchOS, "watchos");
  platformShot(PreviewPlatform::android, "android");
  platformShot(PreviewPlatform::windows, "windows");
  platformShot(PreviewPlatform::website, "website");
}

// The widget keeps the size of the zoom 1 shots, so the two can be compared directly.
PICTOVA_GALLERY_SHOT(canvas_zoom_2) {
  Canvas canvas({900, 700}, 2, PreviewPlatform::iOS);
  gallery::saveShot(*canvas.workspace, "canvas-zoom2-grid-safe-area-ios");
}

PICTOVA_GALLERY_SHOT(canvas_selected_layer) {
  Canvas canvas({900, 700}, 1, PreviewPlatform::iOS);
  // Set before the selection, whose refresh shows both changes at once.
  canvas.project.showSafeArea = false;
  canvas.select(2);
  canvas.settle();
  gallery::saveShot(*canvas.workspace, "canvas-selected-layer");
}

PICTOVA_GALLERY_SHOT(canvas_rotated_layer) {
  Canvas canvas({900, 700}, 1, PreviewPlatform::iOS);
  canvas.project.showSafeArea = false;
  canvas.project.showGrid = false;
  // Turned before it is selected, so the handles are laid out for the turned box.
  canvas.project.layers[2].transform.rotation = 24;
  canvas.select(2);
  canvas.settle();
  gallery::saveShot(*canvas.workspace, "canvas-rotated-layer-handles");
}

// Handles, outline and artwork past the artboard's edge.
PICTOVA_GALLERY_SHOT(canvas_full_bleed_layer) {
  Canvas canvas({900, 700}, 1, PreviewPlatform::iOS);
  canvas.project.showSafeArea = false;
  canvas.project.showGrid = false;
  // Centred on 512 and 1024 wide and high, the plate runs from 0 to 1024 both ways, so its outline
  // lies on the artboard's edge.
  canvas.project.layers[0].transform = {512, 512, 1024, 1024, 0};
  canvas.select(0);
  canvas.settle();
  gallery::saveShot(*canvas.workspace, "canvas-full-bleed-selected-layer");
}

PICTOVA_GALLERY_SHOT(canvas_layer_past_the_edge) {
  Canvas canvas({900, 700}, 1, PreviewPlatform::iOS);
  canvas.project.showSafeArea = false;
  // Even unturned, the star's box would reach 1000 + 180 = 1180, past the right edge at 1024; the
  // 15° turn carries its corners further, to about 1220. Vertically it ends near 980 and stays
  // inside.
  canvas.project.layers[2].transform = {1000, 760, 360, 360, 15};
  canvas.workspace->refresh();
  canvas.select(2);
  canvas.settle();
  gallery::saveShot(*canvas.workspace, "canvas-layer-past-the-edge");
}

PICTOVA_GALLERY_SHOT(canvas_gradient_overlay) {
  Canvas canvas({900, 700}, 1, PreviewPlatform::iOS);
  canvas.project.showSafeArea = false;
  canvas.project.showGrid = false;
  canvas.select(1);
  // The sun is the layer given a gradient above, so its id is the one to edit; the wait comes
  // after this so that the handles are in the picture.
  canvas.workspace->setGradientEditingLayerID(canvas.project.layers[1].id);
  canvas.settle();
  gallery::saveShot(*canvas.workspace, "canvas-gradient-overlay");
}

}  // namespace
}  // namespace pictova
