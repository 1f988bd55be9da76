/*
 * Turns a failure code into the sentence shown to the user, adding the file name and the system's
 * own message where the cause is otherwise unknown. writeUnknown leaves the switch for the last
 * return, which also gives a result for a value outside the enumeration.
 */
#include "model/FileError.h"

#include <cstring>

#include "model/LocalizedText.h"

namespace pictova {

namespace {

// Returns a string, not a pointer, because the message may live in buffer, which ends with the
// call.
std::string systemErrorText(int error) {
  char buffer[256];
  // GNU strerror_r returns the message, which may not live in `buffer`.
  return strerror_r(error, buffer, sizeof buffer);
}

}  // namespace

std::string FileError::description() const {
  switch (code_) {
    case Code::noSuchFile:
      return localizedText("The file couldn’t be opened because there is no such file.");
    case Code::readCorruptFile:
      return localizedText("The file couldn’t be opened because it isn’t in the correct format.");
    case Code::readTooLarge:
      return localizedText("The file couldn’t be opened because it is too large.");
    case Code::readUnknown:
      return localizedFormat("The file “%@” couldn’t be opened: %@.",
                             {fileName_, systemErrorText(systemError_)});
    case Code::writeTooLarge:
      // An empty name would show as a pair of empty quotes, so it gets its own sentence.
      if (fileName_.empty())
        return localizedText("The file couldn’t be saved because it is too large.");
      return localizedFormat("The file “%@” couldn’t be saved because it is too large.",
                             {fileName_});
    case Code::writeUnknown:
      break;
  }
  return localizedFormat("The file “%@” couldn’t be saved: %@.",
                         {fileName_, systemErrorText(systemError_)});
}

}  // namespace pictova
