// The export destination dialog starts where the last destination was chosen.
#include <gtest/gtest.h>

#include "export-ui/FolderChooser.h"
#include "ui/FileDialogInput.h"
#include "ui/TemporaryHome.h"

namespace pictova {
namespace {

using testing::answerNextFileDialog;
using testing::typeIntoFileDialog;

TEST(DialogFolderChooser, StartsInTheDestinationChosenLastElseInDocuments) {
  testing::TemporaryHome home;
  const QString documents = home.folder("Documents");
  const QString exports = home.folder("Exports");
  DialogFolderChooser chooser;

  QString shown;
  // The handler is set up before chooseFolder is called because that call returns the chosen
  // folder itself, so the dialog has to be answered while the call is running.
  answerNextFileDialog([&](QFileDialog& dialog) {
    shown = dialog.directory().absolutePath();
    typeIntoFileDialog(dialog, exports);
  });
  EXPECT_EQ(chooser.chooseFolder(nullptr), std::filesystem::path(exports.toStdString()));
  EXPECT_EQ(shown, documents);

  // Asking the same chooser again shows that it remembers: Exports was picked in the first round,
  // so the second dialog must open there and not in Documents.
  answerNextFileDialog([&](QFileDialog& dialog) { shown = dialog.directory().absolutePath(); });
  EXPECT_FALSE(chooser.chooseFolder(nullptr));  // closed without a choice
  EXPECT_EQ(shown, exports);
}

}  // namespace
}  // namespace pictova
