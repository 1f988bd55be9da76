#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

namespace pictova::testing {

// Types `typed` into a file dialog's file name field and presses Return, as
// a user naming files does ("\"a.png\" \"b.svg\"" names two).
inline void typeIntoFileDialog(QFileDialog& dialog, const QString& typed) {
  // Keys typed before the dialog is on screen are partly lost.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_TRUE(field);
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, typed);
  QTest::keyClick(field, Qt::Key_Return);
}

// Runs `answer` on the file dialog that the next modal call opens, and
// closes the dialog afterwards if `answer` left it open.
inline void answerNextFileDialog(std::function<void(QFileDialog&)> answer) {
  QTimer::singleShot(0, [answer = std::move(answer)] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    EXPECT_TRUE(dialog) << "no file dialog open";
    if (dialog) answer(*dialog);
    if (modal && modal->isVisible()) modal->close();
  });
}

}  // namespace pictova::testing
