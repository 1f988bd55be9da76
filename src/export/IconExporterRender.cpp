/*
 * Passes one request to both canvas steps, drawing first and then encoding.
 */
#include "export/ExportCanvas.h"
#include "export/IconExporter.h"

namespace pictova {

std::vector<std::uint8_t> IconExporter::renderPNG(const RenderRequest& request) {
  return ExportCanvas::encodedImage(ExportCanvas::draw(request), request);
}

}  // namespace pictova
