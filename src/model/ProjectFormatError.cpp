/*
 * Words the error for the user, putting the version number or the layer name in place of %@
 * according to the kind.
 */
#include "model/ProjectFormatError.h"

#include "model/LocalizedText.h"

namespace pictova {

std::string ProjectFormatError::description() const {
  if (kind_ == Kind::newerVersion)
    return localizedFormat(
        "This document uses Pictova format version %@, which is newer than this app supports.",
        {std::to_string(version_)});
  return localizedFormat("The original asset for ‘%@’ is missing from the Pictova package.",
                         {layerName_});
}

}  // namespace pictova
