/*
 * Counts the CPUs in the calling thread's affinity mask, or gives 1 when the mask cannot be read.
 */
#include "render/AvailableCores.h"

#include <sched.h>

#include <algorithm>

namespace pictova {

int availableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof(cores), &cores) != 0) return 1;
  return std::max(1, CPU_COUNT(&cores));
}

}  // namespace pictova
