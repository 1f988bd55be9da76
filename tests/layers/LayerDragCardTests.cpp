/*
 * Checks the picture shown during a layer drag, first by drawing a card directly and sampling its
 * pixels, then by letting the list build a complete QDrag for a row. Sizes and rectangles from
 * LayerDragCard are logical, while the sampled images are in device pixels, so positions are
 * multiplied by the ratio. The second test also follows the list's record of the dragged layer
 * from makeRowDrag to endLayerDrag.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QMimeData>

#include "layers/LayerDragCard.h"
#include "layers/LayerDragPayload.h"
#include "layers/SidebarTestHarness.h"

namespace pictova::test {
namespace {

// Whether any pixel of the card's logical rectangle differs clearly from
// the card's plain fill.
bool drawsInside(const QImage& card, const QRect& logical, qreal ratio) {
  // The reference colour comes from the middle of the card's top edge, 3 logical points down,
  // which has to stay free of text and thumbnail.
  const QColor fill = card.pixelColor(card.width() / 2, 3 * ratio);
  const QRect pixels(logical.topLeft() * ratio, logical.size() * ratio);
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      const QColor c = card.pixelColor(x, y);
      // Only red and green count, and their summed difference must pass 60, so faint shading is
      // not taken for drawing.
      if (std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) > 60) return true;
    }
  return false;
}

TEST(LayerDragCard, ShowsTheThumbnailAndNameOnARoundedCard) {
  IconLayer layer;
  layer.name = "Sunburst";
  QImage thumbnail(64, 64, QImage::Format_ARGB32_Premultiplied);
  thumbnail.fill(Qt::red);
  const QFont font = QApplication::font();
  const qreal ratio = 2;
  const QPixmap pixmap = LayerDragCard::draw(layer, thumbnail, font, ratio);
  EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
  EXPECT_EQ(pixmap.deviceIndependentSize().toSize(),
            QSize(LayerDragCard::width, LayerDragCard::height(font)));
  EXPECT_GE(LayerDragCard::height(font), 48);

  const QImage card = pixmap.toImage();
  EXPECT_EQ(qAlpha(card.pixel(0, 0)), 0);  // rounded corners
  EXPECT_GT(qAlpha(card.pixel(card.width() / 2, card.height() / 2)), 200);
  // The thumbnail sits 12 in, vertically centred.
  const QColor tile = card.pixelColor(QPoint(12 + 16, LayerDragCard::height(font) / 2) * ratio);
  EXPECT_GT(tile.red(), 200);
  EXPECT_LT(tile.green(), 60);
  EXPECT_TRUE(drawsInside(card, LayerDragCard::nameRect(font), ratio));

  // With the name gone the same rectangle must be plain, which shows that the earlier hit came
  // from the text.
  layer.name.clear();
  EXPECT_FALSE(drawsInside(LayerDragCard::draw(layer, thumbnail, font, ratio).toImage(),
                           LayerDragCard::nameRect(font), ratio));
}

TEST(LayerDragCard, ARowDragCarriesThePayloadAndTheCardUnderThePointer) {
  SidebarHarness harness(projectWithLayers({"A", "B", "C"}));
  const Uuid b = layerNamed(harness.project, "B").id;
  const QRect row = harness.rowRect("B");
  QDrag* drag = harness.list().makeRowDrag(b, row.topLeft() + QPoint(400, 10));
  EXPECT_EQ(harness.list().draggedLayerID(), b);
  EXPECT_EQ(LayerDragPayload::read(drag->mimeData(), "window-1"),
            (LayerDragPayload{"window-1", b}));
  const QFont font = harness.list().font();
  EXPECT_EQ(drag->pixmap().deviceIndependentSize().toSize(),
            QSize(LayerDragCard::width, LayerDragCard::height(font)));
  // Held 10 below the row's top; a grip beyond the card's width stays on it.
  EXPECT_EQ(drag->hotSpot(), QPoint(LayerDragCard::width - 1, 10));
  // The drag is not executed here, so the test deletes it, and its mime data goes with it. Ending
  // the drag in the list is a separate call.
  delete drag;
  harness.list().endLayerDrag();
  EXPECT_FALSE(harness.list().draggedLayerID());
}

}  // namespace
}  // namespace pictova::test
