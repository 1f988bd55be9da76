/*
 * Releases the pool's idle pages, then trims the malloc heap.
 */
#include "render/FreedMemory.h"

#include <malloc.h>

#include "render/PixelBufferPool.h"

namespace pictova {

void returnFreedMemory() {
  PixelBufferPool::returnIdlePages();
  malloc_trim(0);
}

}  // namespace pictova
