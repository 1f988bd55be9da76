/*
 * Checks that a .pictova package, which is a folder on disk, behaves like a single file in the
 * open and save dialogs. The dialog tests drive PackageFileDialog directly, by key press, by
 * signal or by accept, and then look at its result, its chosen files and the folder it ends in.
 * The last test goes through DialogPrompts instead, where a callback registered beforehand answers
 * each dialog, and follows the starting folder from one dialog to the next.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <fstream>

#include "AppTestSupport.h"
#include "app/DialogPrompts.h"
#include "app/OpenDocument.h"
#include "app/PackageFileDialog.h"
#include "ui/FileDialogInput.h"
#include "ui/TemporaryHome.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using Purpose = PackageFileDialog::Purpose;
using testing::TemporaryFolder;

class PackageFileDialogTest : public ::testing::Test {
 protected:
  // Provides one of each kind the dialog must tell apart: a package folder, a plain folder and a
  // project file. The JSON is just "{}" because these tests choose the file without reading it as
  // a project.
  void SetUp() override {
    OpenDocument document;
    document.saveAs(folder / "Aurora.pictova");
    fs::create_directory(folder / "Designs");
    std::ofstream(folder / "single.json") << "{}";
  }
  QString path(const std::string& name) const { return toQString(folder / name); }

  TemporaryFolder folder;
};

TEST_F(PackageFileDialogTest, SavingOnAPackageChoosesItInsteadOfEnteringIt) {
  PackageFileDialog dialog(nullptr, Purpose::save, path("Aurora.pictova"));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Enter on the suggested name, as a user saving over the package would.
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  // The field is looked up by object name, so a missing one must end the test before it is
  // dereferenced.
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), "Aurora.pictova");
  name->setFocus();
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.chosenFiles(), QStringList{path("Aurora.pictova")});
  // Still the parent folder: had the dialog entered the package, this would be the path of
  // Aurora.pictova.
  EXPECT_EQ(dialog.directory().absolutePath(), toQString(folder.path()));
}

TEST_F(PackageFileDialogTest, EnteringAPackageChoosesItAndAPlainFolderIsEntered) {
  for (Purpose purpose : {Purpose::open, Purpose::save}) {
    PackageFileDialog dialog(nullptr, purpose, path("Untitled Icon.pictova"));
    dialog.show();
    // What a double click on a folder, or typing its path, does.
    dialog.setDirectory(path("Designs"));
    // The signal only announces the folder, so setDirectory has to move the dialog there first.
    emit dialog.directoryEntered(path("Designs"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.chosenFiles().isEmpty());

    emit dialog.directoryEntered(path("Aurora.pictova"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenFiles(), QStringList{path("Aurora.pictova")});
    // The dialog stood in Designs, so accepting the package also has to bring it back to the
    // package's parent.
    EXPECT_EQ(dialog.directory().absolutePath(), toQString(folder.path()));
  }
}

TEST_F(PackageFileDialogTest, OpenTakesPackagesAndProjectFiles) {
  PackageFileDialog dialog(nullptr, Purpose::open, toQString(folder.path()));
  EXPECT_EQ(dialog.nameFilters(), QStringList{"Pictova projects (*.pictova *.json)"});
  EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
  dialog.show();
  dialog.selectFile(QStringLiteral("single.json"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.chosenFiles(), QStringList{path("single.json")});

  // The first dialog is already accepted, so a fresh one is needed to show that a folder passes in
  // ExistingFiles mode when it is a package.
  PackageFileDialog packages(nullptr, Purpose::open, toQString(folder.path()));
  packages.show();
  packages.selectFile(QStringLiteral("Aurora.pictova"));
  packages.accept();
  EXPECT_EQ(packages.result(), QDialog::Accepted);
  EXPECT_EQ(packages.chosenFiles(), QStringList{path("Aurora.pictova")});
}

TEST(DialogPrompts, OpenAndSaveAsStartWhereAProjectWasLastOpenedOrSaved) {
  testing::TemporaryHome home;
  const QString documents = home.folder("Documents");
  const QString designs = home.folder("Designs");
  // Saved without going through the prompts, so this does not count as a last used folder: the
  // first dialog below still starts in Documents.
  OpenDocument().saveAs(toPath(designs) / "Aurora.pictova");
  DialogPrompts prompts;

  QString shown;
  testing::answerNextFileDialog([&](QFileDialog& dialog) {
    // Read before typing, since accepting the typed path may change the dialog's directory.
    shown = dialog.directory().absolutePath();
    testing::typeIntoFileDialog(dialog, designs + "/Aurora.pictova");
  });
  EXPECT_EQ(prompts.chooseDocumentsToOpen(nullptr),
            std::vector<fs::path>{toPath(designs) / "Aurora.pictova"});
  EXPECT_EQ(shown, documents);

  // An untitled document is offered a name in that folder; one with a file, its own.
  testing::answerNextFileDialog(
      [&](QFileDialog& dialog) { shown = dialog.directory().absolutePath(); });
  // The callback chooses nothing, so no location comes back. The dialog starts in Designs because
  // Aurora.pictova was just opened from there.
  EXPECT_FALSE(prompts.chooseSaveLocation(nullptr, "Untitled Icon.pictova"));
  EXPECT_EQ(shown, designs);
  testing::answerNextFileDialog([&](QFileDialog& dialog) {
    shown = dialog.directory().absolutePath();
    testing::typeIntoFileDialog(dialog, documents + "/Copy.pictova");
  });
  EXPECT_EQ(prompts.chooseSaveLocation(nullptr, toPath(designs) / "Aurora.pictova"),
            toPath(documents) / "Copy.pictova");
  EXPECT_EQ(shown, designs);
  testing::answerNextFileDialog(
      [&](QFileDialog& dialog) { shown = dialog.directory().absolutePath(); });
  prompts.chooseDocumentsToOpen(nullptr);
  // Saving Copy.pictova moved the remembered folder from Designs to Documents, and opening shares
  // it with saving.
  EXPECT_EQ(shown, documents);
}

}  // namespace
}  // namespace pictova
