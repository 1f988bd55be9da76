#include <algorithm>
#include <cmath>

#include "model/TextUtilities.h"
#include "render/AlphaPlane.h"
#include "render/EffectImageCaches.h"
#include "render/EffectLimits.h"
#include "render/GaussianBlur.h"
#include "render/IconRenderer.h"

namespace pictova {

namespace {

// The alpha bytes of an ARGB32 image, row by row without padding.
std::vector<std::uint8_t> alphaOf(const RenderedImage& image) {
  const int width = image.width(), height = image.height();
  const std::ptrdiff_t stride = image.stride();
  std::vector<std::uint8_t> alpha(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.data() + y * stride);
    std::uint8_t* out = alpha.data() + std::size_t(y) * width;
    for (int x = 0; x < width; ++x) out[x] = std::uint8_t(row[x] >> 24);
  }
  return alpha;
}

}  // namespace

std::optional<IconRenderer::InnerEdgeImage> IconRenderer::innerEdgeImage(
    const RenderedImage& shape, double width, double height, const InnerEdge& edge, double scale) {
  if (!(width > 0) || !(height > 0) || !(edge.color.alpha > 0.001)) return std::nullopt;
  return EffectImageCaches::innerEdges().get(
      {PixelHash::of(shape), width, height, edge, scale},
      [&] { return madeInnerEdgeImage(shape, width, height, edge, scale); });
}

std::optional<IconRenderer::InnerEdgeImage> IconRenderer::madeInnerEdgeImage(
    const RenderedImage& shape, double width, double height, const InnerEdge& edge, double scale) {
  // Beyond eight times the shape's size a blur spreads the surround's
  // shadow evenly over the shape, and an offset that moves the surround past
  // the shape and its blur covers it entirely: limiting both there changes
  // nothing visible and keeps the buffers and counts bounded.
  const double side = std::min(std::max(width, height), maximumEffectLength);
  const double blur = clamped(edge.blur, 0, 8 * side);
  const double shift = side + 3 * blur + 1;
  const InnerEdge e{blur,
                    {clamped(edge.offset.x, -shift, shift), clamped(edge.offset.y, -shift, shift)},
                    edge.color};
  const double m = e.margin();
  const double paddedWidth = width + 2 * m, paddedHeight = height + 2 * m;

  // The shape in the padded buffer; everything around it casts the shadow.
  const auto inside = offscreenContext(paddedWidth, paddedHeight, scale, [&](DrawingContext& c) {
    c.drawImage(shape, {m, m, width, height});
  });
  if (!inside) return std::nullopt;
  const int w = inside->width(), h = inside->height();
  const std::vector<std::uint8_t> shapeAlpha = alphaOf(*inside);
  AlphaPlane around{{0, 0, w, h}, shapeAlpha};
  for (auto& value : around.values) value = std::uint8_t(255 - value);

  // The buffer's own pixels per unit, which may fall short of scale when its
  // side was limited.
  const double j = std::sqrt(double(w) * h / (paddedWidth * paddedHeight));
  const AlphaPlane cast =
      around.shadow(int(std::lround(e.offset.x * j)), int(std::lround(-e.offset.y * j)),
                    e.blur * j * GaussianBlur::shadowSigmaPerBlur, around.box);

  // What the surround casts, kept where the surround itself is not
  // (destination-out) and inside the shape (destination-in): the shape's
  // alpha counts twice.
  const RGBAColor c = e.color.clampedToUnit();
  const float premultiplied[4] = {float(c.alpha), float(c.red * c.alpha), float(c.green * c.alpha),
                                  float(c.blue * c.alpha)};
  auto image = RenderedImage::draw(w, h, RenderedImage::Format::transparent, [&](cairo_t* cr) {
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    constexpr float unit = 1.0f / (255.0f * 255.0f);
    // The buffer starts transparent; only the cast box can hold shadow, and
    // only where both the shadow and the shape are.
    const AlphaPlane::Box& box = cast.box;
    for (int y = box.y; y < box.y + box.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride) + box.x;
      const std::uint8_t* a = shapeAlpha.data() + std::size_t(y) * w + box.x;
      const std::uint8_t* shadow = cast.values.data() + std::size_t(y - box.y) * box.width;
      for (int x = 0; x < box.width; ++x) {
        if (shadow[x] == 0 || a[x] == 0) continue;
        const float k = float(shadow[x]) * float(a[x]) * float(a[x]) * unit;
        std::uint32_t word = 0;
        for (int ch = 0; ch < 4; ++ch)
          word |= std::uint32_t(premultiplied[ch] * k + 0.5f) << (24 - 8 * ch);
        row[x] = word;
      }
    }
    cairo_surface_mark_dirty(target);
  });
  if (!image) return std::nullopt;
  return InnerEdgeImage{*image, m};
}

void IconRenderer::drawInnerEdge(DrawingContext& context, const RenderedImage& shape,
                                 const Rect& rect, const InnerEdge& edge, double scale) {
  const auto inner = innerEdgeImage(shape, rect.width, rect.height, edge, scale);
  if (!inner) return;
  context.save();
  context.setCompositing(DrawingContext::Compositing::sourceAtop);
  context.drawImage(inner->image, rect.insetBy(-inner->margin));
  context.restore();
}

}  // namespace pictova
