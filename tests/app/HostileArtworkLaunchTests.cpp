// The real program on a project holding a PDF page of four million nested
// saves: poppler ran out of memory inside the editor on it and took the whole
// program down. The page is drawn in a bounded helper now; the editor, which
// draws the layer on its canvas and in its sidebar, keeps running.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "TestPaths.h"
#include "hardening/HostilePDF.h"
#include "model/IconProject.h"
#include "model/PictovaDocument.h"

namespace pictova {
namespace {

TEST(HostileArtworkLaunch, TheEditorSurvivesAPageOfFourMillionNestedSaves) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  IconLayer artwork;
  artwork.name = "Hostile";
  artwork.kind = LayerKind::image;
  artwork.imageData = Bytes(test::nestedSavePDF(4'000'000));
  artwork.sourceFilename = "hostile.pdf";
  artwork.transform = {512, 512, 600, 600, 0};
  IconProject project;
  project.layers = {artwork};
  const std::filesystem::path package = home.filePath("Hostile.pictova").toStdString();
  PictovaDocument::writePackage(project, package);

  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("HOME", home.path());
  environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
  environment.insert("XDG_DATA_HOME", home.filePath("data"));
  environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(PICTOVA_EXECUTABLE),
                {"--pictova-ui-testing",
                 "--pictova-ui-test-open-document=" + QString::fromStdString(package.string())});
  ASSERT_TRUE(program.waitForStarted(10000));

  // Long enough for the window to open and every view to draw the layer.
  EXPECT_FALSE(program.waitForFinished(8000))
      << "the program ended: " << program.readAllStandardError().toStdString();
  EXPECT_EQ(program.state(), QProcess::Running);
  const QByteArray errors = program.readAllStandardError();
  EXPECT_FALSE(errors.contains("bad_alloc")) << errors.toStdString();
  EXPECT_FALSE(errors.contains("terminate called")) << errors.toStdString();
  program.kill();
  program.waitForFinished(10000);
}

}  // namespace
}  // namespace pictova
