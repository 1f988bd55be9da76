/*
 * Keeps the description in the error so that what() returns a pointer that outlives the call.
 */
#include "model/Error.h"

namespace pictova {

const char* Error::what() const noexcept {
  try {
    whatCache_ = description();
  } catch (...) {
    return "Pictova error";
  }
  return whatCache_.c_str();
}

}  // namespace pictova
