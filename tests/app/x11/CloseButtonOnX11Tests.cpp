// The title bar's close button of a window under its export sheet, on a real
// X server: the close request goes out through the server as a window
// manager sends it, and comes back through Qt's own reading of X events to
// the filter the application installed, or to Qt itself.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/ExportingWindow.h"

namespace pictova {
namespace {

using testing::click;
using testing::expectEmpty;
using testing::whenModalOpens;
using CloseAnswer = DocumentPrompts::CloseAnswer;

class CloseButtonOnX11 : public testing::ExportingWindow {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "no X server: Xvfb is not installed";
    ExportingWindow::SetUp();
  }

  static xcb_connection_t* connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  }

  static xcb_atom_t atom(const char* name) {
    const auto cookie = xcb_intern_atom(connection(), 0, std::strlen(name), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection(), cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  // What a window manager does when the close button of the window is clicked.
  void clickCloseButton() {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window->winId());
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection(), 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection());
  }
};

TEST_F(CloseButtonOnX11, AsksToStopTheExportAndKeepsTheWindowThroughAnotherClickWhileAsking) {
  ASSERT_NO_FATAL_FAILURE(startExport(testing::longExportProject()));

  QString question;
  bool keptOnScreen = false;
  whenModalOpens<QMessageBox>([&](QMessageBox* box) {
    question = box->text();
    // Qt gets this one and drops it, as the question blocks the window.
    clickCloseButton();
    QTest::qWait(300);
    keptOnScreen =
        window && window->isVisible() && window->windowHandle() && window->windowHandle()->handle();
    click(*box, "Stop Export");
  });
  prompts.closeAnswers.push_back(CloseAnswer::discard);
  clickCloseButton();

  ASSERT_TRUE(QTest::qWaitFor([&] { return app.documents().windows().empty(); }, 20'000));
  EXPECT_EQ(question, "Stop the export?");
  EXPECT_TRUE(keptOnScreen);
  EXPECT_EQ(prompts.closeQuestions.size(), 1u);  // the document's, after the export's
  expectEmpty(destination.path());
}

}  // namespace
}  // namespace pictova
