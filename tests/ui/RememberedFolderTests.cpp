// Where file dialogs start: the folder last used for their kind, else the
// user's documents (pictures for artwork), else home.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <fstream>

#include "ui/DocumentFileDialogs.h"
#include "ui/FileDialogInput.h"
#include "ui/RememberedFolder.h"
#include "ui/TemporaryHome.h"

namespace pictova {
namespace {

using Kind = RememberedFolder::Kind;
using testing::answerNextFileDialog;
using testing::TemporaryHome;
using testing::typeIntoFileDialog;

const Kind allKinds[] = {Kind::projects, Kind::artwork, Kind::palettes, Kind::gradients,
                         Kind::exportDestinations};

// Builds up the home folder step by step, as the fallback depends on which folders exist at the
// time of the call.
TEST(RememberedFolder, WithNothingRememberedStartsInDocumentsOrPicturesElseHome) {
  TemporaryHome home;
  for (Kind kind : allKinds) EXPECT_EQ(RememberedFolder(kind).startFolder(), home.path());

  const QString documents = home.folder("Documents");
  // Artwork doesn't fall back to Documents: without a Pictures folder it goes straight to home.
  for (Kind kind : allKinds)
    EXPECT_EQ(RememberedFolder(kind).startFolder(),
              kind == Kind::artwork ? home.path() : documents);

  const QString pictures = home.folder("Pictures");
  EXPECT_EQ(RememberedFolder(Kind::artwork).startFolder(), pictures);
  EXPECT_EQ(RememberedFolder(Kind::projects).startFolder(), documents);
}

TEST(RememberedFolder, EachKindStartsWhereItWasLastUsedWhileThatFolderExists) {
  // Has to come before the first RememberedFolder, because it redirects HOME and forgets folders
  // kept from earlier runs.
  TemporaryHome home;
  const QString documents = home.folder("Documents");
  const QString art = home.folder("Art");
  const QString palettes = home.folder("Swatches");
  // Remembering and reading go through separate temporary objects, so the folder must be kept
  // outside them.
  RememberedFolder(Kind::artwork).remember(art);
  // A chosen file stands for the folder it is in.
  std::ofstream((palettes + "/Warm.icolorpalette").toStdString()) << "{}";
  RememberedFolder(Kind::palettes).rememberFolderOf(palettes + "/Warm.icolorpalette");
  // A place that is no folder is not kept.
  RememberedFolder(Kind::gradients).remember(home.path() + "/missing");

  EXPECT_EQ(RememberedFolder(Kind::artwork).startFolder(), art);
  EXPECT_EQ(RememberedFolder(Kind::palettes).startFolder(), palettes);
  EXPECT_EQ(RememberedFolder(Kind::gradients).startFolder(), documents);
  EXPECT_EQ(RememberedFolder(Kind::projects).startFolder(), documents);
  EXPECT_EQ(RememberedFolder(Kind::exportDestinations).startFolder(), documents);

  // A remembered folder is checked again when it is asked for. With Art gone and no Pictures
  // folder made here, artwork ends at home although Documents exists.
  ASSERT_TRUE(QDir(art).removeRecursively());
  EXPECT_EQ(RememberedFolder(Kind::artwork).startFolder(), home.path());
}

TEST(DocumentFileDialogs, ImportAndExportStartInTheFolderOfTheLastFileOfTheirKind) {
  TemporaryHome home;
  const QString documents = home.folder("Documents");
  const QString gradients = home.folder("Gradients");
  std::ofstream((gradients + "/Sunset.icongradient").toStdString()) << "{}";
  DocumentFileDialogs dialogs("Gradient files", "icongradient", "Import Gradient",
                              "Export Gradient", RememberedFolder(Kind::gradients));

  QString shownFolder;
  // Queued before the dialog opens, because the choosing call blocks until it closes; the zero
  // timer fires inside the dialog's own event loop. The captured locals are still alive then.
  answerNextFileDialog([&](QFileDialog& dialog) {
    shownFolder = dialog.directory().absolutePath();
    // The full path is typed, so a dialog that opened in Documents can return a file from
    // Gradients.
    typeIntoFileDialog(dialog, gradients + "/Sunset.icongradient");
  });
  EXPECT_EQ(dialogs.chooseFileToImport(nullptr),
            std::filesystem::path((gradients + "/Sunset.icongradient").toStdString()));
  // Nothing was remembered for gradients before this import, so the dialog opened at the fallback.
  EXPECT_EQ(shownFolder, documents);

  QString suggested;
  // This answer only reads the dialog and leaves it open; answerNextFileDialog then closes it,
  // which counts as cancelling, so no destination comes back.
  answerNextFileDialog([&](QFileDialog& dialog) {
    shownFolder = dialog.directory().absolutePath();
    suggested = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
  });
  EXPECT_FALSE(dialogs.chooseExportDestination(nullptr, "Dawn.icongradient"));
  // The import moved the starting folder, and the export follows because both use the same kind.
  EXPECT_EQ(shownFolder, gradients);
  EXPECT_EQ(suggested, "Dawn.icongradient");
  // Another kind keeps its own folder.
  EXPECT_EQ(RememberedFolder(Kind::palettes).startFolder(), documents);
}

}  // namespace
}  // namespace pictova
