#pragma once

#include <memory>

#include "model/IconLayer.h"
#include "render/AlphaPlane.h"
#include "render/IconRenderer.h"
#include "render/InnerEdge.h"
#include "render/PixelHash.h"
#include "render/RecentResults.h"
#include "render/Rect.h"
#include "render/RenderedImage.h"
#include "render/ShadowRuns.h"

namespace pictova {

// The effect images a drawing makes again for every layer an edit leaves as
// it was, shared by every render in the process (RenderCaches). Each is
// keyed by everything that decides its pixels: the layer compared field by
// field, or the pixels it is made from, by their hash.
namespace EffectImageCaches {

// Finds a layer's entries among those of every other layer.
struct LayerHash {
  std::size_t operator()(const IconLayer& layer) const { return std::hash<Uuid>{}(layer.id); }
};

// A layer's content blurred into bounds (ContentBlur.cpp).
struct BlurKey {
  IconLayer layer;
  Rect rect;
  double radius = 0;
  Rect bounds;

  bool operator==(const BlurKey&) const = default;
};
struct BlurKeyHash {
  std::size_t operator()(const BlurKey& key) const { return LayerHash{}(key.layer); }
};

// The shadow a group casts (DrawingContext::castShadow) depends on its
// coverage alone, and how it is cast: outer shadows and glows.
struct ShadowKey {
  PixelHash coverage;
  AlphaPlane::Box casterBox;
  int dx = 0;
  int dy = 0;
  double sigma = 0;
  AlphaPlane::Box limit;

  bool operator==(const ShadowKey&) const = default;
};
struct ShadowKeyHash {
  std::size_t operator()(const ShadowKey& key) const { return key.coverage.low; }
};

// An inner edge of a shape image (IconRenderer::innerEdgeImage): inner
// shadows and the glass's edges, which do not depend on what lies beneath.
struct InnerEdgeKey {
  PixelHash shape;
  double width = 0;
  double height = 0;
  InnerEdge edge;
  double scale = 0;

  bool operator==(const InnerEdgeKey&) const = default;
};
struct InnerEdgeKeyHash {
  std::size_t operator()(const InnerEdgeKey& key) const { return key.shape.low; }
};

// Mask images: the same 1024 x 1024 pixels at every render size.
RecentResults<IconLayer, IconRenderer::MaskImage, LayerHash>& masks();
// Blurs: one pixel per unit whatever the render size, the bounds aside.
RecentResults<BlurKey, RenderedImage, BlurKeyHash>& blurs();
// Cast shadows, in the pixels of the group that casts them.
RecentResults<ShadowKey, std::shared_ptr<const ShadowRuns>, ShadowKeyHash>& shadows();
RecentResults<InnerEdgeKey, IconRenderer::InnerEdgeImage, InnerEdgeKeyHash>& innerEdges();

void clear();

}  // namespace EffectImageCaches

}  // namespace pictova
