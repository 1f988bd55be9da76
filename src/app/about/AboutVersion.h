#pragma once

#include <string>
#include <string_view>

namespace pictova {

// The two texts of the about window's version line.
struct AboutVersion {
  std::string versionText;  // "Version 1.2.0"
  std::string buildText;    // "Build 10200"

  // The texts for the given version and build; an empty value shows the
  // fixed fallback ("1.5.0", "1760") instead.
  static AboutVersion make(std::string_view version, std::string_view build);
  // The texts of this program, from the version it was built with.
  static AboutVersion current();

  bool operator==(const AboutVersion&) const = default;
};

}  // namespace pictova
