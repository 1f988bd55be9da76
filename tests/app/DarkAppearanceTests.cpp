/*
 * Applies the dark appearance to the whole application and checks that widgets of different kinds
 * take their colours from darkPalette. Style and palette belong to the application, so the test
 * saves both first and puts them back at the end for the tests after it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>

#include "FakePrompts.h"
#include "app/DarkAppearance.h"
#include "app/DocumentController.h"
#include "app/DocumentWindow.h"

namespace pictova {
namespace {

TEST(DarkAppearance, MenusDialogsAndMessageBoxesFollowTheWindows) {
  const QPalette savedPalette = QApplication::palette();
  // The name is kept, not the pointer, because QApplication deletes a style when another replaces
  // it.
  const QString savedStyle = QApplication::style()->name();
  useDarkAppearance(*qApp);

  testing::FakePrompts prompts;
  DocumentController controller(prompts, ShellCommands{});
  DocumentWindow& window = controller.newDocument();
  QMessageBox box(&window);
  QFileDialog dialog(&window);
  // A native dialog would be drawn by the platform, not from the Qt palette.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QMenu* file = window.menuBar()->actions().front()->menu();
  const QColor background = darkPalette().color(QPalette::Window);
  const QColor text = darkPalette().color(QPalette::WindowText);
  for (const QWidget* widget :
       std::initializer_list<const QWidget*>{window.menuBar(), file, &box, &dialog}) {
    SCOPED_TRACE(widget->metaObject()->className());
    EXPECT_EQ(widget->palette().color(QPalette::Window), background);
    EXPECT_EQ(widget->palette().color(QPalette::WindowText), text);
    // Lightness runs from 0 to 255, so these bounds ask for the darkest and the lightest quarter.
    EXPECT_LT(widget->palette().color(QPalette::Base).lightness(), 64);
    EXPECT_GT(widget->palette().color(QPalette::ButtonText).lightness(), 192);
  }

  QApplication::setStyle(QStyleFactory::create(savedStyle));
  QApplication::setPalette(savedPalette);
}

}  // namespace
}  // namespace pictova
