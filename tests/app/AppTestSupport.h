#pragma once

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/DocumentController.h"
#include "app/DocumentWindow.h"
#include "app/QtText.h"
#include "editor/EditorWindow.h"
#include "editor/RecoveryPrompt.h"

namespace pictova::testing {

// A temporary folder removed with everything in it at the end of the test.
class TemporaryFolder {
 public:
  std::filesystem::path path() const { return toPath(dir_.path()); }
  std::filesystem::path operator/(const std::string& name) const { return path() / name; }

 private:
  QTemporaryDir dir_;
};

// The window title as shown, without the modified-mark placeholder.
inline QString shownTitle(const QString& title) {
  return QString(title).remove(QStringLiteral("[*]"));
}

// Opens `paths` and waits until each has opened or failed; false when that
// took too long.
inline bool openDocumentsAndWait(DocumentController& controller,
                                 const std::vector<std::filesystem::path>& paths) {
  auto done = std::make_shared<bool>(false);
  controller.openDocuments(paths, [done] { *done = true; });
  return QTest::qWaitFor([&] { return *done; });
}

// Waits for the recovery prompt in `window` and clicks Recover.
inline void clickRecover(DocumentWindow& window) {
  ASSERT_TRUE(QTest::qWaitFor([&] {
    RecoveryPrompt* prompt = window.editor().recoveryPrompt();
    return prompt && prompt->isOpen();
  }));
  QAbstractButton* recover =
      window.editor().recoveryPrompt()->button(RecoveryPrompt::Answer::recover);
  QTest::mouseClick(recover, Qt::LeftButton);
}

}  // namespace pictova::testing
