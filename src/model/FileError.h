#pragma once

#include <string>

#include "model/Error.h"

namespace pictova {

// A file that could not be read or written. The codes are the platform-neutral
// numbers other parts of the program compare against.
class FileError : public Error {
 public:
  enum class Code {
    noSuchFile = 4,
    readUnknown = 256,
    readCorruptFile = 259,
    readTooLarge = 263,
    writeUnknown = 512,
    writeTooLarge = 519,  // more than the format's reader accepts
  };

  // `fileName` and `systemError` (an errno value) only add detail to the
  // unknown read and write failures.
  explicit FileError(Code code, std::string fileName = {}, int systemError = 0)
      : code_(code), fileName_(std::move(fileName)), systemError_(systemError) {}

  Code code() const { return code_; }
  int systemError() const { return systemError_; }
  std::string description() const override;

 private:
  Code code_;
  std::string fileName_;
  int systemError_;
};

}  // namespace pictova
