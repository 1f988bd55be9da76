// One QApplication for every test of a UI test program, on the offscreen platform
// so that the tests need no display, in English whatever the developer's
// language settings, with settings of its own that go when it ends.
#include <gtest/gtest.h>

#include <memory>

#include "support/TestApplication.h"

namespace {

class QtTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // A program that lays out whole windows names the screen they are on
    // (PICTOVA_OFFSCREEN_SCREEN, set before the tests start).
    const QByteArray screen = qgetenv("PICTOVA_OFFSCREEN_SCREEN");
    qputenv("QT_QPA_PLATFORM",
            screen.isEmpty() ? QByteArray("offscreen") : "offscreen:configfile=" + screen);
    application_ = std::make_unique<pictova::testing::TestApplication>();
  }
  void TearDown() override { application_.reset(); }

 private:
  std::unique_ptr<pictova::testing::TestApplication> application_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

}  // namespace
