// One QApplication for the tests that need a real X server: an Xvfb display of
// the program's own, without a window manager, and the xcb platform on it, in
// English, with settings of its own that go when it ends. Without Xvfb the
// application runs on the offscreen platform and the tests skip themselves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <memory>
#include <string>

#include "support/TestApplication.h"

namespace {

class XvfbTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string display = startServer();
    qputenv("QT_QPA_PLATFORM", display.empty() ? "offscreen" : "xcb");
    if (!display.empty()) qputenv("DISPLAY", QByteArray::fromStdString(":" + display));
    qunsetenv("WAYLAND_DISPLAY");
    application_ = std::make_unique<pictova::testing::TestApplication>();
  }

  void TearDown() override {
    application_.reset();
    if (server_ <= 0) return;
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
  }

 private:
  // Starts Xvfb on a free display and returns its number; empty when it
  // could not start. The server writes the number once it takes clients.
  std::string startServer() {
    int ends[2];
    if (::pipe(ends) != 0) return {};
    server_ = ::fork();
    if (server_ == 0) {
      ::close(ends[0]);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
      const std::string fd = std::to_string(ends[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
               "1600x1000x24", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ends[1]);
    std::string display;
    char digit;
    while (::read(ends[0], &digit, 1) == 1 && digit != '\n') display += digit;
    ::close(ends[0]);
    return display;
  }

  pid_t server_ = -1;
  std::unique_ptr<pictova::testing::TestApplication> application_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new XvfbTestEnvironment);

}  // namespace
