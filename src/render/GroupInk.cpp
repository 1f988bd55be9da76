#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "render/DrawingContext.h"
#include "render/PixelBufferPool.h"
#include "render/RenderedImage.h"

namespace pictova {

namespace {

// A group's ARGB32 image and where its top-left pixel lies on an image
// target: a group sits where it was drawn, its pixels and the target's both
// offset from the device space they share.
struct PlacedGroup {
  cairo_surface_t* surface;
  int left, top, width, height;
};

std::optional<PlacedGroup> placed(const DrawingContext::Group& group, cairo_surface_t* target) {
  cairo_surface_t* surface = nullptr;
  if (!group.pattern() ||
      cairo_pattern_get_surface(group.pattern(), &surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 ||
      cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
    return std::nullopt;
  cairo_surface_flush(surface);
  double groupX = 0, groupY = 0, targetX = 0, targetY = 0;
  cairo_surface_get_device_offset(surface, &groupX, &groupY);
  cairo_surface_get_device_offset(target, &targetX, &targetY);
  return PlacedGroup{surface, int(std::lround(targetX - groupX)),
                     int(std::lround(targetY - groupY)), cairo_image_surface_get_width(surface),
                     cairo_image_surface_get_height(surface)};
}

// The pixels of `box` (target pixels within the group's) in an image of
// their own; null when none could be made.
cairo_surface_t* copied(const PlacedGroup& at, const PixelRegion::Box& box) {
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width, box.height);
  if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(copy);
    return nullptr;
  }
  const unsigned char* data = cairo_image_surface_get_data(at.surface);
  const int stride = cairo_image_surface_get_stride(at.surface);
  unsigned char* out = cairo_image_surface_get_data(copy);
  const int outStride = cairo_image_surface_get_stride(copy);
  for (int y = 0; y < box.height; ++y)
    std::memcpy(out + std::ptrdiff_t(y) * outStride,
                data + std::ptrdiff_t(box.y - at.top + y) * stride + (box.x - at.left) * 4,
                std::size_t(box.width) * 4);
  cairo_surface_mark_dirty(copy);
  return copy;
}

}  // namespace

std::vector<DrawingContext::GroupPart> DrawingContext::partsOf(
    const Group& group, const std::vector<PixelRegion::Box>& boxes) const {
  const auto at = placed(group, cairo_get_target(root_));
  if (!at) return {};
  std::vector<GroupPart> parts;
  const PixelRegion::Box groupBox{at->left, at->top, at->width, at->height};
  for (const PixelRegion::Box& box : PixelRegion(boxes).within(groupBox).boxes()) {
    cairo_surface_t* copy = copied(*at, box);
    if (!copy) return {};
    parts.push_back({box, RenderedImage::sharing(copy)});
    cairo_surface_destroy(copy);
  }
  return parts;
}

void DrawingContext::compositeParts(const std::vector<GroupPart>& parts) {
  double offsetX = 0, offsetY = 0;
  cairo_surface_get_device_offset(cairo_get_target(cr_), &offsetX, &offsetY);
  for (const GroupPart& part : parts) {
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, part.pixels.surface(), part.box.x - offsetX,
                             part.box.y - offsetY);
    cairo_paint_with_alpha(cr_, state_.alpha);
    cairo_restore(cr_);
  }
}

std::optional<DrawingContext::GroupPart> DrawingContext::premaskedGroup(const Group& group,
                                                                        const RenderedImage& mask,
                                                                        const Rect& maskRect,
                                                                        const Rect& ink,
                                                                        LayerBlendMode mode) const {
  if (mode == LayerBlendMode::softLight) return std::nullopt;
  cairo_surface_t* target = cairo_get_target(root_);
  double scaleX = 1, scaleY = 1;
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  const auto at = placed(group, target);
  // What it puts on a transparent target has alpha: an opaque target's
  // pixels have none. With a group open, the target is not what is drawn on.
  if (!at || ink.isEmpty() || scaleX != 1 || scaleY != 1 || !groups_.empty() ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
    return std::nullopt;
  // Composited alike on a transparent stand-in for the target, with the
  // same size, device offset, transform and clip: the same samples. Its
  // pixels come from the pool, undefined, and only the box the composite
  // lies in (within the group and the mask's reach, under the clip) is
  // cleared: nothing outside it is read or written. Fresh pages for each
  // masked layer cost several times its composite.
  const int width = cairo_image_surface_get_width(target);
  const int height = cairo_image_surface_get_height(target);
  cairo_surface_t* standIn = PixelBufferPool::createSurface(CAIRO_FORMAT_ARGB32, width, height,
                                                            PixelBufferPool::Contents::undefined);
  double offsetX = 0, offsetY = 0;
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  cairo_surface_set_device_offset(standIn, offsetX, offsetY);
  cairo_t* cr = cairo_create(standIn);
  std::optional<PixelRegion::Box> box;
  {
    DrawingContext apart(cr, *this);
    if (cairo_surface_status(standIn) == CAIRO_STATUS_SUCCESS &&
        apart.visibleBounds() == visibleBounds()) {
      cairo_save(cr);
      apart.clipToDeviceBox(maskedCompositeRect(mask, maskRect, ink));
      cairo_identity_matrix(cr);
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
      cairo_restore(cr);
      const int left = std::max(at->left, int(std::floor(x1 + offsetX)));
      const int top = std::max(at->top, int(std::floor(y1 + offsetY)));
      const int right = std::min(at->left + at->width, int(std::ceil(x2 + offsetX)));
      const int bottom = std::min(at->top + at->height, int(std::ceil(y2 + offsetY)));
      if (right > left && bottom > top) {
        box = PixelRegion::Box{left, top, right - left, bottom - top};
        cairo_surface_flush(standIn);
        unsigned char* pixels = cairo_image_surface_get_data(standIn);
        const int stride = cairo_image_surface_get_stride(standIn);
        for (int y = box->y; y < box->y + box->height; ++y)
          std::memset(pixels + std::ptrdiff_t(y) * stride + box->x * 4, 0,
                      std::size_t(box->width) * 4);
        cairo_surface_mark_dirty(standIn);
        apart.compositeMaskedGroup(group, mask, maskRect, ink, LayerBlendMode::normal);
      }
    }
  }
  cairo_destroy(cr);
  cairo_surface_flush(standIn);
  std::optional<GroupPart> premasked;
  if (box) {
    const PlacedGroup whole{standIn, 0, 0, width, height};
    if (cairo_surface_t* copy = copied(whole, *box)) {
      premasked = GroupPart{*box, RenderedImage::sharing(copy)};
      cairo_surface_destroy(copy);
    }
  }
  cairo_surface_destroy(standIn);
  return premasked;
}

void DrawingContext::compositePremasked(const GroupPart& premasked, LayerBlendMode mode) {
  const State kept = state_;
  setBlendMode(mode);
  setAlpha(1);  // the alpha is in its pixels already
  compositeParts({premasked});
  state_ = kept;
  applyCompositing();
}

DrawingContext::GroupInk DrawingContext::inkOf(const Group& group) const {
  const auto at = placed(group, cairo_get_target(root_));
  if (!at) return {};
  const int left = at->left, top = at->top, width = at->width, height = at->height;
  const unsigned char* data = cairo_image_surface_get_data(at->surface);
  const int stride = cairo_image_surface_get_stride(at->surface);
  const int tile = PixelRegion::tileFor(targetWidth());
  // Tiles on the target's grid, so that they meet a region of its pixels
  // the same way whatever the group's box.
  auto gridBefore = [&](int pixel) { return int(std::floor(double(pixel) / tile)) * tile; };
  std::vector<PixelRegion::Box> any, opaque;
  for (int y0 = gridBefore(top); y0 < top + height; y0 += tile) {
    const int y1 = std::max(y0, top), y2 = std::min(y0 + tile, top + height);
    for (int x0 = gridBefore(left); x0 < left + width; x0 += tile) {
      const int x1 = std::max(x0, left), x2 = std::min(x0 + tile, left + width);
      // OR and AND of the tile's pixels: alpha anywhere, alpha 255 everywhere.
      std::uint32_t ored = 0, anded = 0xFFFFFFFFu;
      for (int y = y1; y < y2; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y - top) * stride);
        for (int x = x1 - left; x < x2 - left; ++x) {
          ored |= row[x];
          anded &= row[x];
        }
      }
      const PixelRegion::Box box{x1, y1, x2 - x1, y2 - y1};
      if (ored >> 24) any.push_back(box);
      if ((anded >> 24) == 0xFF) opaque.push_back(box);
    }
  }
  return {PixelRegion(any), PixelRegion(opaque)};
}

}  // namespace pictova
