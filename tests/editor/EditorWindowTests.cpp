#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "EditorTestSupport.h"
#include "editor/DisplayedProjectView.h"
#include "editor/EditorWindow.h"

namespace pictova {
namespace {

using testing::RecoverySetup;

QColor centreOf(const EditorWindow& window) {
  const QImage& image = window.displayedProjectView().image();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Waits for the render of the latest displayed project.
bool rendered(EditorWindow& window) {
  QSignalSpy spy(&window.displayedProjectView(), &DisplayedProjectView::imageChanged);
  return spy.wait(10000);
}

TEST(EditorWindow, ShowsTheDisplayedProjectAsItChanges) {
  RecoverySetup recovery;
  IconProject document;
  document.backgroundTop = document.backgroundBottom = {1, 0, 0, 1};
  EditorWindow window(
      Binding<IconProject>::of(document), [] { return std::nullopt; },
      recovery.editorEnvironment());
  ASSERT_TRUE(rendered(window));
  EXPECT_EQ(centreOf(window), QColor(255, 0, 0));

  // A design variant of iOS with a green background, shown by previewing iOS.
  IconProject green = document;
  green.backgroundTop = green.backgroundBottom = {0, 1, 0, 1};
  window.editor().setPreviewTarget(EditorPreviewTarget::of(PreviewPlatform::iOS));
  window.editor().setDisplayedProject(green);
  ASSERT_TRUE(rendered(window));
  EXPECT_EQ(centreOf(window), QColor(0, 255, 0));
  EXPECT_EQ(document.backgroundTop, (RGBAColor{1, 0, 0, 1}));  // the base stays red

  window.editor().setPreviewTarget(EditorPreviewTarget::baseDesign());
  ASSERT_TRUE(rendered(window));
  EXPECT_EQ(centreOf(window), QColor(255, 0, 0));
}

}  // namespace
}  // namespace pictova
