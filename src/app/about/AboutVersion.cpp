/*
 * Fills the localized version and build patterns; each value falls back on its own, so make("",
 * "7") gives version 1.5.0 with build 7.
 */
#include "app/about/AboutVersion.h"

#include "app/about/AboutBuildInfo.h"
#include "model/LocalizedText.h"

namespace pictova {

AboutVersion AboutVersion::make(std::string_view version, std::string_view build) {
  return {localizedFormat("Version %@", {std::string(version.empty() ? "1.5.0" : version)}),
          localizedFormat("Build %@", {std::string(build.empty() ? "1760" : build)})};
}

AboutVersion AboutVersion::current() { return make(pictovaBundleVersion, pictovaBundleBuild); }

}  // namespace pictova
