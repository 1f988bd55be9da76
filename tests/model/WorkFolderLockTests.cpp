#include <gtest/gtest.h>

#include "model/FileError.h"
#include "model/IconProject.h"
#include "model/PictovaDocument.h"
#include "model/ProjectJsonFixtures.h"
#include "model/Uuid.h"
#include "model/WorkFolderLock.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

// Folders of killed saves (nobody holds their lock) go at the next save of
// the package; a save running in another process (its lock held) and
// anything that only looks similar stay.
TEST(WorkFolderLock, TheNextSaveRemovesFoldersOfKilledSavesOnly) {
  TemporaryFolder folder;
  const auto package = folder / "Icon.pictova";
  const auto staging = [&] {
    return folder / (".saving-" + Uuid::generate().text().substr(0, 13));
  };
  const auto killed = staging();
  fs::create_directories(killed / "Assets");
  testing::writeFile(killed / "document.json", "{}");
  const auto running = staging();
  const auto live = WorkFolderLock::create(running);
  const fs::path keep[] = {
      folder / ".saving-not-a-uuid-at",
      folder / (".Other.pictova.saving-" + Uuid::generate().text()),
      folder / (".pictova-export-" + Uuid::generate().text()),
  };
  for (const auto& path : keep) fs::create_directory(path);
  TemporaryFolder outside;
  testing::writeFile(outside / "precious", "keep");
  fs::create_directory_symlink(outside.path(), staging());

  PictovaDocument::writePackage(IconProject{}, package);

  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::is_directory(running));
  for (const auto& path : keep) EXPECT_TRUE(fs::is_directory(path)) << path;
  EXPECT_TRUE(fs::exists(outside / "precious"));
  EXPECT_TRUE(fs::is_directory(package));
}

TEST(WorkFolderLock, AFolderIsRemovableOnceItsOwnerLetsGo) {
  TemporaryFolder folder;
  const auto work = folder / (".pictova-export-" + Uuid::generate().text());
  {
    const auto owner = WorkFolderLock::create(work);
    WorkFolderLock::removeAbandoned(folder.path(), ".pictova-export-");
    EXPECT_TRUE(fs::is_directory(work));
    // Creating it a second time fails: the folder is someone's.
    EXPECT_THROW(WorkFolderLock::create(work), FileError);
  }
  WorkFolderLock::removeAbandoned(folder.path(), ".pictova-export-");
  EXPECT_FALSE(fs::exists(work));
}

}  // namespace
}  // namespace pictova
