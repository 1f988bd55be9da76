#pragma once

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

namespace pictova::testing {

// The one QApplication of a UI test program, on the platform QT_QPA_PLATFORM
// names, in English whatever the developer's language settings, with
// settings of its own that go when it ends.
class TestApplication {
 public:
  TestApplication() {
    qunsetenv("LANGUAGE");
    qputenv("LC_ALL", "C.UTF-8");
    static int argc = 1;
    static char name[] = "pictova_ui_tests";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, settings_.path());
  }

 private:
  QTemporaryDir settings_;
  std::unique_ptr<QApplication> application_;
};

}  // namespace pictova::testing
