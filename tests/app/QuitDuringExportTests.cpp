// Quitting, or closing the window, while the export sheet runs an export:
// Quit still works from the sheet, and so does the title bar's close button
// although the sheet blocks its window; each asks whether to stop the export,
// and stopping it leaves nothing in the destination, not even the export's
// hidden work folder.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentWindow.h"
#include "app/ExportSheetCloseFilter.h"
#include "app/OpenDocument.h"
#include "app/PictovaApp.h"
#include "editor/EditorWindow.h"
#include "export-ui/ExportSheet.h"
#include "export-ui/ExportUITestSupport.h"
#include "fixtures/FullExportProject.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::FakePrompts;
using testing::TemporaryFolder;
using CloseAnswer = DocumentPrompts::CloseAnswer;

// Once a modal dialog of type `Dialog` is up, `answer` handles it.
template <class Dialog>
void whenModalOpens(std::function<void(Dialog*)> answer) {
  QTimer::singleShot(0, [answer = std::move(answer)] {
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return qobject_cast<Dialog*>(QApplication::activeModalWidget()) != nullptr; }));
    answer(qobject_cast<Dialog*>(QApplication::activeModalWidget()));
  });
}

void click(QMessageBox& box, const QString& title) {
  for (QAbstractButton* button : box.buttons())
    if (button->text() == title) return QTest::mouseClick(button, Qt::LeftButton);
  ADD_FAILURE() << "no button " << title.toStdString() << " in " << box.text().toStdString();
}

// The files left in `folder`, each a failure.
void expectEmpty(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    ADD_FAILURE() << "left in the destination: " << entry.path();
}

// A document window with its export sheet up, exporting `project` into a
// folder chosen in the sheet's folder dialog.
class ExportingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    app.launch({});
    window = app.documents().windows().front();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  void openSheet(const IconProject& project) {
    window->document().setProject(project);
    QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);  // Export…
    sheet = window->editor().exportSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
  }

  void startExport(const IconProject& project) {
    ASSERT_NO_FATAL_FAILURE(openSheet(project));
    whenModalOpens<QFileDialog>([&](QFileDialog* chooser) {
      auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_TRUE(name);
      name->setText(QString::fromStdString(destination.path().string()));
      QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(sheet->chooseButton(), Qt::LeftButton);
    ASSERT_EQ(sheet->destination(), destination.path());
    sheet->activateWindow();  // back from the folder dialog
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    QTest::mouseClick(sheet->exportButton(), Qt::LeftButton);
    ASSERT_TRUE(sheet->isExporting());
  }

  TemporaryFolder destination;
  FakePrompts prompts;
  PictovaApp app{prompts};
  QPointer<DocumentWindow> window;
  QPointer<ExportSheet> sheet;
};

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
  // A full export takes long enough for the answers below.
  ASSERT_NO_FATAL_FAILURE(startExport(testing::fullExportProject()));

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
