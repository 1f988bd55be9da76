#include "render/RasterArtwork.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pictova {

namespace {

// The longest side a decoded bitmap may have is 2^14 pixels.
constexpr int maximumHalvings = 14;

// A Cairo surface reading the image's pixels in place, for one draw. Cairo
// and pixman objects are never shared between threads, only the pixels; the
// surface keeps the image alive for as long as Cairo holds it.
cairo_surface_t* readingSurface(const RenderedImage& image) {
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      const_cast<unsigned char*>(image.data()),
      image.isOpaque() ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, image.width(), image.height(),
      image.stride());
  static cairo_user_data_key_t imageKey;
  cairo_surface_set_user_data(surface, &imageKey, new RenderedImage(image),
                              [](void* kept) { delete static_cast<RenderedImage*>(kept); });
  return surface;
}

}  // namespace

RasterArtwork::RasterArtwork(RenderedImage image, Decoder decodeAgain)
    : width_(image.width()),
      height_(image.height()),
      byteCost_(costOf(image)),
      decodeAgain_(std::move(decodeAgain)),
      full_(std::move(image)) {}

std::size_t RasterArtwork::costOf(const RenderedImage& image) {
  return std::size_t(image.stride()) * image.height() / 3 * 4;
}

RenderedImage RasterArtwork::halvedToCost(RenderedImage image, std::size_t byteCost) {
  while (costOf(image) > byteCost) {
    auto next = halved(image);
    if (!next) break;
    image = std::move(*next);
  }
  return image;
}

void RasterArtwork::draw(cairo_t* cr, double width, double height) const {
  if (!(width > 0) || !(height > 0)) return;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // Device pixels along each of the bitmap's axes per bitmap pixel.
  const double scaleX = std::hypot(m.xx, m.yx) * width / this->width();
  const double scaleY = std::hypot(m.xy, m.yy) * height / this->height();
  const int halvings = usableHalvings(scaleX, scaleY, this->width(), this->height());
  const RenderedImage image = level(halvings);
  cairo_surface_t* surface = readingSurface(image);
  cairo_save(cr);
  cairo_scale(cr, width / image.width(), height / image.height());
  cairo_set_source_surface(cr, surface, 0, 0);
  // A halving already averages all its pixels stand for, and is drawn at
  // over half its size: bilinear sampling then reads every one of them.
  // Cairo's GOOD filter runs a general convolution, several times slower.
  cairo_pattern_set_filter(cairo_get_source(cr),
                           halvings > 0 ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
  // Padded edges keep the image's border pixels crisp when it is enlarged.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, image.width(), image.height());
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(surface);
}

int RasterArtwork::usableHalvings(double scaleX, double scaleY, int width, int height) {
  const double density = std::max(scaleX, scaleY);
  if (!(density > 0) || !std::isfinite(density)) return 0;
  int halvings = 0;
  while (halvings < maximumHalvings && density * double(2 << halvings) <= 1 &&
         ((width - 1) >> halvings > 0 || (height - 1) >> halvings > 0))
    ++halvings;
  return halvings;
}

std::optional<RenderedImage> RasterArtwork::halved(const RenderedImage& image) {
  const int width = image.width(), height = image.height();
  if (width < 2 && height < 2) return std::nullopt;
  const int halfWidth = (width + 1) / 2, halfHeight = (height + 1) / 2;
  const std::uint8_t* in = image.data();
  const std::ptrdiff_t inStride = image.stride();
  return RenderedImage::draw(halfWidth, halfHeight, image.format(), [&](cairo_t* cr) {
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    std::uint8_t* out = cairo_image_surface_get_data(target);
    const std::ptrdiff_t outStride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < halfHeight; ++y) {
      const std::uint8_t* top = in + 2 * y * inStride;
      const std::uint8_t* bottom = in + std::min(2 * y + 1, height - 1) * inStride;
      std::uint8_t* row = out + y * outStride;
      for (int x = 0; x < halfWidth; ++x) {
        const int left = 8 * x, right = 4 * std::min(2 * x + 1, width - 1);
        for (int c = 0; c < 4; ++c)
          row[4 * x + c] = std::uint8_t(
              (top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c] + 2) >> 2);
      }
    }
    cairo_surface_mark_dirty(target);
  });
}

RenderedImage RasterArtwork::level(int halvings) const {
  std::lock_guard guard(lock_);
  if (halvings <= 0) return whole();
  while (int(halvings_.size()) < halvings) {
    auto next = halved(halvings_.empty() ? *full_ : halvings_.back());
    if (!next) break;
    halvings_.push_back(std::move(*next));
    // Every later halving is made from this one.
    if (halvings_.size() == 1 && decodeAgain_) full_.reset();
  }
  if (halvings_.empty()) return whole();
  return halvings_[std::min<std::size_t>(std::size_t(halvings), halvings_.size()) - 1];
}

RenderedImage RasterArtwork::whole() const {
  if (!full_) full_ = decodeAgain_();
  // Should the bytes no longer decode, the largest halving stands in.
  return full_ ? *full_ : halvings_.front();
}

}  // namespace pictova
