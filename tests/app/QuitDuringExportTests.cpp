// Quitting while the export sheet runs an export: Quit still works from the
// sheet, asks whether to stop the export, and stopping it leaves nothing in
// the destination, not even the export's hidden work folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/PictovaApp.h"
#include "editor/EditorWindow.h"
#include "export-ui/ExportSheet.h"
#include "export-ui/ExportUITestSupport.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::FakePrompts;
using testing::TemporaryFolder;

// Once a modal dialog of type `Dialog` is up, `answer` handles it.
template <class Dialog>
void whenModalOpens(std::function<void(Dialog*)> answer) {
  QTimer::singleShot(0, [answer = std::move(answer)] {
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return qobject_cast<Dialog*>(QApplication::activeModalWidget()) != nullptr; }));
    answer(qobject_cast<Dialog*>(QApplication::activeModalWidget()));
  });
}

TEST(QuitDuringExport, StoppingTheExportLeavesNoHiddenFolderInTheDestination) {
  TemporaryFolder destination;
  FakePrompts prompts;
  PictovaApp app(prompts);
  app.launch({});
  DocumentWindow& window = *app.documents().windows().front();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Every target: an export of hundreds of files, still running when Quit comes.
  window.document().setProject(test::projectWith({test::shapeLayer("Star")}, allExportTargets()));

  QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);  // Export…
  ExportSheet* sheet = window.editor().exportSheet();
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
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

  // Quit from the sheet: the export is asked about first, then the document.
  QString question;
  whenModalOpens<QMessageBox>([&](QMessageBox* box) {
    question = box->text();
    for (QAbstractButton* button : box->buttons())
      if (button->text() == "Stop Export") QTest::mouseClick(button, Qt::LeftButton);
  });
  prompts.closeAnswers.push_back(DocumentPrompts::CloseAnswer::discard);
  QTest::keyClick(sheet, Qt::Key_Q, Qt::ControlModifier);

  EXPECT_EQ(question, "Stop the export?");
  EXPECT_TRUE(app.documents().windows().empty());
  // Stopped before it finished: no package, and no hidden work folder.
  EXPECT_TRUE(fs::is_empty(destination.path()));
  for (const auto& entry : fs::directory_iterator(destination.path()))
    ADD_FAILURE() << "left in the destination: " << entry.path();
}

}  // namespace
}  // namespace pictova
