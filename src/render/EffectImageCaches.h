#pragma once

#include "model/IconLayer.h"
#include "render/IconRenderer.h"
#include "render/InnerEdge.h"
#include "render/RecentResults.h"
#include "render/Rect.h"
#include "render/RenderedImage.h"

namespace pictova {

// The effect images that come out the same at many render sizes, shared by
// every render in the process (RenderCaches). Each is keyed by everything
// that decides its pixels, the layer compared field by field.
namespace EffectImageCaches {

// A layer's content blurred into bounds (ContentBlur.cpp).
struct BlurKey {
  IconLayer layer;
  Rect rect;
  double radius = 0;
  Rect bounds;

  bool operator==(const BlurKey&) const = default;
};

// An inner edge of a layer's shape drawn into width x height units at scale
// pixels per unit (InnerEdgeImage.cpp).
struct InnerEdgeKey {
  IconLayer layer;
  double width = 0;
  double height = 0;
  InnerEdge edge;
  double scale = 0;

  bool operator==(const InnerEdgeKey&) const = default;
};

// Mask images: the same 1024 x 1024 pixels at every render size.
RecentResults<IconLayer, RenderedImage>& masks();
// Blurs: one pixel per unit whatever the render size, the bounds aside.
RecentResults<BlurKey, RenderedImage>& blurs();
// Inner edges: the same at every render drawn at the same scale.
RecentResults<InnerEdgeKey, IconRenderer::InnerEdgeImage>& innerEdges();

void clear();

}  // namespace EffectImageCaches

}  // namespace pictova
