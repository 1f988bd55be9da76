#pragma once

namespace pictova {

// The cores this process may run on (fewer than the machine's when pinned),
// at least one.
int availableCores();

}  // namespace pictova
