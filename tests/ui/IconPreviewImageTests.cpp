/*
 * Renders a small preview and samples single pixels, first of the background alone, then with a
 * layer on top.
 */
#include <gtest/gtest.h>

#include "ui/IconPreviewImage.h"

namespace pictova {
namespace {

TEST(IconPreviewImage, ShowsTheRenderedIcon) {
  IconProject project;
  // Equal ends leave no gradient, so a sampled background pixel is exactly red.
  project.backgroundTop = project.backgroundBottom = {1, 0, 0, 1};
  QImage image = iconPreviewImage(project, 64);
  ASSERT_EQ(image.size(), QSize(64, 64));
  EXPECT_EQ(image.pixelColor(32, 32), QColor(255, 0, 0));

  IconLayer layer;  // a white rounded rectangle in the middle
  layer.kind = LayerKind::shape;
  project.layers.push_back(layer);
  image = iconPreviewImage(project, 64);
  EXPECT_EQ(image.pixelColor(32, 32), QColor(255, 255, 255));
  // The corner stays red: the layer covers only part of the picture.
  EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 0, 0));

  EXPECT_TRUE(iconPreviewImage(project, 0).isNull());
}

}  // namespace
}  // namespace pictova
