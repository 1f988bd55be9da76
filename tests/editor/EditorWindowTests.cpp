#include <gtest/gtest.h>

#include <QTest>

#include "EditorTestSupport.h"
#include "canvas/CanvasWorkspace.h"
#include "editor/EditorWindow.h"

namespace pictova {
namespace {

using testing::RecoverySetup;

// Waits until the canvas's artboard shows the colour near its middle, between
// the grid's lines.
bool shows(EditorWindow& window, QColor colour) {
  return QTest::qWaitFor(
      [&] {
        const QImage image = window.canvas().artboard()->grab().toImage();
        return image.pixelColor(image.width() * 9 / 20, image.height() * 9 / 20) == colour;
      },
      10000);
}

TEST(EditorWindow, ShowsTheDisplayedProjectAsItChanges) {
  RecoverySetup recovery;
  IconProject document;
  document.backgroundTop = document.backgroundBottom = {1, 0, 0, 1};
  EditorWindow window(
      Binding<IconProject>::of(document), [] { return std::nullopt; },
      recovery.editorEnvironment());
  window.resize(1480, 920);
  EXPECT_TRUE(shows(window, QColor(255, 0, 0)));

  // A design variant of iOS with a green background, shown by previewing iOS.
  IconProject green = document;
  green.backgroundTop = green.backgroundBottom = {0, 1, 0, 1};
  window.editor().setPreviewTarget(EditorPreviewTarget::of(PreviewPlatform::iOS));
  window.editor().setDisplayedProject(green);
  EXPECT_TRUE(shows(window, QColor(0, 255, 0)));
  EXPECT_EQ(document.backgroundTop, (RGBAColor{1, 0, 0, 1}));  // the base stays red

  window.editor().setPreviewTarget(EditorPreviewTarget::baseDesign());
  EXPECT_TRUE(shows(window, QColor(255, 0, 0)));
}

}  // namespace
}  // namespace pictova
