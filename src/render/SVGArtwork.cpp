/*
 * Screens and parses an SVG once, then replays it onto cairo contexts. Loading runs the screening
 * before librsvg sees a byte, reads the size from the first handle and puts source and handle into
 * a shared pool. Drawing borrows a handle from that pool and maps the size found at loading onto
 * the size asked for.
 */
#include "render/SVGArtwork.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <vector>

#include "render/SVGHandlePool.h"
#include "render/SVGScreening.h"

namespace pictova {

namespace {

// A parsed document tree takes several times the bytes of its source; the
// fixed part covers librsvg's own state.
constexpr std::size_t handleBytesPerSourceByte = 8;
constexpr std::size_t handleFixedBytes = 16u << 10;

// Guards both ends of the scale in draw: a zero or NaN size would give cairo a matrix it cannot
// invert.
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

std::optional<SVGArtwork> SVGArtwork::load(const Bytes& bytes, std::size_t keptHandles) {
  if (bytes.empty() || !SVGScreening::isAcceptable(bytes.span())) return std::nullopt;
  auto handle = SVGHandlePool::parse(bytes.span());
  if (!handle) return std::nullopt;
  // Must come before the next statement, which moves the handle into the pool.
  const auto naturalSize = declaredSize(handle.get());
  return SVGArtwork(std::make_shared<SVGHandlePool>(bytes, std::move(handle), keptHandles),
                    naturalSize);
}

std::optional<SVGArtwork> SVGArtwork::load(std::span<const std::uint8_t> bytes) {
  return load(Bytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
}

void SVGArtwork::draw(cairo_t* cr, double width, double height) const {
  if (!isUsableSize(width, height)) return;
  cairo_save(cr);
  RsvgRectangle viewport{0, 0, width, height};
  if (naturalSize_) {
    // Render at the declared size and stretch: the layer's frame decides the
    // proportions, not the document's preserveAspectRatio.
    cairo_scale(cr, width / naturalSize_->width, height / naturalSize_->height);
    // A 200 by 100 document drawn at 100 by 100 is scaled by 0.5 and 1, while its viewport stays
    // 200 by 100.
    viewport = {0, 0, naturalSize_->width, naturalSize_->height};
  }
  handles_->use([&](RsvgHandle* handle) {
    // A failed rendering is dropped without telling the caller, and the restore below still runs.
    GError* error = nullptr;
    rsvg_handle_render_document(handle, cr, &viewport, &error);
    g_clear_error(&error);
  });
  cairo_restore(cr);
}

std::size_t SVGArtwork::handlesCost(const Bytes& bytes, std::size_t keptHandles) {
  // One handle of a 10,000 byte source counts as 80,000 + 16,384 = 96,384 bytes.
  return keptHandles * (handleBytesPerSourceByte * bytes.size() + handleFixedBytes);
}

}  // namespace pictova
