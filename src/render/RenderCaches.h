#pragma once

namespace pictova {

// The process-wide caches of what renders make again and again with the
// same result: parsed SVG documents, decoded bitmaps, grid backgrounds, mask
// images, content blurs, cast shadows and inner edges. A cached result has
// the pixels a fresh one would have.
namespace RenderCaches {

// On by default. Off, every render makes everything afresh and keeps
// nothing: the reference a cached render is compared with.
bool enabled();
void setEnabled(bool enabled);

// Forgets everything every cache keeps.
void clear();

}  // namespace RenderCaches

}  // namespace pictova
