/*
 * Fills a temporary folder with real file system entries and passes their URLs to droppedFiles,
 * which must hand back the one acceptable file. The names end in .png throughout, so the outcome
 * rests on what an entry is, not on its extension. displayedFileName is then checked on plain
 * strings.
 */
#include "layers/DroppedFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace pictova::test {
namespace {

namespace fs = std::filesystem;

TEST(DroppedFiles, OnlyLocalRegularFilesWithinTheSizeCapAreOffered) {
  QTemporaryDir folder;
  const fs::path root = folder.path().toStdString();
  std::ofstream(root / "art.png") << "png";
  fs::create_directory(root / "folder.png");
  ASSERT_EQ(mkfifo((root / "pipe.png").c_str(), 0600), 0);
  fs::create_symlink(root / "art.png", root / "link.png");
  // resize_file needs an existing file, so an empty one is created and closed first. One byte over
  // the cap is the smallest size to refuse.
  std::ofstream(root / "huge.png").close();
  fs::resize_file(root / "huge.png", maxDroppedFileBytes + 1);  // sparse: costs no disk

  auto url = [&](const char* name) {
    return QUrl::fromLocalFile(QString::fromStdString((root / name).string()));
  };
  const auto files =
      droppedFiles({url("folder.png"), url("pipe.png"), url("link.png"), url("huge.png"),
                    QUrl("https://example.com/art.png"), url("missing.png"), url("art.png")});
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].path, root / "art.png");
  EXPECT_EQ(files[0].displayName, "art.png");
}

TEST(DroppedFiles, DisplayedNameDropsControlAndDirectionCharacters) {
  // U+202E turns "gnp.exe" into what reads as "exe.png"; U+2066 is an isolate.
  EXPECT_EQ(displayedFileName("/tmp/photo\u202Egnp.exe"), "photognp.exe");
  EXPECT_EQ(displayedFileName("/tmp/a\u2066b\u2069c\td\x7F.svg"), "abcd.svg");
  // Accented and Hebrew letters stay: being written right to left does not make a letter a
  // direction control.
  EXPECT_EQ(displayedFileName("/tmp/Tulip \u00E9t\u00E9 \u05E9.pdf"),
            "Tulip \u00E9t\u00E9 \u05E9.pdf");
}

}  // namespace
}  // namespace pictova::test
