#include "render/FreedMemory.h"

#include <malloc.h>

namespace pictova {

void returnFreedMemory() { malloc_trim(0); }

}  // namespace pictova
