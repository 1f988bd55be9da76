#pragma once

#include <cstddef>
#include <string>

namespace pictova {

// One rule for every format the program writes and reads back (project
// packages, recovery snapshots, clipboard payloads, palette and gradient
// files): each size limit its reader applies, its writer applies too, before
// anything is written, so nothing is saved that cannot be opened again.
// Throws FileError writeTooLarge naming `fileName` when `size` exceeds `limit`.
void requireReadableSize(std::size_t size, std::size_t limit, const std::string& fileName = {});

}  // namespace pictova
