#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "AppTestSupport.h"
#include "FakePrompts.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/PictovaApp.h"
#include "editor/EditorWindow.h"
#include "export-ui/ExportSheet.h"
#include "fixtures/FullExportProject.h"

namespace pictova::testing {

// Once a modal dialog of type `Dialog` is up, `answer` handles it. The dialog
// is looked for on every turn of whichever event loop runs, so it may open
// before or after the call that opens it returns, or inside another wait.
template <class Dialog>
void whenModalOpens(std::function<void(Dialog*)> answer) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, answer = std::move(answer)] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    poll->stop();
    poll->deleteLater();
    answer(dialog);
  });
  poll->start(10);
}

inline void click(QMessageBox& box, const QString& title) {
  for (QAbstractButton* button : box.buttons())
    if (button->text() == title) return QTest::mouseClick(button, Qt::LeftButton);
  ADD_FAILURE() << "no button " << title.toStdString() << " in " << box.text().toStdString();
}

// The files left in `folder`, each a failure.
inline void expectEmpty(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    ADD_FAILURE() << "left in the destination: " << entry.path();
}

// The full export's project with its layers drawn forty times over: an
// export that runs for seconds, so that what a test does while it runs finds
// it running however fast the machine renders.
inline IconProject longExportProject() {
  IconProject project = fullExportProject();
  const SharedList<IconLayer> layers = project.layers;
  for (int copy = 0; copy < 40; ++copy) {
    for (IconLayer layer : layers) {
      layer.id = Uuid::generate();
      project.layers.push_back(std::move(layer));
    }
  }
  return project;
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

}  // namespace pictova::testing
