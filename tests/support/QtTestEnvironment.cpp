// One QApplication for every test of a UI test program, on the offscreen platform
// so that the tests need no display, in English whatever the developer's
// language settings, with settings of its own that go when it ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

namespace {

class QtTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // A program that lays out whole windows names the screen they are on
    // (PICTOVA_OFFSCREEN_SCREEN, set before the tests start).
    const QByteArray screen = qgetenv("PICTOVA_OFFSCREEN_SCREEN");
    qputenv("QT_QPA_PLATFORM",
            screen.isEmpty() ? QByteArray("offscreen") : "offscreen:configfile=" + screen);
    qunsetenv("LANGUAGE");
    qputenv("LC_ALL", "C.UTF-8");
    static int argc = 1;
    static char name[] = "pictova_ui_tests";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    settings_ = std::make_unique<QTemporaryDir>();
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, settings_->path());
  }
  void TearDown() override { application_.reset(); }

 private:
  std::unique_ptr<QTemporaryDir> settings_;
  std::unique_ptr<QApplication> application_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

}  // namespace
