#pragma once

#include "export/PNGChunkLayout.h"

namespace pictova {

enum class PNGImageDataVerdict {
  // The zlib stream inflates to exactly the bytes of every row (of every
  // pass when interlaced), each row starting with a known filter type, with
  // its checksum right and nothing after it: every row decodes.
  fillsEveryRow,
  damaged,
  // The stream's header declares a window under 32 KiB. libdeflate always
  // reads with the whole 32 KiB, so it cannot tell a reference past a
  // smaller window, which a decoder using zlib refuses.
  smallWindow,
};

// Inflates the image data of chunks that passed PNGChunkLayout's checks with
// libdeflate. Unfiltering is left out: any filtered bytes unfilter to some
// pixels. Memory for the rows is set aside only when the data is large
// enough to fill them.
PNGImageDataVerdict checkPNGImageData(const PNGChunkLayout& layout);

}  // namespace pictova
