/*
 * Turns JSON read and write errors into localized messages. When reading fails, an empty path
 * means the document itself, which gets one of two messages that name no path.
 */
#include "model/JsonDecodingError.h"

#include "model/LocalizedText.h"

namespace pictova {

std::string JsonDecodingError::description() const {
  if (path_.empty()) {
    // parseJson throws this kind with an empty path, both for text that is not JSON and for a
    // document beyond its limits.
    if (kind_ == Kind::malformedValue)
      return localizedText("The data couldn’t be read because it isn’t valid JSON.");
    return localizedText("The data couldn’t be read because it isn’t a JSON object.");
  }
  switch (kind_) {
    case Kind::keyMissing:
      return localizedFormat("The data couldn’t be read because the key “%@” is missing.", {path_});
    case Kind::valueMissing:
      return localizedFormat("The data couldn’t be read because the value at “%@” is null.",
                             {path_});
    case Kind::wrongType:
      return localizedFormat(
          "The data couldn’t be read because the value at “%@” has the wrong type.", {path_});
    // Its message is the return after the switch.
    case Kind::malformedValue:
      break;
  }
  return localizedFormat("The data couldn’t be read because the value at “%@” is not valid.",
                         {path_});
}

std::string JsonEncodingError::description() const {
  return localizedFormat(
      "The data couldn’t be written because the value at “%@” is not a finite number.", {path_});
}

}  // namespace pictova
