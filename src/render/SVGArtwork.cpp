#include "render/SVGArtwork.h"

#include <librsvg/rsvg.h>

#include <cmath>

#include "render/SVGScreening.h"

namespace pictova {

namespace {

bool isUsableSize(double width, double height) {
  return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}

std::optional<Size> declaredSize(RsvgHandle* handle) {
  double width = 0;
  double height = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) &&
      isUsableSize(width, height))
    return Size{width, height};
  gboolean hasViewBox = FALSE;
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                       &viewBox);
  if (hasViewBox && isUsableSize(viewBox.width, viewBox.height))
    return Size{viewBox.width, viewBox.height};
  return std::nullopt;
}

}  // namespace

std::optional<SVGArtwork> SVGArtwork::load(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || !SVGScreening::isAcceptable(bytes)) return std::nullopt;
  GError* error = nullptr;
  // No base file: librsvg then refuses every reference to another file.
  RsvgHandle* handle = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &error);
  if (!handle) {
    g_clear_error(&error);
    return std::nullopt;
  }
  std::shared_ptr<RsvgHandle> owned(handle, [](RsvgHandle* h) { g_object_unref(h); });
  return SVGArtwork(owned, declaredSize(handle));
}

void SVGArtwork::draw(cairo_t* cr, double width, double height) const {
  if (!isUsableSize(width, height)) return;
  cairo_save(cr);
  RsvgRectangle viewport{0, 0, width, height};
  if (naturalSize_) {
    // Render at the declared size and stretch: the layer's frame decides the
    // proportions, not the document's preserveAspectRatio.
    cairo_scale(cr, width / naturalSize_->width, height / naturalSize_->height);
    viewport = {0, 0, naturalSize_->width, naturalSize_->height};
  }
  GError* error = nullptr;
  rsvg_handle_render_document(handle_.get(), cr, &viewport, &error);
  g_clear_error(&error);
  cairo_restore(cr);
}

}  // namespace pictova
