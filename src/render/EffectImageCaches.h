#pragma once

#include "model/IconLayer.h"
#include "render/IconRenderer.h"
#include "render/RecentResults.h"
#include "render/Rect.h"
#include "render/RenderedImage.h"

namespace pictova {

// The effect images that come out the same at every render size, shared by
// every render in the process (RenderCaches). Each is keyed by everything
// that decides its pixels, the layer compared field by field.
//
// Inner-edge images (glass, inner shadows) are not kept: they are drawn at
// the render's scale, and an export draws few of them twice at one scale.
namespace EffectImageCaches {

// A layer's content blurred into bounds (ContentBlur.cpp).
struct BlurKey {
  IconLayer layer;
  Rect rect;
  double radius = 0;
  Rect bounds;

  bool operator==(const BlurKey&) const = default;
};

// Mask images: the same 1024 x 1024 pixels at every render size.
RecentResults<IconLayer, IconRenderer::MaskImage>& masks();
// Blurs: one pixel per unit whatever the render size, the bounds aside.
RecentResults<BlurKey, RenderedImage>& blurs();

void clear();

}  // namespace EffectImageCaches

}  // namespace pictova
