// A project or a paste of more layers than the program can hold is refused
// with a message before memory runs out. Those cases run in a child process
// with the 4 GB address space in which five thousand layers used to end the
// whole program, and with it the unsaved work of every other window. Every
// other way of adding layers is refused at the same limit with the same
// message, so a design never grows past what can be saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/PictovaApp.h"
#include "canvas/CanvasWorkspace.h"
#include "canvas/LayerInteractionOverlay.h"
#include "editor/ArtworkImportDialogs.h"
#include "editor/EditorToolbar.h"
#include "editor/EditorView.h"
#include "editor/EditorWindow.h"
#include "hardening/ChildProcess.h"
#include "layers/LayerListView.h"
#include "layers/LayerSidebar.h"
#include "model/ProjectJson.h"
#include "model/SizeLimit.h"
#include "model/TypeIdentifiers.h"
#include "ui/FileDialogInput.h"
#include "ui/FileDrops.h"
#include "ui/ToolbarIconLabel.h"

namespace pictova {
namespace {

constexpr std::chrono::seconds deadline{60};

std::vector<IconLayer> shapeLayers(std::size_t count) {
  std::vector<IconLayer> layers(count);
  for (std::size_t i = 0; i < count; ++i) {
    layers[i].kind = LayerKind::shape;
    layers[i].name = "Shape " + std::to_string(i);
    layers[i].transform = {double(i % 1024), double(i / 5 % 1024), 120, 120, 0};
  }
  return layers;
}

// Waits for the window's refusal of added layers, checks its words and closes it.
void expectRefusal(QWidget& window) {
  QMessageBox* alert = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    alert = window.findChild<QMessageBox*>();
    return alert && alert->isVisible();
  }));
  EXPECT_EQ(alert->windowTitle(), "Couldn’t add layers");
  EXPECT_EQ(alert->text(),
            "A design holds at most 1000 layers, and a text layer at most 16 KB of text.");
  EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
  QTest::keyClick(alert, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.findChild<QMessageBox*>(); }));
}

void expectFinished(const test::ChildOutcome& outcome, const std::string& report) {
  EXPECT_TRUE(outcome.finished) << "signal " << outcome.signal << " after "
                                << outcome.elapsed.count() << " s";
  EXPECT_EQ(outcome.report, report);
}

TEST(LayerLimits, AProjectOfFiveThousandLayersIsRefusedWithAMessage) {
  testing::TemporaryFolder folder;
  const auto package = folder / "Crowd.pictova";
  // Saved by another program: this one writes no more layers than it reads.
  IconProject project;
  project.layers = shapeLayers(5000);
  std::filesystem::create_directories(package / "Assets");
  std::ofstream(package / "document.json") << encodeProjectJson(project, JsonStyle::pretty);

  const auto outcome = test::runInChild(
      [&] {
        testing::FakePrompts prompts;
        PictovaApp app(prompts);
        if (!testing::openDocumentsAndWait(app.documents(), {package}))
          return std::string("still opening");
        QTest::qWait(500);  // whatever an open window would draw
        std::string report = std::to_string(app.documents().windows().size()) + " windows";
        for (const auto& error : prompts.errors)
          report += "; " + error.message + " " + error.detail;
        return report;
      },
      test::fourGigabytes, deadline);
  expectFinished(outcome,
                 "0 windows; The document “Crowd.pictova” could not be opened. The file couldn’t "
                 "be opened because it is too large.");
}

TEST(LayerLimits, APasteOfFiveThousandLayersIsRefusedWithAMessage) {
  const auto outcome = test::runInChild(
      [&] {
        testing::FakePrompts prompts;
        PictovaApp app(prompts);
        DocumentWindow& window = app.documents().newDocument();
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) return std::string("no active window");
        auto* data = new QMimeData;
        // As another program could put it there: this one copies no more
        // layers than a design holds.
        data->setData(QString::fromUtf8(layerClipboardData.mimeType),
                      QByteArray::fromStdString(
                          "{\"groups\":[],\"layers\":" +
                          encodeLayersJson(shapeLayers(5000), JsonStyle::compact) + "}"));
        QApplication::clipboard()->setMimeData(data);
        const std::size_t before = window.editor().editor().displayedProject().layers.size();
        QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
        QMessageBox* alert = nullptr;
        if (!QTest::qWaitFor([&] {
              alert = window.findChild<QMessageBox*>();
              return alert && alert->isVisible();
            }))
          return std::string("no alert");
        const std::string report =
            std::to_string(window.editor().editor().displayedProject().layers.size() - before) +
            " layers added; " + alert->windowTitle().toStdString() + ": " +
            alert->text().toStdString() + (alert->isModal() ? "" : " (not modal)");
        QTest::keyClick(alert, Qt::Key_Return);
        return report;
      },
      test::fourGigabytes, deadline);
  expectFinished(outcome,
                 "0 layers added; Couldn’t add layers: A design holds at most 1000 layers, and a "
                 "text layer at most 16 KB of text.");
}

// The sidebar's own duplicates, of the selection from its footer and of a row
// from the row's menu, are refused like the editor's duplicate and paste.
TEST(LayerLimits, TheSidebarsDuplicatesAreRefusedAtTheLimitWithTheSameMessage) {
  testing::FakePrompts prompts;
  DocumentController controller(prompts, ShellCommands{});
  DocumentWindow& window = controller.newDocument();
  IconProject full;
  full.layers = shapeLayers(maxDesignLayers);
  window.document().setProject(full);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* sidebar = window.editor().findChild<LayerSidebar*>();
  ASSERT_TRUE(sidebar);
  LayerListView* list = sidebar->listView();
  const QPoint topRow = list->visualRect(list->model()->index(0, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, topRow);
  ASSERT_EQ(window.editor().editor().state().selectedLayerIDs.size(), 1u);

  QToolButton* duplicateSelection = nullptr;
  for (auto* button : sidebar->findChildren<QToolButton*>())
    if (button->accessibleName() == "Duplicate Selection") duplicateSelection = button;
  ASSERT_TRUE(duplicateSelection);
  const auto duplicateFromRowMenu = [&] {
    QContextMenuEvent press(QContextMenuEvent::Mouse, topRow,
                            list->viewport()->mapToGlobal(topRow));
    QApplication::sendEvent(list->viewport(), &press);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      for (auto* shown : sidebar->findChildren<QMenu*>())
        if (shown->isVisible()) menu = shown;
      return menu;
    }));
    for (QAction* action : menu->actions())
      if (action->text() == "Duplicate")
        return QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    ADD_FAILURE() << "no Duplicate in the row menu";
  };
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"footer", [&] { QTest::mouseClick(duplicateSelection, Qt::LeftButton); }},
      {"row menu", duplicateFromRowMenu},
  };
  for (const auto& [way, duplicate] : ways) {
    SCOPED_TRACE(way);
    duplicate();
    expectRefusal(window);
    EXPECT_EQ(window.editor().editor().displayedProject().layers.size(), maxDesignLayers);
  }
}

// Each way of adding layers to a design at its limit adds none, makes no undo
// step and says why; the document is saved as before, with nothing the
// writer refuses.
TEST(LayerLimits, EveryWayOfAddingLayersIsRefusedAtTheLimitAndTheDesignStillSaves) {
  testing::TemporaryFolder folder;
  QImage image(30, 10, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  const QString png = QString::fromStdString((folder / "Artwork.png").string());
  ASSERT_TRUE(image.save(png, "PNG"));

  testing::FakePrompts prompts;
  PictovaApp app(prompts);
  DocumentWindow& window = app.documents().newDocument();
  IconProject full;
  full.layers = shapeLayers(maxDesignLayers);
  EditorWindow& editorWindow = window.editor();
  EditorView& editor = editorWindow.editor();
  const Uuid top = full.layers.back().id;

  const auto chooseFromAddMenu = [&](const QString& item) {
    // The menu runs its own event loop while it is open.
    QTimer::singleShot(0, [item] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_TRUE(menu);
      for (QAction* action : menu->actions())
        if (action->text() == item)
          return QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      ADD_FAILURE() << "no " << item.toStdString() << " in the Add menu";
      menu->close();
    });
    QTest::mouseClick(editorWindow.toolbar().control(EditorToolbar::Control::add), Qt::LeftButton);
  };
  const auto importWithChooser = [&] {
    QTest::mouseClick(editorWindow.toolbar().control(EditorToolbar::Control::import),
                      Qt::LeftButton);
    QFileDialog* chooser = editorWindow.findChild<ArtworkImportDialogs*>()->importer();
    ASSERT_TRUE(chooser);
    testing::typeIntoFileDialog(*chooser, QStringLiteral("\"%1\"").arg(png));
  };
  const auto altDragTopLayer = [&] {
    LayerInteractionOverlay* overlay = editorWindow.canvas().layers();
    const QPoint from =
        (overlay->artboardFrame().topLeft() + overlay->frame(top)->displayCenter()).toPoint();
    QTest::mousePress(overlay, Qt::LeftButton, {}, from);
    for (const QPoint to : {from + QPoint(10, 0), from + QPoint(30, 0)}) {
      QMouseEvent move(QEvent::MouseMove, QPointF(to), overlay->mapToGlobal(QPointF(to)),
                       Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
      QApplication::sendEvent(overlay, &move);
    }
    QTest::mouseRelease(overlay, Qt::LeftButton, Qt::AltModifier, from + QPoint(30, 0));
  };
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"toolbar Add menu", [&] { chooseFromAddMenu("Shape"); }},
      {"artwork chooser", importWithChooser},
      {"drop on the canvas",
       [&] {
         EXPECT_TRUE(testing::dragAndDrop(editorWindow.canvas(), {QUrl::fromLocalFile(png)}));
       }},
      {"Ctrl+D", [&] { QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier); }},
      {"Alt-drag on the canvas", altDragTopLayer},
  };
  for (const auto& [way, add] : ways) {
    SCOPED_TRACE(way);
    // Each way starts from the full design, its top layer selected for the
    // ways that copy the selection.
    window.document().setProject(full);
    editor.setSelection({top}, top);
    // As a desktop does; the offscreen platform activates no window when a dialog goes.
    const auto activate = [&] {
      window.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    };
    activate();
    const int undoSteps = editor.undoController().undoStack().count();
    add();
    expectRefusal(window);
    activate();
    EXPECT_EQ(editor.displayedProject().layers.size(), maxDesignLayers);
    EXPECT_EQ(editor.displayedProject().layers.back().transform, full.layers.back().transform);
    EXPECT_EQ(editor.undoController().undoStack().count(), undoSteps);
    prompts.saveLocations = {folder / "Full.pictova"};  // asked for while it is untitled
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(prompts.errors.empty()) << prompts.errors.front().message;
    prompts.errors.clear();
    EXPECT_TRUE(window.document().isAt(folder / "Full.pictova"));
  }
}

}  // namespace
}  // namespace pictova
