/*
 * Takes a DocumentController through creating, saving, opening, reverting and closing documents,
 * with real packages in a temporary folder and FakePrompts in place of the dialogs. A test queues
 * its answers in the prompts before the call that asks, and afterwards reads the questions and
 * errors recorded there. Outcomes are checked both in the window and in the project read back from
 * disk. Saving and closing are checked as soon as the call returns, while opening and reverting
 * finish later, so the tests wait for them while events are processed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <fstream>
#include <map>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentController.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/ScreenBounds.h"
#include "editor/EditorWindow.h"
#include "model/PictovaDocument.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using Answer = DocumentPrompts::CloseAnswer;
using testing::FakePrompts;
using testing::openDocumentsAndWait;
using testing::shownTitle;
using testing::TemporaryFolder;

class DocumentControllerTest : public ::testing::Test {
 protected:
  // Edits the window's project the way the editor does.
  static void addLayer(DocumentWindow& window, LayerKind kind = LayerKind::shape) {
    window.editor().commandActions().addLayer(kind);
  }
  bool isOpen(const DocumentWindow* window) const {
    return std::find(controller.windows().begin(), controller.windows().end(), window) !=
           controller.windows().end();
  }
  // A saved document with one layer at folder/name.
  DocumentWindow& savedDocument(const fs::path& location) {
    DocumentWindow& window = controller.newDocument();
    addLayer(window);
    // Queued before the save, because an untitled document asks for its location during that call.
    prompts.saveLocations.push_back(location);
    EXPECT_TRUE(controller.save(window));
    return window;
  }

  // Members are destroyed in reverse order, so the controller ends first, while the prompts it was
  // given and the folder with its documents still exist.
  TemporaryFolder folder;
  FakePrompts prompts;
  DocumentController controller{prompts, ShellCommands{}};
};

TEST_F(DocumentControllerTest, NewWindowsAreUntitledAndIndependent) {
  DocumentWindow& first = controller.newDocument();
  DocumentWindow& second = controller.newDocument();
  EXPECT_EQ(shownTitle(first.windowTitle()), "Untitled Icon");
  EXPECT_EQ(shownTitle(second.windowTitle()), "Untitled Icon");
  EXPECT_FALSE(first.document().location());
  // The expected size is worked out with boundedToScreen rather than written as a number, so it
  // follows the screen the test runs on.
  EXPECT_EQ(first.size(), boundedToScreen(&first, DocumentWindow::defaultSize));

  addLayer(first);
  EXPECT_EQ(first.document().project().layers.size(), 1u);
  EXPECT_TRUE(first.isWindowModified());
  EXPECT_TRUE(second.document().project().layers.empty());
  EXPECT_FALSE(second.document().isDirty());
  EXPECT_FALSE(second.isWindowModified());
}

TEST_F(DocumentControllerTest, SaveCloseAndReopenGiveTheSameProject) {
  DocumentWindow& window = controller.newDocument();
  addLayer(window, LayerKind::symbol);
  addLayer(window, LayerKind::text);
  // Copied here, because the window is closed before the comparison.
  IconProject project = window.document().project();

  // Given without an extension: the save adds ".pictova" to make the package "Sticker.pictova",
  // while the title shows the bare name.
  prompts.saveLocations.push_back(folder / "Sticker");
  ASSERT_TRUE(controller.save(window));  // untitled: asks where
  EXPECT_EQ(prompts.suggestedLocations, std::vector<fs::path>{"Untitled Icon.pictova"});
  EXPECT_EQ(shownTitle(window.windowTitle()), "Sticker");
  EXPECT_FALSE(window.isWindowModified());

  ASSERT_TRUE(window.close());
  EXPECT_TRUE(prompts.closeQuestions.empty());  // nothing unsaved
  EXPECT_TRUE(controller.windows().empty());

  // Names the file inside the package. The document must still take the package folder as its
  // location, or a later save would have the wrong target.
  ASSERT_TRUE(openDocumentsAndWait(controller, {folder / "Sticker.pictova" / "document.json"}));
  ASSERT_EQ(controller.windows().size(), 1u);
  DocumentWindow& reopened = *controller.windows().front();
  EXPECT_EQ(reopened.document().project(), project);
  EXPECT_EQ(reopened.document().location(), folder / "Sticker.pictova");
  EXPECT_FALSE(reopened.document().isDirty());
  EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(DocumentControllerTest, SaveAsRetitlesTheWindowAndLeavesTheOldPackage) {
  DocumentWindow& window = savedDocument(folder / "First.pictova");
  // Taken before the second edit, so the old package must still hold one layer while the new one
  // holds two.
  IconProject first = window.document().project();
  addLayer(window);
  prompts.saveLocations.push_back(folder / "Second.pictova");
  ASSERT_TRUE(controller.saveAs(window));
  EXPECT_EQ(shownTitle(window.windowTitle()), "Second");
  EXPECT_EQ(window.document().location(), folder / "Second.pictova");
  EXPECT_EQ(PictovaDocument::readProject(folder / "First.pictova"), first);
  EXPECT_EQ(PictovaDocument::readProject(folder / "Second.pictova"), window.document().project());

  // Cancelling the save dialog changes nothing.
  addLayer(window);
  // The one queued location was used by the save above. With none left, the fake answers as a
  // cancelled dialog does.
  EXPECT_FALSE(controller.saveAs(window));
  EXPECT_TRUE(window.document().isDirty());
  EXPECT_EQ(window.document().location(), folder / "Second.pictova");
}

// Makes `folder` read-only for the duration of the scope. Root ignores
// permissions, so a root test process also acts as an unprivileged user.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& folder) : folder_(folder) {
    // Leaves read and execute for everyone (0555): entries can still be listed and reached, but
    // none can be created, renamed or removed, which is what makes a save fail.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    if (geteuid() == 0) {
      // The unprivileged user must reach the folder (inside the test's
      // temporary folder) to be refused by it.
      chmod(folder_.parent_path().c_str(), 0755);
      // Has to come after both permission changes, which the unprivileged user could not make. It
      // sets the effective user alone, so the process can return to root in the destructor.
      EXPECT_EQ(seteuid(65534), 0);
      dropped_ = true;
    }
  }
  // Undoes the steps in reverse: root comes back first, because the unprivileged user does not own
  // the folder and could not change its permissions. Write access must return as well, or an
  // ordinary user's temporary folder could not be emptied at the end of the test.
  ~ReadOnlyFolder() {
    if (dropped_) {
      EXPECT_EQ(seteuid(0), 0);
    }
    fs::permissions(folder_, fs::perms::owner_all);
  }

 private:
  fs::path folder_;
  bool dropped_ = false;
};

TEST_F(DocumentControllerTest, AFailedSaveKeepsTheWindowTheChangesAndTheEarlierFile) {
  // A subfolder is locked rather than the temporary folder itself, because ReadOnlyFolder opens up
  // the parent of the folder it is given.
  fs::create_directory(folder / "locked");
  DocumentWindow& window = savedDocument(folder / "locked" / "Icon.pictova");
  IconProject saved = window.document().project();
  addLayer(window);
  {
    // The inner scope restores the permissions before the checks below read the saved package.
    ReadOnlyFolder readOnly(folder / "locked");
    prompts.closeAnswers.push_back(Answer::save);
    // The answer is Save, so closing depends on the save: when that fails, the close is refused
    // and the window stays with its changes.
    EXPECT_FALSE(window.close());
  }
  EXPECT_TRUE(isOpen(&window));
  EXPECT_TRUE(window.document().isDirty());
  EXPECT_TRUE(window.isWindowModified());
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0].message, "The document “Icon” could not be saved.");
  EXPECT_FALSE(prompts.errors[0].detail.empty());
  EXPECT_EQ(PictovaDocument::readProject(folder / "locked" / "Icon.pictova"), saved);

  // Save As into the read-only folder fails the same way and keeps the old location.
  {
    ReadOnlyFolder readOnly(folder / "locked");
    prompts.saveLocations.push_back(folder / "locked" / "Other.pictova");
    EXPECT_FALSE(controller.saveAs(window));
  }
  EXPECT_EQ(window.document().location(), folder / "locked" / "Icon.pictova");
  // The errors are not cleared in between, so this counts one from each of the two failed saves.
  EXPECT_EQ(prompts.errors.size(), 2u);
  EXPECT_FALSE(fs::exists(folder / "locked" / "Other.pictova"));
}

TEST_F(DocumentControllerTest, ClosingADirtyDocumentAsksSaveDontSaveOrCancel) {
  DocumentWindow& window = controller.newDocument();
  addLayer(window);

  prompts.closeAnswers = {Answer::cancel};
  EXPECT_FALSE(window.close());
  // Save, but the save dialog is cancelled: the window stays.
  prompts.closeAnswers = {Answer::save};
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(isOpen(&window));
  // One question for each refused close, both naming the untitled document by its title.
  EXPECT_EQ(prompts.closeQuestions, std::vector<std::string>(2, "Untitled Icon"));

  prompts.closeAnswers = {Answer::discard};
  EXPECT_TRUE(window.close());
  EXPECT_TRUE(controller.windows().empty());
  // Neither the cancelled save nor the discarded document may leave a file behind.
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(DocumentControllerTest, SaveThenCloseWritesTheChanges) {
  DocumentWindow& window = savedDocument(folder / "Icon.pictova");
  addLayer(window, LayerKind::text);
  // The package has one layer at this point and the edited project two, so reading back an
  // unchanged file would fail the comparison. No location is queued, as a document that already
  // has one is saved there without asking.
  IconProject edited = window.document().project();
  prompts.closeAnswers = {Answer::save};
  EXPECT_TRUE(window.close());
  EXPECT_EQ(PictovaDocument::readProject(folder / "Icon.pictova"), edited);
}

TEST_F(DocumentControllerTest, OpeningAnOpenDocumentRaisesItsWindow) {
  savedDocument(folder / "Icon.pictova");
  // Three spellings of one location: the package, the file inside it, and a path with "." and a
  // trailing slash. They must be recognised as the same document, otherwise the window count would
  // grow.
  ASSERT_TRUE(openDocumentsAndWait(
      controller, {folder / "Icon.pictova", folder / "Icon.pictova" / "document.json",
                   folder / "." / "Icon.pictova/"}));
  EXPECT_EQ(controller.windows().size(), 1u);
  EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(DocumentControllerTest, ReadFailuresAreReportedAndOpenNothing) {
  {
    // The inner scope closes the stream, so the text is on disk before the controller reads it.
    std::ofstream corrupt(folder / "corrupt.json");
    corrupt << "{ not json";
  }
  prompts.documentsToOpen = {folder / "missing.pictova", folder / "corrupt.json"};
  controller.openWithDialog();
  // openWithDialog returns before the files are read, so the test waits for the report that ends
  // the attempt.
  ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.openFailureReports > 0; }));
  EXPECT_TRUE(controller.windows().empty());
  EXPECT_EQ(prompts.openFailureReports, 1);  // one message for both
  ASSERT_EQ(prompts.errors.size(), 2u);
  EXPECT_EQ(prompts.errors[0].message, "The document “missing.pictova” could not be opened.");
  EXPECT_EQ(prompts.errors[1].message, "The document “corrupt.json” could not be opened.");
  for (const auto& error : prompts.errors) EXPECT_FALSE(error.detail.empty());
}

TEST_F(DocumentControllerTest, ASingleFileProjectIsSavedAsANewPackage) {
  DocumentWindow& original = savedDocument(folder / "Source.pictova");
  fs::copy_file(folder / "Source.pictova" / "document.json", folder / "single.json");
  // Closed so that the window of "single.json" is the sole one and front() below returns it.
  original.close();
  // Adding a layer makes the stored project longer, so an unchanged size shows that the later save
  // did not go into this file.
  std::string before = std::to_string(fs::file_size(folder / "single.json"));

  ASSERT_TRUE(openDocumentsAndWait(controller, {folder / "single.json"}));
  ASSERT_EQ(controller.windows().size(), 1u);
  DocumentWindow& window = *controller.windows().front();
  EXPECT_EQ(shownTitle(window.windowTitle()), "single");
  addLayer(window);
  prompts.saveLocations.push_back(folder / "single.pictova");
  ASSERT_TRUE(controller.save(window));
  // A project read from a single file has no package to save into, so save asks for a location and
  // suggests the same name with the package extension, in the same folder.
  EXPECT_EQ(prompts.suggestedLocations.back(), folder / "single.pictova");
  EXPECT_TRUE(fs::is_regular_file(folder / "single.json"));
  EXPECT_EQ(std::to_string(fs::file_size(folder / "single.json")), before);
  EXPECT_EQ(PictovaDocument::readProject(folder / "single.pictova"), window.document().project());
}

TEST_F(DocumentControllerTest, RevertAsksThenReadsTheFileBack) {
  DocumentWindow& window = savedDocument(folder / "Icon.pictova");
  IconProject saved = window.document().project();
  QAction* revert = window.menus().action(ShellMenuCommand::revert);
  // The action follows the unsaved state: off after a save, on after an edit, and off again once
  // the revert is done.
  EXPECT_FALSE(revert->isEnabled());  // nothing to revert
  addLayer(window);
  EXPECT_TRUE(revert->isEnabled());

  prompts.revertAnswer = false;
  // Declining must keep the edit. The second trigger, answered with yes, discards it.
  revert->trigger();
  EXPECT_TRUE(window.document().isDirty());
  prompts.revertAnswer = true;
  revert->trigger();
  // The file is read back after trigger returns, so the document turns unmodified some time later.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.document().isDirty(); }));
  EXPECT_EQ(window.document().project(), saved);
  EXPECT_FALSE(window.isWindowModified());
  EXPECT_FALSE(revert->isEnabled());
}

TEST_F(DocumentControllerTest, CloseAllDecidesEveryWindowBeforeClosingAny) {
  DocumentWindow& first = controller.newDocument();
  DocumentWindow& second = controller.newDocument();
  addLayer(first);
  addLayer(second);
  // Cancel at the second question keeps the first window too.
  prompts.closeAnswers = {Answer::discard, Answer::cancel};
  // All questions come before the first close. If the first window closed as soon as it was
  // answered with Discard, the Cancel for the second would come too late to keep it.
  EXPECT_FALSE(controller.closeAll());
  EXPECT_TRUE(isOpen(&first));
  EXPECT_TRUE(isOpen(&second));
  EXPECT_TRUE(first.document().isDirty());

  // Once decided, closing asks nothing more.
  prompts.closeAnswers = {Answer::discard, Answer::discard};
  EXPECT_TRUE(controller.closeAll());
  EXPECT_TRUE(controller.windows().empty());
  // Two questions from the cancelled attempt and two from this one. Asking again while the windows
  // close would give more.
  EXPECT_EQ(prompts.closeQuestions.size(), 4u);
}

// Every file and folder below `root`, with the size of each file.
std::map<fs::path, std::uintmax_t> treeOf(const fs::path& root) {
  std::map<fs::path, std::uintmax_t> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    tree[fs::relative(entry.path(), root)] = entry.is_regular_file() ? entry.file_size() : 0;
  return tree;
}

TEST_F(DocumentControllerTest, SaveAsOverAnExistingPackageReplacesItAfterAskingAndNeverNests) {
  DocumentWindow& existing = savedDocument(folder / "Aurora.pictova");
  IconProject aurora = existing.document().project();
  // Closed first, because a package open in another window is refused before any question about
  // replacing it.
  existing.close();

  DocumentWindow& window = controller.newDocument();
  addLayer(window, LayerKind::text);
  addLayer(window, LayerKind::symbol);

  // Declined: nothing changes, whether named with or without the extension.
  prompts.saveLocations = {folder / "Aurora.pictova", folder / "Aurora"};
  prompts.replaceAnswers = {false, false};
  EXPECT_FALSE(controller.saveAs(window));
  EXPECT_FALSE(controller.saveAs(window));
  // "Aurora" gets its extension before the check for an existing package, so both attempts ask
  // about the same name.
  EXPECT_EQ(prompts.replaceQuestions, std::vector<std::string>(2, "Aurora.pictova"));
  EXPECT_EQ(PictovaDocument::readProject(folder / "Aurora.pictova"), aurora);
  EXPECT_FALSE(window.document().location());

  // A path with a trailing slash has an empty file name in std::filesystem. It must still lead to
  // the package itself, and the stored location has no slash.
  prompts.saveLocations = {folder / "Aurora.pictova/"};
  prompts.replaceAnswers = {true};
  ASSERT_TRUE(controller.saveAs(window));
  EXPECT_EQ(window.document().location(), folder / "Aurora.pictova");
  EXPECT_EQ(PictovaDocument::readProject(folder / "Aurora.pictova"), window.document().project());
  // One package, replaced whole: no nested package, no leftover staging folder.
  EXPECT_FALSE(fs::exists(folder / "Aurora.pictova" / "Aurora.pictova"));
  // Counts the entries of the folder: the package alone gives 1, and a staging folder left beside
  // it would give 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
  EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(DocumentControllerTest, SaveAsInsideAPackageIsRefusedAndWritesNothing) {
  savedDocument(folder / "Aurora.pictova").close();
  fs::create_directories(folder / "plain" / "sub");
  // This copy is what turns "plain" into a package, although its name has no ".pictova" extension.
  fs::copy_file(folder / "Aurora.pictova" / "document.json", folder / "plain" / "document.json");
  DocumentWindow& window = controller.newDocument();
  addLayer(window);
  // Recorded after the setup, so whatever differs later comes from a refused save.
  const auto before = treeOf(folder.path());

  // Each row pairs a destination with the package the message must name. The enclosing package is
  // found further up than the direct parent: "Assets/Icon" lies two levels inside
  // "Aurora.pictova".
  const std::vector<std::pair<fs::path, std::string>> refused{
      {folder / "Aurora.pictova" / "Aurora.pictova", "Aurora.pictova"},
      {folder / "Aurora.pictova" / "Assets" / "Icon", "Aurora.pictova"},
      {folder / "Aurora.pictova" / "document.json", "Aurora.pictova"},
      // A folder holding a project's "document.json" is a package too.
      {folder / "plain" / "sub" / "Icon.pictova", "plain"},
  };
  for (const auto& [destination, package] : refused) {
    SCOPED_TRACE(destination.string());
    // Cleared for each row, so that the count of one below belongs to this destination.
    prompts.errors.clear();
    prompts.saveLocations = {destination};
    // With Replace already agreed to, a refusal cannot come from a declined question. The check
    // after the loop confirms that the question was not asked at all.
    prompts.replaceAnswers = {true};
    EXPECT_FALSE(controller.saveAs(window));
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0].message, "The document “Untitled Icon” could not be saved.");
    EXPECT_EQ(prompts.errors[0].detail,
              "A document can’t be saved inside the package “" + package + "”.");
    EXPECT_EQ(treeOf(folder.path()), before);
    EXPECT_FALSE(window.document().location());
  }
  EXPECT_TRUE(prompts.replaceQuestions.empty());
}

TEST_F(DocumentControllerTest, SaveAsOntoAPackageOpenInAnotherWindowIsRefused) {
  DocumentWindow& open = savedDocument(folder / "Aurora.pictova");
  IconProject aurora = open.document().project();
  DocumentWindow& window = controller.newDocument();
  prompts.saveLocations = {folder / "Aurora.pictova"};
  // Agreeing to replace must not help here: the refusal protects the document that the other
  // window still shows.
  prompts.replaceAnswers = {true};
  EXPECT_FALSE(controller.saveAs(window));
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0].detail, "“Aurora.pictova” is open in another window.");
  EXPECT_EQ(PictovaDocument::readProject(folder / "Aurora.pictova"), aurora);

  // Its own window may save over it, after the same question.
  addLayer(open);
  prompts.saveLocations = {folder / "Aurora.pictova"};
  prompts.replaceAnswers = {true};
  EXPECT_TRUE(controller.saveAs(open));
  // The layer added above makes this project differ from the earlier one, so the comparison shows
  // that the package was really written.
  EXPECT_EQ(PictovaDocument::readProject(folder / "Aurora.pictova"), open.document().project());
}

}  // namespace
}  // namespace pictova
