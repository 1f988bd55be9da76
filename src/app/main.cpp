#include <QApplication>
#include <vector>

#include "app/DialogPrompts.h"
#include "app/PictovaApp.h"
#include "app/QtText.h"
#include "app/UITestLaunch.h"

int main(int argc, char* argv[]) {
  // QApplication also sets the C locale from the environment (setlocale),
  // which the localized texts and number formatting follow.
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pictova"));
  QApplication::setApplicationVersion(QStringLiteral(PICTOVA_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("pictova"));

  pictova::DialogPrompts prompts;
  pictova::PictovaApp app(prompts);
  std::vector<std::filesystem::path> files;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i)
    if (!pictova::UITestLaunch::isLaunchArgument(arguments[i]))
      files.push_back(pictova::toPath(arguments[i]));
  app.launch(files);
  return QApplication::exec();
}
