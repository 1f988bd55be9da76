#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>

#include "ui/AppSymbol.h"

namespace pictova {
namespace {

TEST(AppSymbol, EveryInterfaceSymbolResolves) {
  // The symbols the editor window, its toolbar, toast, search field, column
  // placeholders and add menu show.
  const char* names[] = {"sidebar.leading",
                         "plus",
                         "square.and.arrow.down",
                         "swatchpalette",
                         "grid",
                         "viewfinder",
                         "paintbrush.pointed",
                         "checkmark.seal",
                         "rectangle.bottomthird.inset.filled",
                         "sidebar.trailing",
                         "square.and.arrow.up",
                         "sparkles",
                         "square.on.circle",
                         "textformat",
                         "photo",
                         "checkmark.circle.fill",
                         "magnifyingglass",
                         "xmark.circle.fill",
                         "square.3.layers.3d",
                         "slider.horizontal.3"};
  for (const char* name : names) EXPECT_TRUE(AppSymbol::exists(name)) << name;
  EXPECT_FALSE(AppSymbol::exists("no.such.symbol"));
}

TEST(AppSymbol, DrawsCrispAtThePixelSizeAskedAndTintedAsAsked) {
  for (int pixels : {16, 48}) {
    QImage image = AppSymbol::image("plus", pixels, QColor(255, 0, 0));
    ASSERT_EQ(image.size(), QSize(pixels, pixels));
    // The plus crosses the centre; the corners stay clear.
    QColor centre = image.pixelColor(pixels / 2, pixels / 2);
    EXPECT_EQ(centre.red(), 255);
    EXPECT_EQ(centre.green(), 0);
    EXPECT_GT(centre.alpha(), 200);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
  }
  QIcon icon = AppSymbol::icon("plus", Qt::white);
  QImage disabled = icon.pixmap(32, 32, QIcon::Disabled).toImage();
  EXPECT_LT(disabled.pixelColor(16, 16).alpha(), 120);

  QImage unknown = AppSymbol::image("no.such.symbol", 16, Qt::white);
  EXPECT_EQ(unknown.pixelColor(8, 8).alpha(), 0);
}

// The solid pixels of the image's outermost row or column that holds ink, on
// the given side: a stroke along that edge covers most of it, the ends of
// strokes that run towards the edge only a few pixels.
int solidPixelsAtEdge(const QImage& image, Qt::Edge edge) {
  const bool row = edge == Qt::TopEdge || edge == Qt::BottomEdge;
  const int lines = row ? image.height() : image.width();
  const int length = row ? image.width() : image.height();
  for (int step = 0; step < lines; ++step) {
    const int line = edge == Qt::BottomEdge || edge == Qt::RightEdge ? lines - 1 - step : step;
    int ink = 0;
    int solid = 0;
    for (int along = 0; along < length; ++along) {
      const int alpha =
          row ? image.pixelColor(along, line).alpha() : image.pixelColor(line, along).alpha();
      ink += alpha > 0;
      solid += alpha > 128;
    }
    if (ink > 0) return solid;
  }
  return 0;
}

TEST(AppSymbol, EnlargedOutlinedSymbolsKeepTheirOuterStrokes) {
  // Outlines that reach the edges of their box: enlarging them about the
  // centre would push those strokes out of the image.
  const struct {
    const char* name;
    Qt::Edge edge;
  } cases[] = {{"lock.open", Qt::BottomEdge},
               {"rectangle.3.group", Qt::RightEdge},
               {"rectangle.3.group", Qt::LeftEdge},
               {"rectangle.3.group", Qt::BottomEdge}};
  for (const auto& c : cases) {
    for (int pixels : {16, 32, 64}) {
      const QImage whole = AppSymbol::image(c.name, pixels, Qt::black, 1.0);
      const QImage enlarged = AppSymbol::image(c.name, pixels, Qt::black);
      EXPECT_GE(solidPixelsAtEdge(enlarged, c.edge), solidPixelsAtEdge(whole, c.edge))
          << c.name << " edge " << int(c.edge) << " at " << pixels << " px";
      EXPECT_GE(solidPixelsAtEdge(whole, c.edge), pixels / 3) << c.name;
    }
  }
}

TEST(AppSymbol, SymbolsWithRoomAroundThemAreStillDrawnLarger) {
  const auto inkWidth = [](const QImage& image) {
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).alpha() > 128) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    return right - left + 1;
  };
  for (const char* name : {"plus", "ellipsis"}) {
    EXPECT_GT(inkWidth(AppSymbol::image(name, 64, Qt::black)),
              inkWidth(AppSymbol::image(name, 64, Qt::black, 1.0)) + 3)
        << name;
  }
}

TEST(AppSymbol, PaintsCentredInItsFrameAtThePaintersPixelRatio) {
  for (qreal ratio : {1.0, 2.0}) {
    QImage canvas(QSize(40, 30) * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    AppSymbol::paint(painter, QRect(10, 5, 20, 20), "plus", 16, QColor(255, 0, 0));
    painter.end();
    // The plus crosses the frame's centre; outside the frame nothing is drawn.
    const QColor centre = canvas.pixelColor(QPoint(20, 15) * ratio);
    EXPECT_EQ(centre.red(), 255) << ratio;
    EXPECT_GT(centre.alpha(), 200) << ratio;
    for (int x = 0; x < 10 * ratio; ++x)
      for (int y = 0; y < canvas.height(); ++y) ASSERT_EQ(canvas.pixelColor(x, y).alpha(), 0);
  }
}

}  // namespace
}  // namespace pictova
