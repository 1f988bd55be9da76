/*
 * Checks the rendered preview image by sampling single pixels, first from iconPreviewImage itself
 * and then from the label of an editor bound to a document. Changing the document's project must
 * refresh both the picture and the displayed name without any further call on the editor.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "app/IconPreviewImage.h"
#include "app/OpenDocument.h"
#include "app/PlaceholderEditor.h"

namespace pictova {
namespace {

TEST(IconPreviewImage, ShowsTheRenderedIcon) {
  IconProject project;
  // Equal top and bottom colours make the gradient flat, so a sampled background pixel does not
  // depend on its height.
  project.backgroundTop = project.backgroundBottom = {1, 0, 0, 1};
  QImage image = iconPreviewImage(project, 64);
  ASSERT_EQ(image.size(), QSize(64, 64));
  EXPECT_EQ(image.pixelColor(32, 32), QColor(255, 0, 0));

  IconLayer layer;  // a white rounded rectangle in the middle
  layer.kind = LayerKind::shape;
  project.layers.push_back(layer);
  image = iconPreviewImage(project, 64);
  EXPECT_EQ(image.pixelColor(32, 32), QColor(255, 255, 255));
  // The corner lies outside the centred shape, so it still shows the background.
  EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 0, 0));

  EXPECT_TRUE(iconPreviewImage(project, 0).isNull());
}

TEST(PlaceholderEditor, ShowsTheDocumentsNameAndIconAsTheyChange) {
  OpenDocument document;
  PlaceholderEditor editor(document);
  // Fetches the label's pixmap on every call, so each sample reflects what is shown at that
  // moment.
  auto centre = [&] {
    QImage shown = editor.previewLabel()->pixmap().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };
  QColor background = centre();
  EXPECT_GT(background.blue(), background.red());  // the default dark blue
  EXPECT_NE(editor.findChild<QLabel*>()->text(), QString());

  IconProject project = document.project();
  project.name = "Launch";
  project.backgroundTop = project.backgroundBottom = {0, 1, 0, 1};
  document.setProject(project);
  EXPECT_EQ(centre(), QColor(0, 255, 0));
  bool named = false;
  // The name may be in any of the labels, so one match among them is enough.
  for (QLabel* label : editor.findChildren<QLabel*>()) named |= label->text() == "Launch";
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace pictova
