/*
 * Loads a PDF from memory with poppler and draws its first page on a Cairo surface that streams
 * SVG text into a string. Cairo calls append for each chunk, and a chunk over the limit puts the
 * surface into an error state, which toSVG checks after finishing it.
 */
#include "render/pdfhelper/PDFPageConversion.h"

#include <cairo-svg.h>
#include <poppler.h>

#include <cmath>
#include <memory>

namespace pictova {

namespace {

struct Output {
  std::string text;
  std::size_t maximumBytes;
};

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  auto* output = static_cast<Output*>(closure);
  // The text never exceeds the limit, so the subtraction cannot wrap. With a limit of 100 and 90
  // bytes held, a chunk of 10 fits and one of 11 is refused whole.
  if (length > output->maximumBytes - output->text.size()) return CAIRO_STATUS_WRITE_ERROR;
  output->text.append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

template <typename T>
using GObjectPointer = std::unique_ptr<T, decltype(&g_object_unref)>;

}  // namespace

std::optional<std::string> PDFPageConversion::toSVG(std::span<const std::uint8_t> pdf,
                                                    std::size_t maximumBytes) {
  if (pdf.empty()) return std::nullopt;
  GBytes* data = g_bytes_new(pdf.data(), pdf.size());
  GError* error = nullptr;
  GObjectPointer<PopplerDocument> document(poppler_document_new_from_bytes(data, nullptr, &error),
                                           g_object_unref);
  // g_bytes_new copied the input, so this drops only our reference to that copy.
  g_bytes_unref(data);
  g_clear_error(&error);
  if (!document || poppler_document_get_n_pages(document.get()) < 1) return std::nullopt;
  GObjectPointer<PopplerPage> page(poppler_document_get_page(document.get(), 0), g_object_unref);
  if (!page) return std::nullopt;
  double width = 0;
  double height = 0;
  poppler_page_get_size(page.get(), &width, &height);
  // NaN would pass both comparisons with zero, hence the finite checks.
  if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
    return std::nullopt;

  Output output{{}, maximumBytes};
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(append, &output, width, height);
  // Unitless sizes: the document's natural size is the page size in points.
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_USER);
  cairo_t* cr = cairo_create(surface);
  poppler_page_render(page.get(), cr);
  const cairo_status_t drawn = cairo_status(cr);
  cairo_destroy(cr);
  // Finishing flushes the remaining SVG through append, so the status is read after it, while
  // output is still alive.
  cairo_surface_finish(surface);
  const cairo_status_t written = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (drawn != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return std::move(output.text);
}

}  // namespace pictova
