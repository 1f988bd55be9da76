#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pictova
