#include <gtest/gtest.h>

#include <cstdlib>

#include "TestPaths.h"

namespace {

// Every render test sees the same fonts: a private fontconfig configuration
// naming only Debian's DejaVu fonts. Set before any test touches fontconfig.
class PinnedFonts : public ::testing::Environment {
 public:
  void SetUp() override { setenv("FONTCONFIG_FILE", PICTOVA_FIXTURES_DIR "/fonts/fonts.conf", 1); }
};

const auto* const pinnedFonts = ::testing::AddGlobalTestEnvironment(new PinnedFonts);

}  // namespace
