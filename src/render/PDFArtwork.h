#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "render/Rect.h"

typedef struct _PopplerDocument PopplerDocument;
typedef struct _PopplerPage PopplerPage;

namespace pictova {

// The first page of a PDF, drawn as vectors by poppler. Every use of poppler
// is serialised by one process-wide lock.
class PDFArtwork {
 public:
  // Nothing when poppler cannot open the data or the document has no page.
  static std::optional<PDFArtwork> load(std::span<const std::uint8_t> bytes);

  // The page size in points.
  Size naturalSize() const { return naturalSize_; }

  // The whole page stretched to (0, 0, width, height) of cr's current user
  // space, y down.
  void draw(cairo_t* cr, double width, double height) const;

 private:
  struct Document;
  explicit PDFArtwork(std::shared_ptr<Document> document, Size naturalSize)
      : document_(std::move(document)), naturalSize_(naturalSize) {}

  std::shared_ptr<Document> document_;
  Size naturalSize_;
};

}  // namespace pictova
