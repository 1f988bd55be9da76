#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <memory>
#include <vector>

#include "canvas/PictureBuffers.h"

namespace pictova {
namespace {

// A picture's memory goes to the next picture once the last copy of the
// picture goes, cleared: the next one starts transparent whatever the last
// one held.
TEST(PictureBuffers, APictureGoneHandsItsMemoryClearedToTheNext) {
  const auto buffers = std::make_shared<PictureBuffers>();
  QImage first = buffers->transparentImage({300, 200}, 2);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.devicePixelRatio(), 2);
  EXPECT_EQ(first.format(), QImage::Format_ARGB32_Premultiplied);
  const uchar* memory = first.constBits();
  first.fill(Qt::red);
  QImage copy = first;
  first = QImage();
  EXPECT_EQ(buffers->idleBytes(), 0u) << "a copy still shows it";
  copy = QImage();
  EXPECT_EQ(buffers->idleBytes(), 300u * 200 * 4);

  const QImage next = buffers->transparentImage({200, 200}, 1);
  EXPECT_EQ(next.constBits(), memory);
  EXPECT_EQ(buffers->idleBytes(), 0u);
  EXPECT_EQ(next.pixelColor(150, 150), QColor(Qt::transparent));
  EXPECT_EQ(next.pixelColor(0, 0), QColor(Qt::transparent));
}

// Idle memory stays within its bound, the largest buffers kept, and what
// is made ready ahead counts against it too.
TEST(PictureBuffers, IdleMemoryStaysWithinItsBound) {
  const auto buffers = std::make_shared<PictureBuffers>();
  const std::size_t side = 1500, large = side * side * 4;  // 9 MB each
  {
    std::vector<QImage> pictures;
    for (int i = 0; i < 8; ++i) pictures.push_back(buffers->transparentImage({1500, 1500}, 1));
    pictures.push_back(buffers->transparentImage({10, 10}, 1));
  }
  // Five of the large ones, and the small one beside them.
  EXPECT_EQ(buffers->idleBytes(), PictureBuffers::keptBytes / large * large + 10 * 10 * 4);

  const auto fresh = std::make_shared<PictureBuffers>();
  fresh->reserve(large, 3);
  EXPECT_EQ(fresh->idleBytes(), 3 * large);
  fresh->reserve(large, 2);  // already there
  EXPECT_EQ(fresh->idleBytes(), 3 * large);
  fresh->reserve(large, 100);
  EXPECT_EQ(fresh->idleBytes(), PictureBuffers::keptBytes / large * large);
  const QImage taken = fresh->transparentImage({1500, 1500}, 1);
  EXPECT_EQ(fresh->idleBytes(), (PictureBuffers::keptBytes / large - 1) * large);
}

// Idle buffers too small for what is made ready ahead make way for it, as
// after many small pictures: the pictures drawn at a press then take no
// fresh memory.
TEST(PictureBuffers, SmallerIdleBuffersMakeWayForWhatIsMadeReady) {
  const auto buffers = std::make_shared<PictureBuffers>();
  const std::size_t small = 1000 * 1000 * 4, large = 1500 * 1500 * 4;
  {
    std::vector<QImage> pictures;
    for (int i = 0; i < 12; ++i) pictures.push_back(buffers->transparentImage({1000, 1000}, 1));
  }
  ASSERT_EQ(buffers->idleBytes(), PictureBuffers::keptBytes / small * small);

  buffers->reserve(large, 3);
  const int fresh = buffers->freshBuffers();
  std::vector<QImage> atAPress;
  for (int i = 0; i < 3; ++i) atAPress.push_back(buffers->transparentImage({1500, 1500}, 1));
  EXPECT_EQ(buffers->freshBuffers(), fresh);
  EXPECT_LE(buffers->idleBytes(), PictureBuffers::keptBytes - 3 * large);
}

// Pictures may outlive the canvas that drew them (a frame still painting,
// a thread finishing): their memory stays theirs until they go.
TEST(PictureBuffers, PicturesOutliveTheirPool) {
  auto buffers = std::make_shared<PictureBuffers>();
  QImage picture = buffers->transparentImage({64, 64}, 1);
  buffers.reset();
  picture.fill(Qt::blue);
  EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::blue));
  picture = QImage();
}

}  // namespace
}  // namespace pictova
