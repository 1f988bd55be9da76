/*
 * Hands out a changeable function pointer that starts as renameat2 with the no-replace flag.
 */
#include "export/NoReplaceRename.h"

#include <fcntl.h>
#include <stdio.h>

namespace pictova {

namespace {

int renameWithoutReplacing(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

}  // namespace

NoReplaceRename& noReplaceRename() {
  // One pointer for the whole process.
  static NoReplaceRename call = renameWithoutReplacing;
  return call;
}

}  // namespace pictova
