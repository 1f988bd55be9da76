/*
 * Checks how a document's path, its project and its last saved state fit together. Projects are
 * edited as copies and handed back through setProject, which compares them to settle the dirty
 * state, while saveAs writes a package and makes it the document's location. Files written that
 * way in a temporary folder are then read, compared and reverted to, so the later checks in a test
 * depend on its earlier save.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <fstream>

#include "AppTestSupport.h"
#include "app/OpenDocument.h"
#include "model/PictovaDocument.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

// The test creates none of these paths, so the answer has to come from the path itself. A
// document.json directly in a .pictova folder is dropped, as is a trailing slash, and a "."
// component is folded away.
TEST(OpenDocument, APackagesDocumentJsonStandsForThePackage) {
  const std::vector<std::pair<fs::path, fs::path>> cases{
      {"/icons/Logo.pictova/document.json", "/icons/Logo.pictova"},
      {"/icons/Logo.pictova/", "/icons/Logo.pictova"},
      {"/icons/Logo.pictova", "/icons/Logo.pictova"},
      {"/icons/./Logo.json", "/icons/Logo.json"},
  };
  for (const auto& [given, expected] : cases)
    EXPECT_EQ(OpenDocument::documentLocation(given), expected) << given;
}

TEST(OpenDocument, DirtyMeansDifferentFromTheLastSavedProject) {
  OpenDocument document;
  QSignalSpy changed(&document, &OpenDocument::changed);
  EXPECT_FALSE(document.isDirty());
  // Setting an equal project must not emit changed.
  document.setProject(document.project());
  EXPECT_EQ(changed.count(), 0);

  IconProject edited = document.project();
  edited.showGrid = true;
  document.setProject(edited);
  EXPECT_TRUE(document.isDirty());
  EXPECT_EQ(changed.count(), 1);
  edited.showGrid = false;  // back to what it was
  // Dirty is a comparison, not a flag: with showGrid false again the project equals the saved one,
  // so the document is clean after two edits.
  document.setProject(edited);
  EXPECT_FALSE(document.isDirty());
}

TEST(OpenDocument, SaveAsWritesAPackageAndOnlyPackagesAreSavedInPlace) {
  TemporaryFolder folder;
  OpenDocument document;
  EXPECT_FALSE(document.canSaveInPlace());
  EXPECT_EQ(document.suggestedSaveLocation(), fs::path("Untitled Icon.pictova"));

  IconProject edited = document.project();
  edited.addLayer(LayerKind::shape);
  document.setProject(edited);
  document.saveAs(folder / "Badge");  // the package extension is added
  EXPECT_EQ(document.location(), folder / "Badge.pictova");
  EXPECT_TRUE(document.canSaveInPlace());
  EXPECT_FALSE(document.isDirty());
  EXPECT_EQ(document.displayName(), "Badge");
  // Saving as Badge changes the display name but writes the project exactly as it was set.
  EXPECT_EQ(PictovaDocument::readProject(folder / "Badge.pictova"), edited);

  // A single-file project and a folder without the package extension are read,
  // but never overwritten by a package.
  fs::copy_file(folder / "Badge.pictova" / "document.json", folder / "single.json");
  fs::create_directory(folder / "plain");
  fs::copy_file(folder / "Badge.pictova" / "document.json", folder / "plain" / "document.json");
  for (const fs::path& path : {folder / "single.json", folder / "plain" / "document.json"}) {
    auto read = OpenDocument::read(path);
    EXPECT_EQ(read->project(), edited) << path;
    EXPECT_FALSE(read->canSaveInPlace()) << path;
  }
  // The suggestion keeps folder and stem and swaps the extension, so saving lands beside the JSON
  // file.
  EXPECT_EQ(OpenDocument::read(folder / "single.json")->suggestedSaveLocation(),
            folder / "single.pictova");
}

TEST(OpenDocument, IsAtComparesFilesNotText) {
  TemporaryFolder folder;
  OpenDocument document;
  document.saveAs(folder / "A.pictova");
  EXPECT_TRUE(document.isAt(folder / "A.pictova"));
  EXPECT_TRUE(document.isAt(folder / "A.pictova" / "document.json"));
  EXPECT_TRUE(document.isAt(folder / "." / "A.pictova/"));
  EXPECT_FALSE(document.isAt(folder / "B.pictova"));
  // A document without a location must answer false even though A.pictova exists.
  EXPECT_FALSE(OpenDocument().isAt(folder / "A.pictova"));
}

TEST(OpenDocument, RevertReadsTheSavedProjectBack) {
  TemporaryFolder folder;
  OpenDocument document;
  document.saveAs(folder / "A.pictova");
  IconProject saved = document.project();
  IconProject edited = saved;
  edited.addLayer(LayerKind::text);
  document.setProject(edited);
  // revert receives a project that has already been read, so reading the file, and any failure in
  // it, stays with the caller.
  document.revert(PictovaDocument::readProject(folder / "A.pictova"));
  EXPECT_EQ(document.project(), saved);
  EXPECT_FALSE(document.isDirty());
}

}  // namespace
}  // namespace pictova
