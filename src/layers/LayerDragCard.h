#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>

#include "model/IconLayer.h"

namespace pictova {

// The card that follows the pointer while a layer is dragged to a new place
// in the stack: the layer's thumbnail and its name on a rounded, translucent
// card, 250 points wide.
struct LayerDragCard {
  static constexpr int width = 250;
  static constexpr int horizontalInset = 12;
  static constexpr int verticalInset = 8;
  static constexpr int thumbnailSide = 32;

  static QPixmap draw(const IconLayer& layer, const QImage& thumbnail, const QFont& font,
                      qreal devicePixelRatio);
  // Where the name sits on the card.
  static QRect nameRect(const QFont& font);
  static int height(const QFont& font);
};

}  // namespace pictova
