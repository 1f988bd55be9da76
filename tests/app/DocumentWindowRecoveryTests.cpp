// Crash-recovery snapshots of document windows: each window its own, removed
// when the user closes it, kept when the program ends without closing it.
#include <gtest/gtest.h>

#include <fstream>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentController.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "editor/EditorWindow.h"
#include "editor/RecoveryWorker.h"
#include "model/ProjectJson.h"
#include "model/SizeLimit.h"

namespace pictova {
namespace {

using testing::FakePrompts;

class DocumentWindowRecoveryTest : public ::testing::Test {
 protected:
  static ProjectRecoveryController& recoveryOf(DocumentWindow& window) {
    return window.editor().editor().recoveryController();
  }
  // An edited untitled window whose snapshot is on disk.
  DocumentWindow& editedWindow(const char* name) {
    DocumentWindow& window = controller->newDocument();
    IconProject project = window.document().project();
    project.name = name;
    project.addLayer(LayerKind::shape);
    window.document().setProject(project);
    window.editor().editor().handleScenePhaseChange(false);
    return window;
  }
  std::optional<std::string> snapshotName(const Uuid& id) {
    RecoveryWorker::shared().waitUntilIdle();
    auto snapshot = store.latestRecoverySnapshot(
        [&](const ProjectRecoverySnapshot& candidate) { return candidate.id == id; });
    if (!snapshot) return std::nullopt;
    return snapshot->project.name;
  }

  ProjectRecoveryStore store{ProjectRecoveryStore::systemEnvironment({})};
  FakePrompts prompts;
  std::unique_ptr<DocumentController> controller =
      std::make_unique<DocumentController>(prompts, ShellCommands{});
};

TEST_F(DocumentWindowRecoveryTest, ClosingOneWindowLeavesTheOthersSnapshotAndQuittingKeepsIt) {
  DocumentWindow& first = editedWindow("First");
  DocumentWindow& second = editedWindow("Second");
  const Uuid firstID = recoveryOf(first).sessionID(), secondID = recoveryOf(second).sessionID();
  EXPECT_EQ(snapshotName(firstID), "First");
  EXPECT_EQ(snapshotName(secondID), "Second");

  prompts.closeAnswers.push_back(DocumentPrompts::CloseAnswer::discard);  // Don't Save
  ASSERT_TRUE(first.close());
  EXPECT_FALSE(snapshotName(firstID));
  EXPECT_EQ(snapshotName(secondID), "Second");

  // An edit not yet written when the program goes away is written, not lost.
  IconProject project = second.document().project();
  project.name = "Second, later";
  second.document().setProject(project);
  controller.reset();
  EXPECT_EQ(snapshotName(secondID), "Second, later");
  store.deleteRecoverySnapshot(secondID);
}

// A snapshot in the recovery folder with more layers than a design holds,
// hostile or corrupt, is never offered: the prompt offers the latest other one.
TEST_F(DocumentWindowRecoveryTest, ASnapshotBeyondTheLayerLimitIsNeverOffered) {
  IconProject kept;
  kept.name = "Kept";
  kept.addLayer(LayerKind::shape);
  const ProjectRecoverySnapshot earlier = store.snapshot(Uuid::generate(), kept);
  store.saveRecoverySnapshot(earlier);
  IconProject crowded;
  crowded.name = "Crowded";
  for (std::size_t i = 0; i <= maxDesignLayers; ++i) crowded.addLayer(LayerKind::shape);
  ProjectRecoverySnapshot hostile = store.snapshot(Uuid::generate(), crowded);
  hostile.savedAt.secondsSinceReferenceDate = earlier.savedAt.secondsSinceReferenceDate + 60;
  std::ofstream(*store.recoveryFolder() / "hostile.json")
      << jsonText(encodeJson(hostile), JsonStyle::compact);

  DocumentWindow& window = controller->newDocument();
  testing::clickRecover(window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.document().isDirty(); }));
  EXPECT_EQ(window.document().project(), kept);
}

}  // namespace
}  // namespace pictova
