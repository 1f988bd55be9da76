// Image layers from artwork files: sizes, names, places, failures, and
// imports that overlap each other and other edits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QImage>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "EditorTestSupport.h"
#include "canvas/CanvasWorkspace.h"
#include "editor/ArtworkFile.h"
#include "editor/ArtworkImportDialogs.h"
#include "editor/EditorToolbar.h"
#include "editor/EditorWindow.h"
#include "hardening/HostileInputs.h"
#include "layers/LayerSidebar.h"
#include "model/PictovaDocument.h"
#include "model/SizeLimit.h"
#include "ui/FileDialogInput.h"
#include "ui/FileDrops.h"
#include "ui/TemporaryHome.h"
#include "ui/ToolbarIconLabel.h"

namespace pictova {
namespace {

using testing::dragAndDrop;
using testing::projectWithLayers;
using testing::RecoverySetup;
using testing::TemporaryHome;
using testing::typeIntoFileDialog;

// Background reads the test finishes when it chooses.
struct HeldReads {
  // The two halves of a background read: work does the reading, and then hands the result back to
  // the editor.
  struct Job {
    std::function<void()> work, then;
  };
  // The returned function queues into this object through a captured pointer, so the HeldReads has
  // to outlive every editor that was given the runner.
  BackgroundRunner runner() {
    return [this](std::function<void()> work, std::function<void()> then) {
      jobs.push_back({std::move(work), std::move(then)});
    };
  }
  // Runs one job's halves back to back on the calling thread. The job is moved out and erased
  // first, so a callback may queue another one without disturbing it. Later jobs move down by one
  // index, and an index out of range throws.
  void finish(std::size_t index) {
    Job job = std::move(jobs.at(index));
    jobs.erase(jobs.begin() + static_cast<std::ptrdiff_t>(index));
    job.work();
    job.then();
  }
  void finishAll() {
    while (!jobs.empty()) finish(0);
  }
  std::vector<Job> jobs;
};

class ArtworkImportTest : public ::testing::Test {
 protected:
  // The usual test environment with its background runner replaced, so an import stays unread
  // until a test calls finish or finishAll.
  EditorView::Environment environment() {
    EditorView::Environment environment = recovery.editorEnvironment();
    environment.runInBackground = reads.runner();
    return environment;
  }
  QUrl png(const QString& name, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return QUrl::fromLocalFile(path);
  }
  // Writes the bytes as they are, whatever the name's extension claims, which is how the tests
  // make files whose name and content disagree.
  QUrl file(const QString& name, const std::string& bytes) {
    const QString path = folder.filePath(name);
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    return QUrl::fromLocalFile(path);
  }
  QUrl file(const QString& name, const std::vector<std::uint8_t>& bytes) {
    return file(name, std::string(bytes.begin(), bytes.end()));
  }
  QTemporaryDir folder;
  RecoverySetup recovery;
  HeldReads reads;
};

// The long side is scaled to 600 and the other side follows: 2000 by 1000 becomes 600 by 300.
// Small artwork is enlarged the same way, so 64 by 64 becomes 600 by 600.
TEST_F(ArtworkImportTest, LayersAre600OnTheirLongSideAndNamedByTheFile) {
  struct Case {
    QUrl url;
    double width, height;
    std::string name;
  };
  const Case cases[] = {
      {png("Wide.png", 2000, 1000), 600, 300, "Wide"},
      {png("Tall.png", 500, 1000), 300, 600, "Tall"},
      {png("Square.png", 64, 64), 600, 600, "Square"},
      {file("Logo.SVG", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"/>)"), 600,
       300, "Logo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh document and editor, so the layer at index 0 is the one just
    // imported.
    IconProject document;
    EditorView editor(
        Binding<IconProject>::of(document), [] { return std::nullopt; }, environment());
    editor.importArtwork({c.url});
    reads.finishAll();
    ASSERT_EQ(document.layers.size(), 1u);
    const IconLayer& layer = document.layers[0];
    EXPECT_EQ(layer.name, c.name);
    EXPECT_EQ(layer.kind, LayerKind::image);
    EXPECT_EQ(layer.transform, (LayerTransform{512, 512, c.width, c.height, 0}));
    EXPECT_EQ(layer.sourceFilename, c.url.fileName().toStdString());
    EXPECT_TRUE(layer.imageData && !layer.imageData->empty());
    EXPECT_EQ(editor.state().selectedLayerID, layer.id);
  }
  // The single byte here is no SVG, so the fill mode and type come from the file name, and the
  // upper-case extension counts too. A PNG name leaves the fill mode unset.
  const IconLayer svg = ArtworkFile{Bytes(std::vector<std::uint8_t>{1}), 40, 20}.layer("Logo.SVG");
  EXPECT_EQ(svg.svgFillMode, SVGFillMode::original);
  EXPECT_EQ(svg.sourceUTI, "public.svg-image");
  EXPECT_FALSE(ArtworkFile{}.layer("a.png").svgFillMode);
}

// Five named layers to import into. Index 0 is the bottom of the stack and the last element its
// top.
class ImportIntoFiveLayers : public ArtworkImportTest {
 protected:
  ImportIntoFiveLayers()
      : document(projectWithLayers({"A", "B", "C", "D", "E"})),
        editor(
            Binding<IconProject>::of(document), [] { return std::nullopt; }, environment()) {
    editor.handleAppear();
  }
  std::vector<std::string> stack() const {
    std::vector<std::string> out;
    for (const auto& layer : document.layers) out.push_back(layer.name);
    return out;
  }
  // Must stay above editor: the editor is built with a binding to this document, and members are
  // destroyed in reverse order, so the editor goes first.
  IconProject document;
  EditorView editor;
};

TEST_F(ImportIntoFiveLayers, DroppedFilesGoToTheClampedIndexInDropOrder) {
  using Names = std::vector<std::string>;
  const std::vector<QUrl> three{png("x.png", 8, 8), png("y.png", 8, 8), png("z.png", 8, 8)};
  // Index 1 puts the files between A and B. They keep the order of the list, so z ends up at index
  // 3 and is the primary selection, and all three share one undo step.
  editor.importArtwork(three, 1);
  reads.finishAll();
  EXPECT_EQ(stack(), (Names{"A", "x", "y", "z", "B", "C", "D", "E"}));
  EXPECT_EQ(editor.state().selectedLayerIDs.size(), 3u);
  EXPECT_EQ(editor.state().selectedLayerID, document.layers[3].id);  // the last file
  EXPECT_EQ(editor.undoController().undoStack().count(), 1);

  // An index past the end is taken as the top of the stack, and the negative one below as the
  // bottom.
  editor.importArtwork({three[0]}, 99);
  reads.finishAll();
  EXPECT_EQ(stack().back(), "x");
  editor.importArtwork({three[1]}, -2);
  reads.finishAll();
  EXPECT_EQ(stack().front(), "y");
}

TEST_F(ImportIntoFiveLayers, AFailedFileIsNamedAndTheOthersStillCome) {
  // Starts with another layer selected, so the later check shows that the import moved the
  // selection.
  editor.setSelection({document.layers[0].id}, document.layers[0].id);
  // The bad file comes first on purpose: its failure must not stop the good one after it.
  editor.importArtwork({file("notes.png", "just text"), png("good.png", 8, 8)});
  reads.finishAll();
  EXPECT_EQ(stack().back(), "good");
  EXPECT_EQ(editor.state().selectedLayerID, document.layers.back().id);
  EXPECT_EQ(editor.state().importError,
            "notes.png is not a supported SVG, PDF, PNG, or JPEG file.");

  editor.dismissImportError();
  // When no file can be read, neither the document nor the selection may change, so both are
  // copied beforehand.
  const IconProject before = document;
  const EditorState state = editor.state();
  editor.importArtwork({file("one.txt", "1"), file("two.jpg", "2")});
  reads.finishAll();
  EXPECT_EQ(document, before);
  EXPECT_EQ(editor.state().selectedLayerIDs, state.selectedLayerIDs);
  // Both files failed, and the message names the last of them.
  EXPECT_EQ(editor.state().importError, "two.jpg is not a supported SVG, PDF, PNG, or JPEG file.");
}

TEST_F(ImportIntoFiveLayers, WhatIsNoImageFileGivesAClearErrorAndAddsNothing) {
  QDir(folder.path()).mkdir("folder.png");
  const std::string fifo = folder.filePath("pipe.png").toStdString();
  // A plain open for reading waits until a pipe has a writer, and this one has none, so an import
  // that simply opened it would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Sparse: larger than a package asset may be without taking the disk.
  const QString big = folder.filePath("big.png");
  // Growing the file leaves a hole instead of written data, and takes it one byte over the limit.
  std::filesystem::resize_file(file("big.png", test::pngClaiming(8, 8)).toLocalFile().toStdString(),
                               PictovaDocument::maxAssetBytes + 1);
  const std::pair<QUrl, std::string> cases[] = {
      {QUrl::fromLocalFile(big), "big.png"},
      {file("empty-wide.png", test::pngClaiming(0, 100)), "empty-wide.png"},
      {file("huge.png", test::pngClaiming(60000, 60000)), "huge.png"},
      {QUrl::fromLocalFile(folder.filePath("folder.png")), "folder.png"},
      {QUrl::fromLocalFile(QString::fromStdString(fifo)), "pipe.png"},
      {QUrl::fromLocalFile(folder.filePath("missing.png")), "missing.png"},
      {QUrl("https://example.com/art/remote.png"), "remote.png"},
      {file("flat.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="20"/>)"),
       "flat.svg"},
  };
  const IconProject before = document;
  // The error is not dismissed between cases, so each failure also has to replace the message of
  // the one before.
  for (const auto& [url, name] : cases) {
    editor.importArtwork({url});
    reads.finishAll();
    EXPECT_EQ(document, before) << name;
    EXPECT_EQ(editor.state().importError,
              name + " is not a supported SVG, PDF, PNG, or JPEG file.");
  }
}

TEST_F(ImportIntoFiveLayers, OverlappingImportsAndEditsWhileReadingAreAllKept) {
  // The set is empty and only the primary id is given; the nudge below still moves that layer.
  editor.setSelection({}, document.layers[0].id);
  editor.importArtwork({png("first.png", 8, 8)});
  editor.importArtwork({png("second.png", 8, 8)});
  ASSERT_EQ(reads.jobs.size(), 2u);
  // The document changes after both imports began. Their results must go into the document as it
  // is when a read ends, since putting back a copy from the start would lose this move.
  editor.nudgeSelection(LayerNudgeDirection::right, 10);  // while both are read
  // The second import ends first. Layers are added in the order the reads end, so second lies
  // below first in the stack.
  reads.finish(1);
  reads.finish(0);
  EXPECT_EQ(stack(), (std::vector<std::string>{"A", "B", "C", "D", "E", "second", "first"}));
  EXPECT_EQ(document.layers[0].transform.x, 522);
}

// Destroys the editor between the request and the answer. The held job still runs both its halves,
// so its callback has to cope with an editor that no longer exists.
TEST_F(ImportIntoFiveLayers, AReadThatEndsAfterTheEditorWentDoesNothing) {
  auto gone = std::make_unique<EditorView>(
      Binding<IconProject>::of(document), [] { return std::nullopt; }, environment());
  gone->importArtwork({png("late.png", 8, 8)});
  gone.reset();
  const IconProject before = document;
  reads.finishAll();
  EXPECT_EQ(document, before);
}

// Like files that cannot be read, files the design has no room for are told
// of and the others still come: those first in the import's order.
TEST_F(ArtworkImportTest, FilesBeyondTheDesignsLayerLimitAreLeftOutAndTold) {
  IconProject document;
  // One place is left, so of the three files x gets in while y and z are left out.
  document.layers.resize(maxDesignLayers - 1);
  EditorView editor(
      Binding<IconProject>::of(document), [] { return std::nullopt; }, environment());
  editor.handleAppear();
  editor.importArtwork({png("x.png", 8, 8), png("y.png", 8, 8), png("z.png", 8, 8)});
  reads.finishAll();
  ASSERT_EQ(document.layers.size(), maxDesignLayers);
  EXPECT_EQ(document.layers.back().name, "x");
  EXPECT_EQ(editor.state().selectedLayerIDs, std::set<Uuid>{document.layers.back().id});
  EXPECT_EQ(editor.undoController().undoStack().count(), 1);
  // A full design is reported apart from unreadable files: this error is set and importError stays
  // empty.
  EXPECT_EQ(editor.state().addLayersError,
            "A design holds at most 1000 layers, and a text layer at most 16 KB of text.");
  EXPECT_FALSE(editor.state().importError);

  editor.dismissAddLayersError();
  const IconProject full = document;
  // With no place left, even an import at index 0 changes nothing and adds no undo step. The error
  // was dismissed just before, so its return shows that it was raised anew.
  editor.importArtwork({png("w.png", 8, 8)}, 0);
  reads.finishAll();
  EXPECT_EQ(document, full);
  EXPECT_EQ(editor.undoController().undoStack().count(), 1);
  EXPECT_TRUE(editor.state().addLayersError);
}

// A real editor window over a two-layer document, in a home folder of its own.
class ArtworkImportWindow : public ::testing::Test {
 protected:
  // These tests use the environment's own background runner rather than held reads, so they wait
  // with qWaitFor for layers and alerts to appear.
  ArtworkImportWindow()
      : window(
            Binding<IconProject>::of(document), [] { return std::nullopt; },
            recovery.editorEnvironment()) {
    window.resize(1400, 860);
    window.show();
  }
  // Returns a plain path, because the tests type it into the file dialog and read the file back.
  QString png(const QString& name, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }
  QString file(const QString& name, const std::string& text) {
    const QString path = folder.filePath(name);
    std::ofstream(path.toStdString(), std::ios::binary) << text;
    return path;
  }
  // Reads the file without any translation, for comparison with a layer's stored bytes. A file
  // that cannot be opened gives an empty result.
  static Bytes bytesOf(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return Bytes(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
  }
  std::vector<std::string> stack() const {
    std::vector<std::string> names;
    for (const auto& layer : document.layers) names.push_back(layer.name);
    return names;
  }
  // Dereferences the search result unchecked, so it relies on the window having its dialogs object
  // as a child.
  ArtworkImportDialogs& dialogs() { return *window.findChild<ArtworkImportDialogs*>(); }
  // The chooser, opened by a click on the toolbar's Import button.
  QFileDialog* openChooser() {
    // The result is null when no chooser opened, so callers assert on it before use.
    QTest::mouseClick(window.toolbar().control(EditorToolbar::Control::import), Qt::LeftButton);
    return dialogs().importer();
  }
  // The names of the files the chooser lists in the folder it shows.
  static std::set<QString> listedFiles(QFileDialog& chooser) {
    // Qt's own file dialog names its list view this way. A dialog without that view gives an empty
    // set. The dialog's model fills in the background, so callers have to poll until the names are
    // there.
    auto* list = chooser.findChild<QListView*>(QStringLiteral("listView"));
    std::set<QString> names;
    if (!list) return names;
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
      names.insert(list->model()->index(row, 0, list->rootIndex()).data().toString());
    return names;
  }

  // Declared first, so the temporary home is in place before the recovery setup and the window are
  // built, and is removed after them.
  TemporaryHome home;
  QTemporaryDir folder;
  RecoverySetup recovery;
  IconProject document = projectWithLayers({"A", "B"});
  // Declared last, because its constructor uses document and recovery and it has to be destroyed
  // before them.
  EditorWindow window;
};

TEST_F(ArtworkImportWindow, TheChooserImportsEveryFileChosenInItOnTopOfTheStack) {
  const QString photo = png("Photo.png", 40, 20);
  const QString logo =
      file("Logo.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="40"/>)");
  QFileDialog* chooser = openChooser();
  ASSERT_TRUE(chooser);
  // Nothing imported yet and no Pictures folder: the home folder, never the
  // program's working folder.
  EXPECT_EQ(chooser->directory().absolutePath(), home.path());
  // Each path is in quotes, which is how Qt's file dialog takes several names in one line.
  typeIntoFileDialog(*chooser, QStringLiteral("\"%1\" \"%2\"").arg(photo, logo));

  ASSERT_TRUE(QTest::qWaitFor([&] { return document.layers.size() == 4; }));
  EXPECT_EQ(stack(), (std::vector<std::string>{"A", "B", "Photo", "Logo"}));
  EXPECT_EQ(document.layers[2].kind, LayerKind::image);
  // The layer keeps the file's bytes unchanged rather than a newly encoded picture.
  EXPECT_EQ(document.layers[2].imageData, bytesOf(photo));
  // The photo is 40 by 20, so its width becomes 600; the logo is 20 by 40, so there it is the
  // height.
  EXPECT_EQ(document.layers[2].transform.width, 600);
  EXPECT_EQ(document.layers[3].kind, LayerKind::image);
  EXPECT_EQ(document.layers[3].imageData, bytesOf(logo));
  EXPECT_EQ(document.layers[3].transform.height, 600);
  EXPECT_EQ(window.editor().state().selectedLayerIDs,
            (std::set<Uuid>{document.layers[2].id, document.layers[3].id}));
  EXPECT_FALSE(window.editor().state().showingImporter);
  EXPECT_FALSE(window.editor().state().importError);
}

TEST_F(ArtworkImportWindow, TheChooserStartsWhereArtworkCameFromLastAndShowsEveryImportableFile) {
  // The content does not matter here, since the chooser's filter goes by the name.
  for (const char* name : {"Photo.png", "Shot.jpg", "Page.pdf", "Logo.svg", "notes.txt"})
    file(name, "any");
  const QString pictures = home.folder("Pictures");
  QFileDialog* chooser = openChooser();
  ASSERT_TRUE(chooser);
  // With a Pictures folder in the home, the first chooser opens there; the import that follows
  // makes the next one open in the artwork's folder.
  EXPECT_EQ(chooser->directory().absolutePath(), pictures);
  typeIntoFileDialog(*chooser, QStringLiteral("\"%1\"").arg(png("Picked.png", 8, 8)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return document.layers.size() == 3; }));

  chooser = openChooser();
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->directory().absolutePath(), folder.path());
  EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFiles);
  EXPECT_EQ(chooser->selectedNameFilter(), chooser->nameFilters().first());
  // Everything in the folder except notes.txt, with Picked.png added by the import above.
  const std::set<QString> importable{"Logo.svg", "Page.pdf", "Photo.png", "Picked.png", "Shot.jpg"};
  EXPECT_TRUE(QTest::qWaitFor([&] { return listedFiles(*chooser) == importable; }))
      << "listed: "
      << QStringList(listedFiles(*chooser).begin(), listedFiles(*chooser).end())
             .join(", ")
             .toStdString();

  // Escape closes it and adds nothing.
  QTest::keyClick(chooser, Qt::Key_Escape);
  // The state changes at once, while the dialog itself goes away later in the event loop, hence
  // the wait below.
  EXPECT_FALSE(window.editor().state().showingImporter);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs().importer(); }));
  EXPECT_EQ(document.layers.size(), 3u);
}

// The headline stands both as window title and as main text, and the file's name appears in the
// informative text beneath. Pressing OK also clears the error in the editor's state.
TEST_F(ArtworkImportWindow, TheAlertLeadsWithItsHeadlineAndNamesTheFileThatFailed) {
  const QString notes = file("notes.png", "not an image");
  QFileDialog* chooser = openChooser();
  ASSERT_TRUE(chooser);
  typeIntoFileDialog(*chooser, QStringLiteral("\"%1\"").arg(notes));

  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs().alert() != nullptr; }));
  QMessageBox* alert = dialogs().alert();
  EXPECT_EQ(alert->windowTitle(), "Couldn’t import artwork");
  EXPECT_EQ(alert->text(), "Couldn’t import artwork");
  EXPECT_EQ(alert->informativeText(), "notes.png is not a supported SVG, PDF, PNG, or JPEG file.");
  QTest::mouseClick(alert->button(QMessageBox::Ok), Qt::LeftButton);
  EXPECT_FALSE(window.editor().state().importError);
  EXPECT_EQ(stack(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(ArtworkImportWindow, FilesDroppedOnTheCanvasColumnGoOnTopOfTheStack) {
  ASSERT_TRUE(window.previewStrip()->isVisible());
  const std::pair<QWidget*, const char*> areas[] = {{&window.canvas(), "Canvas"},
                                                    {window.previewStrip(), "Strip"}};
  for (const auto& [area, name] : areas) {
    SCOPED_TRACE(name);
    // The file is named after the area, so the new layer's name shows which drop it came from. At
    // 30 by 10 it is scaled by 20, to 600 by 200.
    const QString path = png(QStringLiteral("%1.png").arg(QLatin1String(name)), 30, 10);
    const std::size_t before = document.layers.size();
    // The return value tells whether the area took the drag; the layer itself arrives later, after
    // the background read.
    EXPECT_TRUE(dragAndDrop(*area, {QUrl::fromLocalFile(path)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return document.layers.size() == before + 1; }));
    EXPECT_EQ(document.layers.back().name, name);
    EXPECT_EQ(document.layers.back().imageData, bytesOf(path));
    EXPECT_EQ(document.layers.back().transform.width, 600);
    EXPECT_EQ(document.layers.back().transform.height, 200);
    EXPECT_EQ(window.editor().state().selectedLayerID, document.layers.back().id);
  }
}

TEST_F(ArtworkImportWindow, TheCanvasRefusesDragsWithoutALocalFileAndReportsWhatItCannotRead) {
  // A folder with an image extension: the drag is refused by what the path is, not by its name.
  QDir(folder.path()).mkdir("Folder.png");
  EXPECT_FALSE(dragAndDrop(window.canvas(), {QUrl::fromLocalFile(folder.filePath("Folder.png"))}));
  EXPECT_FALSE(dragAndDrop(window.canvas(), {QUrl("https://example.com/remote.png")}));
  // A file that is no image is taken, and the import says so.
  EXPECT_TRUE(dragAndDrop(window.canvas(), {QUrl::fromLocalFile(file("notes.png", "text"))}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs().alert() != nullptr; }));
  EXPECT_EQ(dialogs().alert()->informativeText(),
            "notes.png is not a supported SVG, PDF, PNG, or JPEG file.");
  EXPECT_EQ(stack(), (std::vector<std::string>{"A", "B"}));
}

TEST(ArtworkImportWindowSidebar, FilesDroppedOnTheSidebarAreReadOffTheUIThread) {
  QTemporaryDir folder;
  QImage image(30, 10, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  const QString path = folder.filePath("Dropped.png");
  ASSERT_TRUE(image.save(path, "PNG"));

  RecoverySetup recovery;
  IconProject document = projectWithLayers({"A"});
  EditorWindow window(
      Binding<IconProject>::of(document), [] { return std::nullopt; },
      recovery.editorEnvironment());
  window.resize(1200, 800);
  window.show();
  QWidget* sidebar = window.sidebar();
  // Drag events keep only a pointer to their data, so this object has to live until both have been
  // sent.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  // A point near the lower edge of the sidebar, halfway across. Both events use it, and the enter
  // event comes first, as in a real drag.
  const QPoint at(sidebar->width() / 2, sidebar->height() - 40);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(sidebar, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(sidebar, &drop);
  // Sending the drop does not wait for the read, so the event loop has to run until the layer
  // arrives.
  ASSERT_TRUE(QTest::qWaitFor([&] { return document.layers.size() == 2; }));
  // Found by name, so the check does not depend on where in the stack the drop put the layer.
  const IconLayer& added = *std::find_if(document.layers.begin(), document.layers.end(),
                                         [](const IconLayer& l) { return l.name == "Dropped"; });
  EXPECT_EQ(added.transform.width, 600);
  EXPECT_EQ(added.transform.height, 200);
}

}  // namespace
}  // namespace pictova
