// A project or a paste of more layers than the program can hold is refused
// with a message before memory runs out. Each case runs in a child process
// with the 4 GB address space in which five thousand layers used to end the
// whole program, and with it the unsaved work of every other window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <fstream>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentWindow.h"
#include "app/PictovaApp.h"
#include "editor/EditorView.h"
#include "editor/EditorWindow.h"
#include "hardening/ChildProcess.h"
#include "model/ProjectJson.h"
#include "model/SizeLimit.h"
#include "model/TypeIdentifiers.h"

namespace pictova {
namespace {

constexpr std::size_t fourGigabytes = std::size_t(4) << 30;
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
      fourGigabytes, deadline);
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
      fourGigabytes, deadline);
  expectFinished(outcome,
                 "0 layers added; Couldn’t add layers: A design holds at most 1000 layers, and a "
                 "text layer at most 16 KB of text.");
}

}  // namespace
}  // namespace pictova
