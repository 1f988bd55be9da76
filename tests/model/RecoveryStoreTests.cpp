/*
 * Checks the store that keeps one recovery snapshot per window as a JSON file in a folder under
 * the user's data folder. Tests take a store from the fixture, build a snapshot stamped by its
 * clock, save it, and look up the latest one, leaving out the asking window's own identifier. The
 * fixture's clock is moved by hand between saves, because the latest date decides which snapshot
 * is found. Other tests write, rename or link files in the folder directly to check what look-up,
 * deletion, permissions and failed saves do with them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include "model/FileError.h"
#include "model/ProjectJson.h"
#include "model/ProjectJsonFixtures.h"
#include "model/ProjectRecoveryStore.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using testing::writeFile;

// A store on a temporary data folder with a clock the test moves by hand.
struct StoreFixture {
  // Each fixture has its own folder, removed with it, so tests do not see each other's snapshots.
  TemporaryFolder data;
  // A quarter second is exact in binary, so dates can be compared with == and searched for in the
  // text as 700000000.25.
  double seconds = 700000000.25;
  std::vector<std::string> arguments;
  std::size_t byteLimit = ProjectRecoveryStore::maxSnapshotBytes;

  // The clock holds this, so the fixture must outlive its stores, and moving seconds reaches
  // stores already made. The arguments and the limit are handed over here, so a test that changes
  // them asks for a new store.
  ProjectRecoveryStore store() {
    return ProjectRecoveryStore(
        {data.path() / "share", arguments, [this] { return ReferenceDate{seconds}; }, byteLimit});
  }
  // Dereferencing is allowed because the fixture always supplies a data folder; without one
  // recoveryFolder() is empty.
  fs::path folder() { return *store().recoveryFolder(); }
};

IconProject projectNamed(const std::string& name) {
  IconProject project;
  project.name = name;
  return project;
}

TEST(RecoveryStore, SavesAndFindsTheLatestSnapshotOfAnotherWindow) {
  StoreFixture fixture;
  const auto store = fixture.store();
  // Looking up before the first save must give nothing instead of failing on the missing folder.
  EXPECT_FALSE(store.latestRecoverySnapshot(std::nullopt));  // no folder yet

  const Uuid first = Uuid::generate(), second = Uuid::generate();
  IconProject withImage = testing::everyFieldProject();
  const auto older = store.snapshot(first, withImage);
  store.saveRecoverySnapshot(older);
  // Half a second later is enough to make the next snapshot the latest, so fractions of a second
  // count in the comparison.
  fixture.seconds += 0.5;
  const auto newer = store.snapshot(second, projectNamed("Newer"));
  store.saveRecoverySnapshot(newer);

  EXPECT_EQ(fixture.folder(), fixture.data.path() / "share" / "tamarek.pictova" / "Recovery");
  // Passing nullopt excludes no window, so the newer snapshot wins; excluding its window below
  // brings up the older one.
  EXPECT_EQ(store.latestRecoverySnapshot(std::nullopt), newer);
  EXPECT_EQ(store.latestRecoverySnapshot(second), older);  // images and all
  EXPECT_EQ(store.latestRecoverySnapshot(second)->savedAt.secondsSinceReferenceDate, 700000000.25);

  // A window never gets its own snapshot back.
  store.deleteRecoverySnapshot(first);
  EXPECT_FALSE(store.latestRecoverySnapshot(second));
  store.deleteRecoverySnapshot(Uuid::generate());  // never saved: nothing happens

  // Saving again replaces the window's file.
  fixture.seconds += 1;
  // The file is named after the window's identifier, so a second save for the same window lands on
  // the same name.
  store.saveRecoverySnapshot(store.snapshot(second, projectNamed("Again")));
  EXPECT_EQ(store.latestRecoverySnapshot(std::nullopt)->project.name, "Again");
  EXPECT_EQ(fs::directory_iterator(fixture.folder())->path().filename(), second.text() + ".json");

  // Removes just the Recovery folder and leaves its parent. The second call further down finds
  // nothing to remove and must not throw.
  store.removeRecoveryFolder();
  EXPECT_FALSE(fs::exists(fixture.folder()));
  EXPECT_TRUE(fs::exists(fixture.folder().parent_path()));
  store.removeRecoveryFolder();
}

TEST(RecoveryStore, SnapshotFilesAreCompactSortedAndPrivate) {
  StoreFixture fixture;
  const auto store = fixture.store();
  IconProject project;
  project.layers = {IconLayer{}};
  project.layers[0].kind = LayerKind::image;
  project.layers[0].imageData = testing::bytesOf("abc");
  const auto snapshot = store.snapshot(Uuid::generate(), project);
  store.saveRecoverySnapshot(snapshot);

  const auto file = fixture.folder() / (snapshot.id.text() + ".json");
  const std::string text = testing::readFile(file);
  // With keys in sorted order the text runs id, project, savedAt, which is why the next line can
  // expect it to start with the identifier.
  EXPECT_EQ(text, jsonText(encodeJson(snapshot), JsonStyle::compact));
  EXPECT_TRUE(text.starts_with("{\"id\":\"" + snapshot.id.text() + "\",\"project\":{"));
  EXPECT_NE(text.find("\"imageData\":\"YWJj\""), std::string::npos);
  EXPECT_NE(text.find("\"savedAt\":700000000.25"), std::string::npos);

  struct stat info {};
  ASSERT_EQ(::stat(fixture.folder().c_str(), &info), 0);
  // The mask drops the file type bits. Snapshots hold the user's work, so both folders are open to
  // the owner alone, and the file below is 0600.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(fixture.folder().parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A folder made wider earlier, by hand or an older version, is made private
// when a snapshot goes into it; a link in its place is not followed.
TEST(RecoveryStore, AnExistingWideFolderIsMadePrivate) {
  StoreFixture fixture;
  const auto store = fixture.store();
  fs::create_directories(fixture.folder());
  ::chmod(fixture.folder().c_str(), 0755);
  // Saving into a folder that already exists must still narrow its mode from 0755 to 0700.
  store.saveRecoverySnapshot(store.snapshot(Uuid::generate(), projectNamed("Wide")));
  struct stat info {};
  ASSERT_EQ(::stat(fixture.folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  TemporaryFolder elsewhere;
  ::chmod(elsewhere.path().c_str(), 0755);
  fs::remove_all(fixture.folder());
  fs::create_directory_symlink(elsewhere.path(), fixture.folder());
  // Whether this save throws or succeeds is left open. What counts is checked after it: the folder
  // the link points to keeps its mode of 0755, so the narrowing did not go through the link.
  try {
    store.saveRecoverySnapshot(store.snapshot(Uuid::generate(), projectNamed("Linked")));
  } catch (const FileError&) {
  }
  ASSERT_EQ(::stat(elsewhere.path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u);
}

TEST(RecoveryStore, LookUpSkipsEverythingButReadableSnapshotFiles) {
  StoreFixture fixture;
  const auto store = fixture.store();
  const auto kept = store.snapshot(Uuid::generate(), projectNamed("Kept"));
  store.saveRecoverySnapshot(kept);
  const auto folder = fixture.folder();

  // Later snapshots that must all be ignored.
  fixture.seconds += 100;
  const std::string later = jsonText(
      encodeJson(store.snapshot(Uuid::generate(), projectNamed("Ignored"))), JsonStyle::compact);
  // Names starting with a dot are skipped, even with valid contents; the next one has the form of
  // a temporary file for a save in progress.
  writeFile(folder / ".hidden.json", later);
  writeFile(folder / ("." + kept.id.text() + ".json.tmp-1"), later);
  fs::create_directory(folder / "folder.json");
  writeFile(fixture.data / "outside.json", later);
  // The target is a readable snapshot, so it is being a link that rules it out.
  fs::create_symlink(fixture.data / "outside.json", folder / "link.json");
  writeFile(folder / "garbage.json", "{\"id\":");
  // Valid JSON without its date cannot be ranked against the others, so the whole file is passed
  // over.
  auto missingKey = encodeJson(store.snapshot(Uuid::generate(), projectNamed("No date")));
  missingKey.erase("savedAt");
  writeFile(folder / "missing.json", jsonText(missingKey, JsonStyle::compact));
  writeFile(folder / "huge.json", "");
  // One byte over the limit. Growing the file by resizing avoids writing that much data.
  fs::resize_file(folder / "huge.json", ProjectRecoveryStore::maxSnapshotBytes + 1);

  EXPECT_EQ(store.latestRecoverySnapshot(std::nullopt), kept);

  // Any other name counts, whatever its extension.
  writeFile(folder / "snapshot.txt", later);
  // The same text was ignored under the names above, so those were skipped for their name or file
  // type and not for their contents.
  EXPECT_EQ(store.latestRecoverySnapshot(std::nullopt)->project.name, "Ignored");
}

TEST(RecoveryStore, SnapshotsNameTheDocumentsFileAndThoseWithoutOneStillRead) {
  StoreFixture fixture;
  const auto store = fixture.store();
  // The third argument is the file the window was editing; it is stored with the snapshot, so the
  // window can be tied to that file again after recovery.
  const auto ofFile =
      store.snapshot(Uuid::generate(), projectNamed("Edited"), fs::path("/home/me/Icon.pictova"));
  store.saveRecoverySnapshot(ofFile);
  EXPECT_EQ(store.latestRecoverySnapshot(std::nullopt), ofFile);
  EXPECT_EQ(store.latestRecoverySnapshot(std::nullopt)->documentFile(),
            fs::path("/home/me/Icon.pictova"));

  // A file of an untitled window as earlier versions wrote it: three keys.
  const Uuid id = Uuid::generate();
  // Dated one second later than the snapshot saved above, so that the look-up picks this one.
  const nlohmann::json earlier = {{"id", id.text()},
                                  {"savedAt", fixture.seconds + 1},
                                  {"project", encodeJson(projectNamed("Earlier"))}};
  writeFile(fixture.folder() / (id.text() + ".json"), jsonText(earlier, JsonStyle::compact));
  const auto read = store.latestRecoverySnapshot(std::nullopt);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->id, id);
  EXPECT_EQ(read->project.name, "Earlier");
  // The missing key reads as no file instead of making the snapshot unreadable.
  EXPECT_FALSE(read->documentFile());
}

// Discarding a snapshot found under another name removes that file, so the
// next window does not offer it again; copies of it go too.
TEST(RecoveryStore, DeletingRemovesTheFilesASnapshotWasFoundIn) {
  StoreFixture fixture;
  const auto store = fixture.store();
  const auto other = store.snapshot(Uuid::generate(), projectNamed("Other"));
  store.saveRecoverySnapshot(other);
  fixture.seconds += 1;
  const auto snapshot = store.snapshot(Uuid::generate(), projectNamed("Renamed"));
  store.saveRecoverySnapshot(snapshot);
  const auto folder = fixture.folder();
  // After this no file carries the identifier in its name, so deleting by name alone would leave
  // both copies behind.
  fs::rename(folder / (snapshot.id.text() + ".json"), folder / "Renamed");
  fs::copy_file(folder / "Renamed", folder / "Renamed copy.json");

  // A fresh identifier belongs to no saved window, so it excludes nothing.
  ASSERT_EQ(store.latestRecoverySnapshot(Uuid::generate()), snapshot);
  // This store object did not do the look-up, so deletion cannot depend on what one object
  // remembers for itself.
  fixture.store().deleteRecoverySnapshot(snapshot.id);  // any store of the process
  EXPECT_EQ(store.latestRecoverySnapshot(Uuid::generate()), other);
  EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), other.id.text() + ".json");
}

TEST(RecoveryStore, EqualDatesKeepTheFirstListed) {
  StoreFixture fixture;
  const auto store = fixture.store();
  // The identifiers are fixed because they become the file names, which keeps the outcome the same
  // on each run. The clock is not moved, so both dates are equal.
  auto a =
      store.snapshot(testing::fixedId("00000000-0000-4000-8000-00000000000A"), projectNamed("A"));
  auto b =
      store.snapshot(testing::fixedId("00000000-0000-4000-8000-00000000000B"), projectNamed("B"));
  store.saveRecoverySnapshot(b);
  store.saveRecoverySnapshot(a);
  // B was saved first, yet A is found: on a tie neither the order of saving nor the later write
  // decides.
  EXPECT_EQ(store.latestRecoverySnapshot(std::nullopt), a);
}

TEST(RecoveryStore, TestModeUsesItsOwnFolder) {
  StoreFixture fixture;
  const auto normal = fixture.store();
  normal.saveRecoverySnapshot(normal.snapshot(Uuid::generate(), projectNamed("Real work")));

  // The flag is read from the arguments, so a new store is needed; the one made before keeps using
  // the normal folder.
  fixture.arguments = {"pictova", "--pictova-ui-testing"};
  const auto uiTesting = fixture.store();
  EXPECT_EQ(uiTesting.recoveryFolder()->filename(), "Recovery-UI-Tests");
  // The real snapshot must stay out of sight here, and the removal below must not reach it.
  EXPECT_FALSE(uiTesting.latestRecoverySnapshot(std::nullopt));
  uiTesting.saveRecoverySnapshot(uiTesting.snapshot(Uuid::generate(), projectNamed("Test")));
  uiTesting.removeRecoveryFolder();
  EXPECT_EQ(normal.latestRecoverySnapshot(std::nullopt)->project.name, "Real work");
}

TEST(RecoveryStore, WithoutADataFolderSavingFailsAndTheRestDoesNothing) {
  // This is the state when userDataFolder finds no usable folder. The limit is left at its
  // default.
  const ProjectRecoveryStore store({std::nullopt, {}, ReferenceDate::now});
  EXPECT_FALSE(store.recoveryFolder());
  try {
    store.saveRecoverySnapshot(store.snapshot(Uuid::generate(), IconProject{}));
    FAIL();
  } catch (const FileError& error) {
    // Saving has to report the failure, since the caller would otherwise believe the work was
    // kept.
    EXPECT_EQ(error.code(), FileError::Code::noSuchFile);
  }
  // These calls have nothing to act on and must return quietly; an exception from one of them
  // would fail the test.
  EXPECT_FALSE(store.latestRecoverySnapshot(std::nullopt));
  store.deleteRecoverySnapshot(Uuid::generate());
  store.removeRecoveryFolder();
}

TEST(RecoveryStore, UserDataFolderFollowsXdg) {
  using Store = ProjectRecoveryStore;
  // An absolute XDG path wins over the home folder. A relative one is ignored, as the XDG rules
  // ask, and the default below home is used instead.
  EXPECT_EQ(Store::userDataFolder("/xdg/data", "/home/me"), fs::path("/xdg/data"));
  EXPECT_EQ(Store::userDataFolder("relative/data", "/home/me"), fs::path("/home/me/.local/share"));
  EXPECT_EQ(Store::userDataFolder("", "/home/me"), fs::path("/home/me/.local/share"));
  EXPECT_EQ(Store::userDataFolder(nullptr, "/home/me"), fs::path("/home/me/.local/share"));
  EXPECT_FALSE(Store::userDataFolder(nullptr, nullptr));
  // A relative home is refused as well, so the store never ends up depending on the current
  // directory.
  EXPECT_FALSE(Store::userDataFolder(nullptr, "home"));
}

TEST(RecoveryStore, FailedSaveKeepsTheEarlierFile) {
  StoreFixture fixture;
  const auto store = fixture.store();
  const auto earlier = store.snapshot(Uuid::generate(), projectNamed("Earlier"));
  store.saveRecoverySnapshot(earlier);
  // Uses the earlier snapshot's identifier, so a successful save would replace its file.
  auto broken = store.snapshot(earlier.id, projectNamed("Broken"));
  broken.project.backgroundAngle = std::nan("");
  EXPECT_THROW(store.saveRecoverySnapshot(broken), JsonEncodingError);
  EXPECT_EQ(store.latestRecoverySnapshot(std::nullopt), earlier);
  // Directory iteration lists hidden names too, so a temporary file left by the failed save would
  // make the count 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(fixture.folder()), fs::directory_iterator()), 1);
}

// Snapshots are streamed to the file, megabytes of images and all; older and
// newer versions read them, so the bytes are exactly those of the tree.
TEST(RecoveryStore, SnapshotFileIsTheTextOfTheTree) {
  StoreFixture fixture;
  const auto store = fixture.store();
  // 1,200,000 bytes become 1,600,000 base64 characters, and five layers hold the image, so the
  // text passes 8 million characters. The document's path brings quotes, a backslash, a tab and
  // non-ASCII letters, which need escaping outside the project as well.
  const auto snapshot = store.snapshot(Uuid::generate(), testing::textHeavyProject(1'200'000),
                                       fs::path("/home/me/\"Ünïcode\" \\ Icon\t.pictova"));
  store.saveRecoverySnapshot(snapshot);
  const std::string text = testing::readFile(fixture.folder() / (snapshot.id.text() + ".json"));
  EXPECT_EQ(testing::firstDifference(text, jsonText(encodeJson(snapshot), JsonStyle::compact)),
            std::string::npos);
  // Invalid UTF-8 reads back as U+FFFD: the snapshot read back is written again as it was.
  const auto read = store.latestRecoverySnapshot(std::nullopt);
  // The default limit must leave room for a snapshot of this size, or the look-up would skip the
  // file.
  ASSERT_TRUE(read);
  EXPECT_EQ(jsonText(encodeJson(*read), JsonStyle::compact), text);
}

// The size limit holds for the whole text, however much of it was written
// when it was passed: a snapshot beyond it is refused, and the window's
// earlier one stays, with no temporary file left beside it.
TEST(RecoveryStore, SnapshotBeyondTheLimitIsRefusedAndKeepsTheEarlierOne) {
  StoreFixture fixture;
  const auto earlier = fixture.store().snapshot(Uuid::generate(), projectNamed("Earlier"));
  fixture.store().saveRecoverySnapshot(earlier);
  fixture.seconds += 1;
  const auto large = fixture.store().snapshot(earlier.id, testing::textHeavyProject(1'200'000));
  // Measured on the tree's text, which the saved file matches byte for byte, so the limits below
  // can be set to the exact byte.
  const std::size_t size = jsonText(encodeJson(large), JsonStyle::compact).size();

  // The limit is passed near the start, halfway through, and at the very last byte, by which time
  // nearly the whole text has been produced.
  for (const std::size_t limit : {std::size_t(1000), size / 2, size - 1}) {
    fixture.byteLimit = limit;
    try {
      // A new store on each pass, because the limit is given when the store is made.
      fixture.store().saveRecoverySnapshot(large);
      FAIL() << "saved " << size << " bytes under a limit of " << limit;
    } catch (const FileError& error) {
      EXPECT_EQ(error.code(), FileError::Code::writeTooLarge);
    }
    EXPECT_EQ(fixture.store().latestRecoverySnapshot(std::nullopt), earlier);
    EXPECT_EQ(std::distance(fs::directory_iterator(fixture.folder()), fs::directory_iterator()), 1);
  }
  // The limit is inclusive: a text of exactly this size is saved.
  fixture.byteLimit = size;
  fixture.store().saveRecoverySnapshot(large);
  // Compares dates, not whole snapshots: the project's invalid UTF-8 reads back as U+FFFD, so the
  // two would differ. The date is one second after the earlier snapshot's, which tells them apart.
  EXPECT_EQ(fixture.store().latestRecoverySnapshot(std::nullopt)->savedAt, large.savedAt);
}

}  // namespace
}  // namespace pictova
