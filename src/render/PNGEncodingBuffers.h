#pragma once

namespace pictova {

// Frees the working memory IconRenderer::encodePNG keeps between images
// (compressors and row buffers, reused by whichever thread encodes next);
// encodes under way keep theirs.
void releasePNGEncodingBuffers();

}  // namespace pictova
