// Pictures of the preview strip: every target, every appearance of one
// platform, a chosen size and the evaluation backgrounds; and of the artwork
// chooser.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "app/DocumentWindow.h"
#include "editor/ArtworkImportDialogs.h"
#include "editor/EditorColumnWidths.h"
#include "editor/EditorView.h"
#include "editor/PreviewStrip.h"
#include "support/Gallery.h"
#include "ui/StableSplitDivider.h"

namespace pictova {
namespace {

using A = IconAppearance;
using P = PreviewPlatform;

IconLayer layer(LayerKind kind, RGBAColor fill, double side,
                std::optional<LayerExportRole> role = std::nullopt) {
  IconLayer layer;
  layer.kind = kind;
  layer.name = displayName(kind);
  layer.fill = fill;
  layer.transform.width = layer.transform.height = side;
  layer.exportRole = role;
  return layer;
}

// A badge over a glowing disc; the small corner dot is exported to Apple
// platforms only, so it shows on iOS, macOS and watchOS alone.
IconProject fixtureProject() {
  IconProject project;
  project.name = "Sparkle";
  project.backgroundTop = {0.12, 0.45, 0.95, 1};
  project.backgroundBottom = {0.36, 0.16, 0.78, 1};
  IconLayer disc = layer(LayerKind::shape, {1, 0.78, 0.25, 1}, 640);
  disc.shape = ShapeKind::circle;
  disc.glowEnabled = true;
  disc.glowColor = RGBAColor{1, 0.85, 0.4, 1};
  disc.glowRadius = 40;
  disc.glowOpacity = 0.7;
  IconLayer symbol = layer(LayerKind::symbol, {1, 1, 1, 1}, 420);
  symbol.symbolName = "star.fill";
  symbol.shadowOpacity = 0.35;
  IconLayer dot = layer(LayerKind::shape, {0.2, 0.95, 0.55, 1}, 180, LayerExportRole::apple);
  dot.shape = ShapeKind::circle;
  dot.transform.x = dot.transform.y = 790;
  project.layers = {disc, symbol, dot};
  return project;
}

// The fixture with a variant for every other appearance on iOS, each with a
// background of its own.
IconProject withAppearanceVariants() {
  IconProject project = fixtureProject();
  const std::pair<A, RGBAColor> variants[] = {{A::dark, {0.08, 0.08, 0.1, 1}},
                                              {A::clear, {0.7, 0.82, 0.95, 0.55}},
                                              {A::tinted, {0.25, 0.25, 0.28, 1}},
                                              {A::monochrome, {0.2, 0.2, 0.2, 1}}};
  for (const auto& [appearance, color] : variants) {
    IconProject design = project;
    design.backgroundTop = color;
    design.backgroundBottom = color;
    // Mono without a background shows the silhouette of the layers alone.
    if (appearance == A::monochrome) design.backgroundStyle = BackgroundStyle::none;
    project.storeVariant(design, P::iOS, appearance, std::nullopt);
  }
  return project;
}

struct Shown {
  IconProject project;
  EditorPreviewTarget target;
  A appearance = A::standard;
  std::optional<std::int64_t> pixelSize;
};

void shoot(Shown shown, const QString& name,
           PreviewEvaluationBackground background = PreviewEvaluationBackground::workspace) {
  auto held = std::make_shared<Shown>(std::move(shown));
  PreviewStrip strip(PreviewStripModel::Bindings{
      {[held] { return held->project; }, [held](const IconProject& p) { held->project = p; }},
      {[held] { return held->target; }, [held](const EditorPreviewTarget& t) { held->target = t; }},
      {[held] { return held->appearance; }, [held](const A& a) { held->appearance = a; }},
      {[held] { return held->pixelSize; },
       [held](const std::optional<std::int64_t>& s) { held->pixelSize = s; }}});
  // As wide as the canvas column of a window at its default size.
  const int canvasColumn = DocumentWindow::defaultSize.width() - int(EditorColumnWidths::defaultSidebarWidth) -
                           int(EditorColumnWidths::defaultInspectorWidth) -
                           2 * StableSplitDivider::thickness;
  strip.resize(canvasColumn, strip.sizeHint().height());
  strip.show();
  strip.model().setEvaluationBackground(background);
  // The images come from the render queue's thread.
  QElapsedTimer waited;
  waited.start();
  while (strip.model().isRendering() && waited.elapsed() < 20'000) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  gallery::saveShot(strip, name);
}

PICTOVA_GALLERY_SHOT(editor_preview_strip_targets) {
  shoot({fixtureProject(), EditorPreviewTarget::baseDesign(), A::standard, std::nullopt},
        "editor-preview-strip-base-design");
  for (const auto& target : EditorPreviewTarget::allCases())
    shoot({fixtureProject(), target, A::standard, std::nullopt},
          QString::fromStdString("editor-preview-strip-" + target.id()).toLower());
}

PICTOVA_GALLERY_SHOT(editor_preview_strip_appearances) {
  for (A appearance : {A::dark, A::clear, A::tinted, A::monochrome})
    shoot({withAppearanceVariants(), EditorPreviewTarget::of(P::iOS), appearance, std::nullopt},
          QString::fromStdString("editor-preview-strip-ios-" + std::string(rawValue(appearance)))
              .toLower());
}

PICTOVA_GALLERY_SHOT(editor_preview_strip_size_and_background) {
  shoot({fixtureProject(), EditorPreviewTarget::of(P::android), A::standard, 96},
        "editor-preview-strip-android-96px-gray50", PreviewEvaluationBackground::gray50);
  shoot({fixtureProject(), EditorPreviewTarget::of(P::macOS), A::standard, std::nullopt},
        "editor-preview-strip-macos-gray75", PreviewEvaluationBackground::gray75);
}

// The chooser in a folder of every importable kind and one other file, which
// it leaves out.
PICTOVA_GALLERY_SHOT(editor_artwork_chooser) {
  QTemporaryDir folder;
  for (const char* name : {"Badge.svg", "Brochure.pdf", "Photo.png", "Snapshot.jpg", "notes.txt"})
    QFile(folder.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
  IconProject project;
  QWidget window;
  EditorView editor(Binding<IconProject>::of(project), [] { return std::nullopt; });
  ArtworkImportDialogs dialogs(&window, editor);
  editor.commandActions().importArtwork();
  QFileDialog& chooser = *dialogs.importer();
  chooser.setDirectory(folder.path());
  chooser.resize(760, 440);
  chooser.show();
  auto* list = chooser.findChild<QListView*>(QStringLiteral("listView"));
  QElapsedTimer waited;
  waited.start();
  while (list && list->model()->rowCount(list->rootIndex()) < 4 && waited.elapsed() < 5'000)
    QCoreApplication::processEvents();
  gallery::saveShot(chooser, "editor-artwork-chooser");
}

}  // namespace
}  // namespace pictova
