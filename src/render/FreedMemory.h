#pragma once

namespace pictova {

// Hands the memory the allocator and the pixel buffer pool keep from freed
// blocks back to the system: after a large render or an export the process
// would otherwise go on holding its peak. Costs a few milliseconds on a
// large heap.
void returnFreedMemory();

}  // namespace pictova
