/*
 * Turns the error's kind into localized text for the user, inserting the stored value for the two
 * kinds that carry one.
 */
#include "model/ColorPaletteFormatError.h"

#include <string>

#include "model/LocalizedText.h"

namespace pictova {

std::string ColorPaletteFormatError::description() const {
  // Plain decimal digits: "1000", never "1,000".
  switch (kind_) {
    case Kind::newerVersion:
      return localizedFormat(
          "This palette uses format version %@, which is newer than this app supports.",
          {std::to_string(value_)});
    case Kind::tooManyColors:
      return localizedFormat("This palette contains an unsupported number of colors: %@.",
                             {std::to_string(value_)});
    // Leaves the switch for the general message below, which ignores the value.
    case Kind::invalidFile:
      break;
  }
  return localizedText("This is not a valid Pictova color palette.");
}

}  // namespace pictova
