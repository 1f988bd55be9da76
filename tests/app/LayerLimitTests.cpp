// A project or a paste of more layers than the program can hold is refused
// with a message before memory runs out. Those cases run in a child process
// with the 4 GB address space in which five thousand layers used to end the
// whole program, and with it the unsaved work of every other window. Every
// other way of adding copies is refused at the same limit with the same message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/PictovaApp.h"
#include "editor/EditorView.h"
#include "editor/EditorWindow.h"
#include "hardening/ChildProcess.h"
#include "layers/LayerListView.h"
#include "layers/LayerSidebar.h"
#include "model/ProjectJson.h"
#include "model/SizeLimit.h"
#include "model/TypeIdentifiers.h"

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
    QMessageBox* alert = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      alert = window.findChild<QMessageBox*>();
      return alert && alert->isVisible();
    }));
    EXPECT_EQ(alert->windowTitle(), "Couldn’t add layers");
    EXPECT_EQ(alert->text(),
              "A design holds at most 1000 layers, and a text layer at most 16 KB of text.");
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    EXPECT_EQ(window.editor().editor().displayedProject().layers.size(), maxDesignLayers);
    QTest::keyClick(alert, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.findChild<QMessageBox*>(); }));
  }
}

}  // namespace
}  // namespace pictova
