#pragma once

#include <vector>

#include "model/IconProject.h"

namespace pictova {

// Whether every number of the project (geometry, colours, effects, gradients,
// background, variants, library) is finite. The editor writes no project that
// fails this: a NaN that slipped through a field or a gesture would be saved,
// drawn as nothing and spread to every later edit. `checked`, a project that
// passed: the layers `project` shares with it at the same places are not read
// again, so that an edit of one layer of thousands checks that one.
bool hasOnlyFiniteNumbers(const IconProject& project, const IconProject* checked = nullptr);

// Whether every number of the layers is finite and at most `limit` from 0.
// Layers from another program are held to this before they are pasted.
bool hasOnlyNumbersWithin(const SharedList<IconLayer>& layers, double limit);

}  // namespace pictova
