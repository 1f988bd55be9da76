#include "render/PDFArtwork.h"

#include <poppler.h>

#include <cmath>
#include <mutex>

namespace pictova {

namespace {

std::mutex& popplerLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

struct PDFArtwork::Document {
  PopplerDocument* document = nullptr;
  PopplerPage* page = nullptr;

  ~Document() {
    std::lock_guard guard(popplerLock());
    if (page) g_object_unref(page);
    if (document) g_object_unref(document);
  }
};

std::optional<PDFArtwork> PDFArtwork::load(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  auto owned = std::make_shared<Document>();
  Size size;
  {
    std::lock_guard guard(popplerLock());
    GBytes* data = g_bytes_new(bytes.data(), bytes.size());
    GError* error = nullptr;
    owned->document = poppler_document_new_from_bytes(data, nullptr, &error);
    g_bytes_unref(data);
    g_clear_error(&error);
    if (!owned->document || poppler_document_get_n_pages(owned->document) < 1) return std::nullopt;
    owned->page = poppler_document_get_page(owned->document, 0);
    if (!owned->page) return std::nullopt;
    poppler_page_get_size(owned->page, &size.width, &size.height);
  }
  if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width <= 0 ||
      size.height <= 0)
    return std::nullopt;
  return PDFArtwork(owned, size);
}

void PDFArtwork::draw(cairo_t* cr, double width, double height) const {
  if (!(width > 0) || !(height > 0)) return;
  cairo_save(cr);
  cairo_scale(cr, width / naturalSize_.width, height / naturalSize_.height);
  {
    std::lock_guard guard(popplerLock());
    poppler_page_render(document_->page, cr);
  }
  cairo_restore(cr);
}

}  // namespace pictova
