#include "model/SizeLimit.h"

#include "model/FileError.h"

namespace pictova {

void requireReadableSize(std::size_t size, std::size_t limit, const std::string& fileName) {
  if (size > limit) throw FileError(FileError::Code::writeTooLarge, fileName);
}

}  // namespace pictova
