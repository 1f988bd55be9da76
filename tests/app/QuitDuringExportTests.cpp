// Quitting, or closing the window, while the export sheet runs an export:
// Quit still works from the sheet, and so does the title bar's close button
// although the sheet blocks its window; each asks whether to stop the export,
// and stopping it leaves nothing in the destination, not even the export's
// hidden work folder.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>

#include "ExportingWindow.h"
#include "app/ExportSheetCloseFilter.h"
#include "export-ui/ExportUITestSupport.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::click;
using testing::expectEmpty;
using testing::ExportingWindow;
using testing::whenModalOpens;
using CloseAnswer = DocumentPrompts::CloseAnswer;

using QuitDuringExport = ExportingWindow;

TEST_F(QuitDuringExport, StoppingTheExportLeavesNoHiddenFolderInTheDestination) {
  // Every target: an export of hundreds of files, still running when Quit comes.
  ASSERT_NO_FATAL_FAILURE(
      startExport(test::projectWith({test::shapeLayer("Star")}, allExportTargets())));

  // Quit from the sheet: the export is asked about first, then the document.
  QString question;
  whenModalOpens<QMessageBox>([&](QMessageBox* box) {
    question = box->text();
    click(*box, "Stop Export");
  });
  prompts.closeAnswers.push_back(CloseAnswer::discard);
  QTest::keyClick(sheet, Qt::Key_Q, Qt::ControlModifier);

  EXPECT_EQ(question, "Stop the export?");
  EXPECT_TRUE(app.documents().windows().empty());
  // Stopped before it finished: no package, and no hidden work folder.
  EXPECT_TRUE(fs::is_empty(destination.path()));
  expectEmpty(destination.path());
}

// The export can end while its stop question is up: the sheet closes and is
// deleted with the question on it, and the quit goes on to the document.
TEST_F(QuitDuringExport, AnExportEndingWhileItsStopQuestionIsUpLetsTheQuitGoOn) {
  ASSERT_NO_FATAL_FAILURE(
      startExport(test::projectWith({test::shapeLayer("Star")}, {ExportTarget::png})));

  QString question;
  whenModalOpens<QMessageBox>([&](QMessageBox* box) {
    question = box->text();
    const QPointer<QMessageBox> asking(box);
    // No answer until the export has finished on its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet || !sheet->isExporting(); }, 20'000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet; }));
    if (asking) click(*asking, "Continue Exporting");
  });
  prompts.closeAnswers.push_back(CloseAnswer::discard);
  QTest::keyClick(sheet, Qt::Key_Q, Qt::ControlModifier);

  EXPECT_EQ(question, "Stop the export?");
  EXPECT_EQ(prompts.closeQuestions.size(), 1u);
  EXPECT_TRUE(app.documents().windows().empty());
  EXPECT_FALSE(fs::is_empty(destination.path()));  // the finished export's package
}

// The window manager's close request reaches the program as an X client
// message; the offscreen platform has none, so each is handed to the native
// event filters the way the X11 platform hands over every event it reads.
class CloseButtonDuringExport : public ExportingWindow {
 protected:
  // Any atom numbers: the filter is told which ones the display uses.
  static constexpr ExportSheetCloseFilter::CloseRequestAtoms atoms{301, 302};
  static constexpr std::uint32_t pingAtom = 303;  // another WM_PROTOCOLS message

  // What a window manager sends for the title bar's close button.
  static xcb_client_message_event_t message(WId target, std::uint32_t protocol) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE | 0x80;  // sent by another client
    event.format = 32;
    event.window = static_cast<xcb_window_t>(target);
    event.type = atoms.protocols;
    event.data.data32[0] = protocol;
    event.data.data32[1] = XCB_CURRENT_TIME;
    return event;
  }

  // Whether a native event filter took the message from Qt.
  static bool deliver(xcb_client_message_event_t event) {
    qintptr result = 0;
    return QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event,
                                                                   &result);
  }

  bool clickCloseButton() { return deliver(message(window->winId(), atoms.deleteWindow)); }

  ExportSheetCloseFilter filter{atoms, app.documents()};
};

TEST_F(CloseButtonDuringExport, AsksToStopTheExportThenClosesTheWindowAsUsual) {
  ASSERT_NO_FATAL_FAILURE(startExport(testing::longExportProject()));

  // Continue Exporting: the window stays and the export goes on. A second
  // click while the question is up does not ask again.
  QString question;
  bool secondClickTaken = true;
  ASSERT_TRUE(clickCloseButton());
  whenModalOpens<QMessageBox>([&](QMessageBox* box) {
    question = box->text();
    secondClickTaken = clickCloseButton();
    click(*box, "Continue Exporting");
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !question.isEmpty(); }));
  EXPECT_EQ(question, "Stop the export?");
  EXPECT_FALSE(secondClickTaken);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->isExporting());
  EXPECT_TRUE(prompts.closeQuestions.empty());

  // Stop Export: the export ends, then the document is asked about as on any
  // close, then the window closes.
  question.clear();
  std::size_t documentQuestionsBefore = 1;
  prompts.closeAnswers.push_back(CloseAnswer::discard);
  ASSERT_TRUE(clickCloseButton());
  whenModalOpens<QMessageBox>([&](QMessageBox* box) {
    question = box->text();
    documentQuestionsBefore = prompts.closeQuestions.size();
    click(*box, "Stop Export");
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.documents().windows().empty(); }));
  EXPECT_EQ(question, "Stop the export?");
  EXPECT_EQ(documentQuestionsBefore, 0u);
  EXPECT_EQ(prompts.closeQuestions.size(), 1u);
  EXPECT_TRUE(fs::is_empty(destination.path()));
  expectEmpty(destination.path());
}

TEST_F(CloseButtonDuringExport, ClosesTheWindowUnderAnIdleSheetWithoutAskingAboutTheExport) {
  ASSERT_NO_FATAL_FAILURE(
      openSheet(test::projectWith({test::shapeLayer("Star")}, allExportTargets())));
  prompts.closeAnswers.push_back(CloseAnswer::cancel);

  // Cancel at the document's question keeps the window and its sheet.
  ASSERT_TRUE(clickCloseButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.closeQuestions.size() == 1; }));
  QTest::qWait(50);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(sheet && sheet->isVisible());

  prompts.closeAnswers.push_back(CloseAnswer::discard);
  ASSERT_TRUE(clickCloseButton());
  EXPECT_TRUE(QTest::qWaitFor([&] { return app.documents().windows().empty(); }));
}

TEST_F(CloseButtonDuringExport, LeavesOtherMessagesAndWindowsNoSheetBlocksToQt) {
  // No sheet: Qt closes the window itself.
  EXPECT_FALSE(clickCloseButton());
  // Another message of the window manager's, over a sheet.
  ASSERT_NO_FATAL_FAILURE(
      openSheet(test::projectWith({test::shapeLayer("Star")}, allExportTargets())));
  EXPECT_FALSE(deliver(message(window->winId(), pingAtom)));
  // A close request for a window that is not a document's.
  EXPECT_FALSE(deliver(message(sheet->winId(), atoms.deleteWindow)));
  QTest::qWait(50);
  EXPECT_TRUE(window && window->isVisible());
  EXPECT_TRUE(sheet && sheet->isVisible());
}

}  // namespace
}  // namespace pictova
