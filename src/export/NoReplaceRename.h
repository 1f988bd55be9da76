#pragma once

namespace pictova {

// Moves `from` to `to` only when nothing is at `to`, like renameat2 with
// RENAME_NOREPLACE: returns 0, or -1 with errno set. Some file systems (FUSE
// mounts, older network shares) answer EINVAL or ENOSYS for the flag.
using NoReplaceRename = int (*)(const char* from, const char* to);

// The call the export's final move uses. Tests swap in a stand-in to play a
// file system that refuses the flag.
NoReplaceRename& noReplaceRename();

}  // namespace pictova
